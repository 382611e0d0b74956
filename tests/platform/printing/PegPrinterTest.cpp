/*
 * Prints onto an in-memory page and reads single pixels back to check where pictures, lines and
 * boxes land. The fixture starts a print job before each of its tests, which then set a scale
 * mode, draw through the printer or its device context, and compare pixels counted from the
 * printable area's corner. The last two tests need no page: they check how the print quality sets
 * the resolution and the font height.
 */
#include <QImage>
#include <QRegion>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

#include "gdi/Region.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "toolkit/StdFont.h"

namespace {

using printing::PegPrinter;

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kRed = 0xFF0000;
// OLE colours keep red in the lowest byte and QRgb keeps it in the third, so this value drawn on
// the page reads back as kBlue.
constexpr uint32_t kBlueOle = 0x00FF0000;
constexpr QRgb kBlue = 0x0000FF;

// A page of 8.5 x 11 inches with quarter-inch margins at 300 dpi (4.8 twips per pixel).
class PrintedPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The output and the quality are set before the job starts, as the page raster is sized
        // from both. Quality -2 means 300 dpi.
        printer.setPageOutput(std::make_unique<printing::ImagePageOutput>(QSizeF(8.5, 11), QMarginsF(0.25, 0.25, 0.25, 0.25)));
        printer.setPrintQuality(-2);
        printer.StartPrintDoc();
    }
    // Drops the top byte, which is 0xFF in an RGB32 pixel, so that results compare equal to the
    // colour constants above.
    QRgb at(int x, int y) const { return printer.pageImage().pixel(x, y) & 0xFFFFFF; }
    static QImage filled(QSize size, QRgb colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    PegPrinter printer{QStringList{}, nullptr};
};

TEST_F(PrintedPage, FormatAndScale)
{
    EXPECT_EQ(printer.TwipsPerPixelX(), 4.8f);
    // A quarter inch of 1440 twips.
    EXPECT_EQ(printer.LMargin(), 360.0f);
    EXPECT_EQ(printer.TMargin(), 360.0f);
    // The printable area, not the paper: (8.5 - 0.5) * 300 = 2400 and (11 - 0.5) * 300 = 3150.
    EXPECT_EQ(printer.pageImage().size(), QSize(2400, 3150));
    // The device context draws straight into the page image, so pixels can be read back without
    // ending the job.
    EXPECT_EQ(printer.hdc().image(), &printer.pageImage());
    EXPECT_EQ(printer.hdc().dpiX(), 300.0);
}

// PrintPicture measures from the paper's edge, the device context from the printable
// area's corner: at the margins a picture lands where hdc's (0, 0) is.
TEST_F(PrintedPage, PictureAtTheMarginsLandsAtTheDeviceOrigin)
{
    printer.setPicture(filled(QSize(2, 2), qRgb(255, 0, 0)));
    printer.setScaleMode(1);
    // In twips, 2 * 4.8 is two pixels, so the picture prints at its own size and (2, 2) is the
    // first pixel beyond it.
    printer.PrintPicture(printer.LMargin(), printer.TMargin(), 2 * 4.8, 2 * 4.8);
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(1, 1), kRed);
    EXPECT_EQ(at(2, 2), kWhite);

    printer.setScaleMode(3);
    printer.DrawLine(10, 0, 10, 0, kBlueOle, true, true); // hdc coordinates: no margin
    EXPECT_EQ(at(10, 0), kBlue);
    // The margin is 360 / 4.8 = 75 pixels, so 95 from the paper's edge is 20 on the page.
    printer.PrintPicture(360 / 4.8 + 20, 360 / 4.8, 2, 2);
    EXPECT_EQ(at(20, 0), kRed);
    EXPECT_EQ(at(21, 1), kRed);
    EXPECT_EQ(at(22, 0), kWhite);
}

TEST_F(PrintedPage, PicturePrintsThroughTheClipAndLeavesTransparentPixels)
{
    const QRegion circle(QRect(10, 10, 40, 40), QRegion::Ellipse);
    printer.hdc().selectClipRegion(gdi::Region(circle));
    QImage picture = filled(QSize(60, 60), qRgb(255, 0, 0));
    // The left half, columns 0 to 29, is green and the rest stays red.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 30; ++x)
            picture.setPixel(x, y, qRgb(0, 255, 0));
    }
    printer.setPicture(picture);
    printer.setPicTransparent(true);
    printer.setPicTransparentColor(0x0000FF00);
    printer.setScaleMode(3);
    // Printing at the margins puts picture pixel (0, 0) at page pixel (0, 0), so the picture, the
    // clip and the page share coordinates in the loop below.
    const double m = 360 / 4.8;
    printer.PrintPicture(m, m, 60, 60);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QRgb expected = circle.contains(QPoint(x, y)) && x >= 30 ? kRed : kWhite;
            ASSERT_EQ(at(x, y), expected) << x << "," << y;
        }
    }

    // Without transparency the green half prints too, but the clip still holds: (29, 30) is inside
    // the circle and (5, 30) is left of it.
    printer.setPicTransparent(false);
    printer.PrintPicture(m, m, 60, 60);
    EXPECT_EQ(at(29, 30), 0x00FF00u);
    EXPECT_EQ(at(5, 30), kWhite);
}

// Takes the parameter through WithParamInterface because PrintedPage already derives from Test,
// and TestWithParam would bring in a second Test base.
class FilledBox : public PrintedPage, public ::testing::WithParamInterface<short> {};

// A box from pixel (10, 12) to (20, 22), given in the scale mode's units.
TEST_P(FilledBox, FillsThroughTheClipInScaleModeUnits)
{
    const short mode = GetParam();
    const double unit = mode == 1 ? 4.8 : 1.0;
    // The clip's last column is 17, so it cuts a box that would otherwise reach column 20.
    printer.hdc().selectClipRegion(gdi::Region(QRegion(0, 0, 18, 100)));
    printer.setScaleMode(mode);
    printer.DrawLine(10 * unit, 12 * unit, 20 * unit, 22 * unit, kBlueOle, true, true);
    EXPECT_EQ(at(10, 12), kBlue);
    EXPECT_EQ(at(17, 22), kBlue);
    EXPECT_EQ(at(9, 12), kWhite);
    EXPECT_EQ(at(10, 11), kWhite);
    EXPECT_EQ(at(10, 23), kWhite);
    EXPECT_EQ(at(18, 15), kWhite); // outside the clip
    EXPECT_EQ(printer.ScaleMode(), mode);
}

// Corners in either order give the same box, both corners included.
TEST_F(PrintedPage, BoxFromItsFarCornerCoversBothCorners)
{
    printer.setScaleMode(3);
    printer.DrawLine(20, 22, 10, 12, kBlueOle, true, true);
    // With the last argument false just the outline is drawn, which leaves (40, 37) in the middle
    // white.
    printer.DrawLine(50, 42, 30, 32, kBlueOle, true, false);
    for (const QPoint p : {QPoint(10, 12), QPoint(20, 22), QPoint(30, 32), QPoint(50, 42), QPoint(50, 32)})
        EXPECT_EQ(at(p.x(), p.y()), kBlue) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(9, 12), QPoint(21, 22), QPoint(40, 37), QPoint(51, 42)})
        EXPECT_EQ(at(p.x(), p.y()), kWhite) << p.x() << "," << p.y();
}

TEST_F(PrintedPage, MembersAnswerByName)
{
    ASSERT_TRUE(printer.setProperty("ScaleMode", QVariant::fromValue(short(3))));
    // The call is matched by argument type names at run time, so the types given here must agree
    // with the declared ones. A mismatch makes invokeMethod return false rather than fail to
    // compile.
    ASSERT_TRUE(QMetaObject::invokeMethod(&printer, "DrawLine", Q_ARG(double, 5), Q_ARG(double, 5), Q_ARG(double, 6),
                                          Q_ARG(double, 6), Q_ARG(toolkit::OLE_COLOR, kBlueOle), Q_ARG(bool, true),
                                          Q_ARG(bool, true)));
    EXPECT_EQ(at(6, 6), kBlue);
    EXPECT_EQ(printer.property("LMargin").toFloat(), 360.0f);
    EXPECT_EQ(printer.property("hdc").toInt(), printer.hdc().handle());
    auto* font = printer.property("Font").value<toolkit::StdFont*>();
    ASSERT_NE(font, nullptr);
    // The property hands out the printer's own font object, so changes made through it reach the
    // printer.
    EXPECT_EQ(font, &printer.Font());
}

INSTANTIATE_TEST_SUITE_P(TwipsAndPixels, FilledBox, ::testing::Values(short(1), short(3)));

TEST(PrinterObject, PathDeviceAtTheJobResolutionWithItsFont)
{
    printing::PrinterObject object;
    object.setPrintQuality(-2);
    EXPECT_EQ(object.TwipsPerPixelX(), 4.8f);
    EXPECT_EQ(object.hdc().dpiY(), 300.0);
    // This device has a resolution and a font but no raster behind it.
    EXPECT_EQ(object.hdc().image(), nullptr);
    object.Font().setName(QStringLiteral("Liberation Serif"));
    object.Font().setSize(12);
    // 12 points at 300 dpi are 12 * 300 / 72 = 50 pixels. The minus sign marks a character height
    // rather than a cell height.
    EXPECT_EQ(object.hdc().font().height, -50);
    EXPECT_EQ(object.hdc().font().faceName, QStringLiteral("Liberation Serif"));

    object.setPrintQuality(-4);
    EXPECT_EQ(object.hdc().dpiY(), 1200.0);
    // The height follows the new resolution without the font being set again: 12 * 1200 / 72 =
    // 200.
    EXPECT_EQ(object.hdc().font().height, -200);
}

TEST(PrintQuality, ResolutionIsBounded)
{
    EXPECT_EQ(printing::dpiForQuality(-1), 150);
    EXPECT_EQ(printing::dpiForQuality(-3), 600);
    EXPECT_EQ(printing::dpiForQuality(-4), 1200);
    // Zero and the unknown -7 fall back to 600, while a positive value is taken as dpi and capped,
    // so 2400 gives 1200.
    EXPECT_EQ(printing::dpiForQuality(0), 600);
    EXPECT_EQ(printing::dpiForQuality(2400), 1200);
    EXPECT_EQ(printing::dpiForQuality(-7), 600);
}

} // namespace
