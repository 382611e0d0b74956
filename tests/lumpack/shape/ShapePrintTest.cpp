#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <memory>

#include "gdi/Region.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "shape/lumShape.h"

namespace lumpack {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

// A page of 8.5 x 11 inches with quarter-inch margins at 300 dpi (4.8 twips per pixel), a
// cell of 2 x 2 inches at one inch from the printable corner (page pixels 300 to 899) cut to
// its circle, and a rectangle element as large as the face it sits on, so it reaches past
// the circle.
class ShapeInCell : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer.setPageOutput(
            std::make_unique<printing::ImagePageOutput>(QSizeF(8.5, 11), QMarginsF(0.25, 0.25, 0.25, 0.25)));
        printer.setPrintQuality(-2);
        printer.StartPrintDoc();
        face.resize(192, 192);
        shape = new lumShape(&face);
        shape->Move(0, 0, 2880, 2880);
        shape->setShape(lumShapeRectangle);
        shape->setPrinterHeight(2880);
        shape->setPrinterLeft(1440);
        shape->setPrinterTop(1440);
        shape->setPrinterWidth(2880);
    }

    void print()
    {
        float one = 1.0f, alsoOne = 1.0f;
        shape->subPrint(&printer, &prn, one, alsoOne);
    }

    QRegion printed() const
    {
        const QImage& page = printer.pageImage();
        QRegion r;
        for (int y = 250; y < 950; ++y) {
            int start = -1;
            for (int x = 250; x <= 950; ++x) {
                const bool ink = x < 950 && page.pixel(x, y) != kWhite;
                if (ink && start < 0)
                    start = x;
                if (!ink && start >= 0) {
                    r += QRect(start, y, x - start, 1);
                    start = -1;
                }
            }
        }
        return r;
    }

    const gdi::Region circle = gdi::Region::ellipse(300, 300, 900, 900);
    printing::PegPrinter printer{QStringList{}, nullptr};
    printing::PrinterObject prn;
    QWidget face;
    lumShape* shape = nullptr;
};

class EveryFill : public ShapeInCell, public ::testing::WithParamInterface<int32_t> {};

// Nothing leaves the cut circle, and the device context is as the host left it.
TEST_P(EveryFill, StaysInTheCircleAndPutsTheContextBack)
{
    shape->setForeFillStyle(GetParam());
    shape->Refresh();
    gdi::Dc& dc = printer.hdc();
    dc.selectClipRegion(circle);
    printer.setScaleMode(3);
    print();
    const QRegion ink = printed();
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_TRUE(ink.subtracted(circle.pixels()).isEmpty());
    ASSERT_TRUE(dc.clipRegion());
    EXPECT_EQ(*dc.clipRegion(), circle);
    EXPECT_EQ(printer.ScaleMode(), 3);
    EXPECT_EQ(dc.polyFillMode(), gdi::PolyFillMode::Alternate);
}

INSTANTIATE_TEST_SUITE_P(FillStyles, EveryFill,
                         ::testing::Values(lumFillSolid, lumFillGradient, lumFilltranslucent,
                                           lumFillGradientTranslucent));

TEST_F(ShapeInCell, NoClipAtEntryNoneAtExit)
{
    shape->setForeFillStyle(lumFilltranslucent);
    print();
    EXPECT_FALSE(printer.hdc().clipRegion());
}

TEST_F(ShapeInCell, TranslucentPrintsAGridEverySixPrinterPixels)
{
    shape->setForeFillStyle(lumFilltranslucent);
    shape->setForeColor(0x000000FF);
    print();
    const QImage& page = printer.pageImage();
    int wrong = 0;
    for (int y = 400; y < 800; ++y)
        for (int x = 400; x < 800; ++x) {
            const bool line = (x - 300) % 6 == 0 || (y - 300) % 6 == 0;
            wrong += page.pixel(x, y) != (line ? 0xFFFF0000 : kWhite);
        }
    EXPECT_EQ(wrong, 0);
}

// The gradient goes through PrintPicture, measured from the paper's edge; the solid fill
// through the device context, measured from the printable corner. With margins they must
// still cover the same place.
TEST_F(ShapeInCell, GradientAndSolidCoverTheSamePlace)
{
    shape->Move(0, 0, 1440, 960);
    shape->Refresh();
    print();
    const QRect solid = printed().boundingRect();
    printer.NewPage();
    shape->setForeFillStyle(lumFillGradient);
    shape->Refresh();
    print();
    const QRect gradient = printed().boundingRect();
    EXPECT_EQ(solid.topLeft(), QPoint(300, 300));
    EXPECT_NEAR(gradient.left(), solid.left(), 1);
    EXPECT_NEAR(gradient.top(), solid.top(), 1);
    EXPECT_NEAR(gradient.right(), solid.right(), 1);
    EXPECT_NEAR(gradient.bottom(), solid.bottom(), 1);
}

TEST_F(ShapeInCell, TransparentPrintsNothing)
{
    shape->setForeFillStyle(lumFillTransparent);
    print();
    EXPECT_TRUE(printed().isEmpty());
}

// A failure after the clip was narrowed still leaves the host's clip, scale and fill mode.
TEST_F(ShapeInCell, FailureStillPutsTheContextBack)
{
    gdi::Dc& dc = printer.hdc();
    dc.selectClipRegion(circle);
    printer.setScaleMode(3);
    shape->setForeFillStyle(lumFilltranslucent);
    shape->setPrinterLeft(200000); // page pixels beyond 16 bits for the grid
    shape->ErrClear();
    try {
        print();
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(shape->ErrFunction(), "ApplyTranslucencyToDC");
    shape->ErrClear();
    ASSERT_TRUE(dc.clipRegion());
    EXPECT_EQ(*dc.clipRegion(), circle);
    EXPECT_EQ(printer.ScaleMode(), 3);
    EXPECT_EQ(dc.polyFillMode(), gdi::PolyFillMode::Alternate);
}

} // namespace
} // namespace lumpack
