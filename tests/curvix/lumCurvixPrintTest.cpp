#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "CurvixLibrary.h"
#include "TestFonts.h"
#include "lumCurvix.h"
#include "modFX.h"
#include "objects/Dispatch.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "toolkit/StdFont.h"

namespace {

using curvix::lumCurvix;

constexpr QRgb kPaper = 0xFFFFFF;
constexpr QRgb kBlue = 0x0000FF;
constexpr uint32_t kBlueOle = 0x00FF0000;

// A 3 x 3 inch paper with quarter-inch margins at 600 dpi (2.4 twips per pixel); the cell is
// 3600 twips square at the printable corner. The element, 3000 x 1500 twips, sits 300 twips
// in and 450 down on its face.
class ArtOnPaper : public testing::Test {
protected:
    void SetUp() override
    {
        curvix::errorRecord().clear();
        peg.setPageOutput(std::make_unique<printing::ImagePageOutput>(QSizeF(3, 3), QMarginsF(0.25, 0.25, 0.25, 0.25)));
        peg.setPrintQuality(-3);
        peg.StartPrintDoc();
        prn.setPrintQuality(-3);
        art->Move(300, 450, 3000, 1500);
        art->fontObject()->setName(qlytest::kSansFamily);
        art->setText("QUILL");
        art->setFillColor(kBlueOle);
        art->setPrinterLeft(360);
        art->setPrinterTop(360);
        art->setPrinterWidth(3600);
        art->setPrinterHeight(3600);
    }
    void TearDown() override { curvix::errorRecord().clear(); }

    void print(float scale)
    {
        QVariantList args{QVariant::fromValue<QObject*>(&peg), QVariant::fromValue<QObject*>(&prn), scale, scale};
        objects::call(art, "subPrint", args);
    }

    void clearPage() { peg.hdc().fillRegion(gdi::Region::rect(0, 0, 1500, 1500), gdi::fromQRgb(kPaper)); }

    QRect inkBox() const
    {
        const QImage& page = peg.pageImage();
        QRect box;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if ((page.pixel(x, y) & 0xFFFFFF) != kPaper)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    printing::PegPrinter peg{QStringList{}, nullptr};
    printing::PrinterObject prn;
    QWidget face;
    lumCurvix* art = new lumCurvix(&face);
};

// At half size the box is 625 x 312 printer pixels; its corner, the element's centre halved
// towards the cell's, lies at (360 + 1800 - 750, 360 + 1500 - 375) twips = (588, 619) pixels.
TEST_F(ArtOnPaper, EnvelopeTextFillsItsScaledBoxInFillColor)
{
    print(0.5f);
    const QRect ink = inkBox();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 588);
    EXPECT_LE(ink.left(), 588 + 625 / 20);
    EXPECT_LE(ink.right(), 588 + 625);
    EXPECT_GE(ink.right(), 588 + 625 - 625 / 20);
    EXPECT_GE(ink.top(), 619);
    EXPECT_LE(ink.bottom(), 619 + 312);
    bool blue = false;
    for (int x = ink.left(); x <= ink.right() && !blue; ++x)
        blue = (peg.pageImage().pixel(x, ink.center().y()) & 0xFFFFFF) == kBlue;
    EXPECT_TRUE(blue);
}

TEST_F(ArtOnPaper, PrinterStateAndFontSizeAreRestored)
{
    art->fontObject()->setSize(26.25);
    peg.setScaleMode(1);
    peg.setForeColor(0x123456);
    art->setShape(curvix::vbShapePennantRight);
    print(1);
    EXPECT_EQ(peg.ScaleMode(), 1);
    EXPECT_EQ(peg.ForeColor(), 0x123456u);
    EXPECT_EQ(art->fontObject()->Size(), 26.25);
    // The printing control keeps the element's font, at the size the outline was taken at.
    EXPECT_EQ(peg.Font().Name(), qlytest::kSansFamily);
    EXPECT_EQ(peg.Font().Size(), 500);

    art->setShape(curvix::vbShapeCircleTopHalf);
    peg.setScaleMode(1);
    print(1);
    EXPECT_EQ(peg.ScaleMode(), 1);
    EXPECT_EQ(art->fontObject()->Size(), 26.25);

    // Also when printing fails half way: a box too wide for the 16-bit columns.
    art->setShape(curvix::vbShapeArchUp);
    try {
        print(100);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kOverflow);
    }
    EXPECT_EQ(art->ErrFunction(), "PopulatePointArrays");
    EXPECT_EQ(art->fontObject()->Size(), 26.25);
    EXPECT_EQ(peg.ScaleMode(), 1);
    EXPECT_EQ(peg.ForeColor(), 0x123456u);
}

// The letters take the element's own face whatever font the printer object holds.
TEST_F(ArtOnPaper, EnvelopeTextPrintsInTheElementsOwnFont)
{
    prn.Font().setName(qlytest::kSerifFamily);
    print(1);
    const QImage underSerif = peg.pageImage();
    clearPage();
    prn.Font().setName(qlytest::kSansFamily);
    print(1);
    EXPECT_EQ(peg.pageImage(), underSerif);

    clearPage();
    art->fontObject()->setName(qlytest::kSerifFamily);
    print(1);
    EXPECT_NE(peg.pageImage(), underSerif) << "the element's face does shape the letters";
}

TEST_F(ArtOnPaper, WaveAndUnknownShapesPrintNothing)
{
    peg.setScaleMode(1);
    for (int shape : {18, 19, 0, 20}) {
        art->setShape(shape);
        print(1);
        EXPECT_TRUE(inkBox().isEmpty()) << "shape " << shape;
        EXPECT_EQ(peg.ScaleMode(), 1) << "shape " << shape;
    }
}

// An element left of and above the printable area keeps both offsets: its box starts at
// (-625, -312) pixels, so its text ends well before it would if it were drawn from the origin.
TEST_F(ArtOnPaper, BoxBeforeThePrintableOriginKeepsBothOffsets)
{
    art->Move(-1500, -750, 3000, 1500);
    art->setPrinterLeft(0);
    art->setPrinterTop(0);
    art->setPrinterWidth(0);
    art->setPrinterHeight(0);
    print(1);
    const QRect ink = inkBox();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right(), -625 + 1250);
    EXPECT_LE(ink.bottom(), -312 + 625);
}

// Circle text is centred 31 twips below the element's centre: at scale 1 the centre is
// ((360 + 1800) / 2.4, (360 + 750 + 450 + 31) / 2.4) pixels, the radius half the element's
// height in screen pixels times 15 / 2.4, the letters 20 points times 6.25 high.
TEST_F(ArtOnPaper, CircleTextIsCentred31TwipsBelowTheElement)
{
    art->fontObject()->setSize(20);
    art->setShape(curvix::vbShapeCircleTopHalf);
    print(1);

    QImage expected(peg.pageImage().size(), QImage::Format_RGB32);
    expected.fill(kPaper);
    gdi::Dc reference(&expected, 600, 600);
    float radius = 312.5f;
    reference.beginPath();
    curvix::CircleTextEffect(reference,
                             {"QUILL", 900.0f, float((360 + 1231) / 2.4), 125, false, false, qlytest::kSansFamily,
                              curvix::vbShapeCircleTopHalf},
                             radius);
    reference.endPath();
    curvix::drawPath(reference, false, 0, gdi::fromQRgb(kBlue));
    EXPECT_EQ(peg.pageImage().convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(peg.hdc().bkMode(), gdi::BkMode::Opaque) << "the background mode is put back";
}

struct PartCase {
    const char* name;
    int32_t shape;
    bool outlineOnly;
    short outlineWidth;
};

void PrintTo(const PartCase& row, std::ostream* os)
{
    *os << row.name;
}

class ArtInAPartOfThePage : public ArtOnPaper, public testing::WithParamInterface<PartCase> {};

// A page drawn a part at a time shows only that part: the letters cut by its edges, and those
// wholly beyond, leave the part as the whole page has it.
TEST_P(ArtInAPartOfThePage, LeavesThePartAsTheWholePageHasIt)
{
    const PartCase& c = GetParam();
    art->setText("QUILLORY BUTTONS WIDE AND WMW");
    art->setShape(c.shape);
    art->setTextOutlineOnly(c.outlineOnly);
    art->setTextOutlineWidth(c.outlineWidth);
    // Across the middle of the box (275, 337)-(1525, 962), through several letters.
    const QRect part(700, 450, 420, 300);
    peg.beginPart(part);
    print(1);
    const printing::PlacedImage inPart = peg.copyPart(part);
    peg.endPart();

    print(1);
    const QImage whole = peg.pageImage().copy(part);
    const QImage paper = [&] {
        QImage blank(whole.size(), QImage::Format_RGB32);
        blank.fill(kPaper);
        return blank;
    }();
    ASSERT_NE(whole.convertToFormat(QImage::Format_RGB32), paper) << "the part holds ink";
    EXPECT_EQ(inPart.at, part.topLeft());
    EXPECT_EQ(inPart.image.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Styles, ArtInAPartOfThePage,
                         testing::Values(PartCase{"Filled", curvix::vbShapeRegular, false, 0},
                                         PartCase{"ThinOutline", curvix::vbShapeArchUp, true, 1},
                                         PartCase{"WideOutline", curvix::vbShapeRegular, true, 5},
                                         PartCase{"WideOutlineArch", curvix::vbShapeDoubleConvex, true, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
