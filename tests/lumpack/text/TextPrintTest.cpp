#include <QMarginsF>
#include <QSizeF>

#include <memory>
#include <tuple>

#include "PrintPlacement.h"
#include "TextFixture.h"
#include "printing/PageOutput.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "runtime/RuntimeError.h"

namespace lumpack::testing {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;

// --- placement ---

struct PlacementCase {
    const char* name;
    frame::PlacementInput in;
    frame::PrintBox expected;
};

void PrintTo(const PlacementCase& row, std::ostream* os)
{
    *os << row.name;
}

class TextPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TextPlacement, WorkedExamples)
{
    EXPECT_EQ(frame::PlaceInCell(GetParam().in), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    lumText, TextPlacement,
    ::testing::Values(
        // Own size: the element keeps its place on the face.
        PlacementCase{"OwnSize", {2000, 600, 1000, 1500, 1000, 1000, 4000, 4000, 1, 1}, {2000, 2500, 4000, 3100}},
        // W = 1001 centred at 2000: the ties go to even, the printed width is 1000.
        PlacementCase{"OddWidth", {1001, 600, 1000, 0, 500, 0, 4000, 4000, 1, 1}, {1500, 0, 2500, 600}},
        // Half size about a cell 3960 wide: centre 1000 on the face prints at 1490.
        PlacementCase{"HalfSize", {2000, 600, 0, 0, 0, 0, 3960, 3960, 0.5f, 0.5f}, {990, 990, 1990, 1290}},
        // hw of 2341 is 1170 (1170.5 to even), so the centre comes to 1085, not 1086.
        PlacementCase{"OddCell", {2000, 600, 0, 0, 0, 0, 2341, 2341, 0.5f, 0.5f}, {585, 585, 1585, 885}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextPlacementOverflow, AnEdgeBeyondTheLongRangeOverflows)
{
    try {
        frame::PlaceInCell({2000, 600, 0, 0, 2147483000, 0, 4000, 4000, 1, 1});
        FAIL() << "the right edge leaves the 32-bit range";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), vb::kOverflow);
    }
}

// --- printing on an image page ---

// A letter page at 144 dpi (10 twips per pixel) with margins of half and quarter inch; the
// element of 2000 x 600 twips lands on page pixels (200, 250) to (400, 310).
class PrintedText : public TextElementTest {
protected:
    void SetUp() override
    {
        TextElementTest::SetUp();
        printer.setPageOutput(
            std::make_unique<printing::ImagePageOutput>(QSizeF(8.5, 11), QMarginsF(0.5, 0.25, 0.5, 0.25)));
        printer.setPrintQuality(144);
        printer.StartPrintDoc();
        element->Move(1000, 1500, 2000, 600);
        element->fontObject()->setSize(24);
        element->setPrinterHeight(4000);
        element->setPrinterLeft(1000);
        element->setPrinterTop(1000);
        element->setPrinterWidth(4000);
        element->setForeColor(0x0000FF);
        element->setElementBackColor(0x00FF00);
    }
    void TearDown() override
    {
        printer.AbortPrintDoc();
        TextElementTest::TearDown();
    }
    void print()
    {
        float one = 1.0f, alsoOne = 1.0f;
        element->subPrint(&printer, &printerObject, one, alsoOne);
    }
    const QImage& page() const { return printer.pageImage(); }
    QRegion inked() const { return QRegion(page().rect()) - pixelsOf(page(), kWhite); }
    // The letters as printed: laid out on the printer object at the page's resolution.
    QRegion printedLetters()
    {
        gdi::Dc& dc = printerObject.hdc();
        modFX::PrintText(dc, false, element->Text(), RECT{2000, 2500, 4000, 3100}, 0, {10, 10});
        const std::optional<gdi::Region> region = dc.pathToRegion();
        return region ? region->pixels() : QRegion();
    }

    printing::PegPrinter printer{QStringList{}, nullptr};
    printing::PrinterObject printerObject;
    const QRect box{200, 250, 200, 60};
};

using FillsAndClip = std::tuple<int, int, bool>;

class PrintedFills : public PrintedText, public ::testing::WithParamInterface<FillsAndClip> {};

// Fills stay inside the cell's clip; the clip the host left (or none) and the scale mode are
// back afterwards.
TEST_P(PrintedFills, StayInsideTheEntryClipAndPutItBack)
{
    const auto [back, fore, clipped] = GetParam();
    element->setBackFillStyle(back);
    element->setForeFillStyle(fore);
    element->setFore3DStyle(lum3DNone);
    const gdi::Region ellipse = gdi::Region::ellipse(150, 200, 330, 330);
    if (clipped)
        printer.hdc().selectClipRegion(ellipse);
    printer.setScaleMode(3);
    print();
    EXPECT_TRUE(inked().subtracted(QRegion(box.adjusted(0, 0, 1, 1))).isEmpty()) << "ink outside the element";
    if (clipped) {
        EXPECT_TRUE(inked().subtracted(ellipse.pixels()).isEmpty()) << "ink outside the clip";
        EXPECT_EQ(printer.hdc().clipRegion(), std::optional<gdi::Region>(ellipse));
    } else {
        EXPECT_FALSE(printer.hdc().clipRegion().has_value());
    }
    EXPECT_EQ(printer.ScaleMode(), 3);
    // Transparent text on a transparent back prints nothing.
    EXPECT_EQ(inked().isEmpty(), back == lumFillTransparent && fore == lumFillTransparent);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PrintedFills,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, 4), ::testing::Values(0, 1, 2, 3),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return "back" + std::to_string(std::get<0>(info.param)) + "fore" +
                                    std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "Clipped" : "Unclipped");
                         });

// The back picture measures from the paper's edge, a fill box from the printable corner:
// both land on the element's box.
TEST_F(PrintedText, MarginsBackPictureAndFillBoxMeetOnThePage)
{
    element->setBackFillStyle(lumFillSolid);
    element->setText(QString());
    print();
    const QRect back = pixelsOf(page(), kGreen).boundingRect();
    EXPECT_EQ(back, box);

    printer.NewPage();
    printer.setScaleMode(1);
    printer.DrawLine(2000, 2500, 4000, 3100, 0x0000FF, true, true);
    EXPECT_EQ(pixelsOf(page(), kRed).boundingRect().topLeft(), back.topLeft());
}

// The gradient prints with the letters cut out; the letters' screen lines print in ForeColor
// with the paper between them.
TEST_F(PrintedText, GradientBackWithTranslucentText)
{
    element->setBackFillStyle(lumFillGradient);
    element->setForeFillStyle(lumFilltranslucent);
    element->setBackGradientColor1(0xFF0000);
    element->setBackGradientColor2(0xFF0000);
    print();
    const QRegion inside = eroded(printedLetters(), 1);
    ASSERT_FALSE(inside.isEmpty());
    EXPECT_TRUE((pixelsOf(page(), kBlue) & inside).isEmpty());
    EXPECT_FALSE((pixelsOf(page(), kRed) & inside).isEmpty());
    EXPECT_FALSE((pixelsOf(page(), kWhite) & inside).isEmpty());
    EXPECT_EQ(page().pixel(box.right() - 1, box.bottom() - 1), kBlue);
}

class PrintedScreenedBack : public PrintedText, public ::testing::WithParamInterface<int> {};

// Translucent backs print as the screen shows them: the back through the paper's screen,
// then the text.
TEST_P(PrintedScreenedBack, PrintsBackAndText)
{
    element->setBackFillStyle(GetParam());
    element->setBackGradientColor1(0x00FF00);
    element->setBackGradientColor2(0x00FF00);
    print();
    const QRegion green = pixelsOf(page(), kGreen);
    const QRegion inside = eroded(printedLetters(), 1);
    EXPECT_FALSE(green.isEmpty());
    EXPECT_TRUE(green.subtracted(QRegion(box)).isEmpty());
    EXPECT_FALSE((pixelsOf(page(), kWhite) & QRegion(box)).isEmpty()) << "the paper shows between the lines";
    EXPECT_TRUE(samePixels(pixelsOf(page(), kRed) & inside, inside)) << "solid letters";
}

INSTANTIATE_TEST_SUITE_P(BothBacks, PrintedScreenedBack, ::testing::Values(3, 4));

// A failure inside the 3D effect reaches the host, recorded where it arose, and the page's
// clip and scale mode are as the host left them.
TEST_F(PrintedText, AFailingEffectReachesTheHostWithTheStateRestored)
{
    element->setBackFillStyle(lumFillTransparent);
    element->setForeFillStyle(lumFillTransparent);
    element->setFore3DStyle(lum3DDropShadow);
    element->setPrinterLeft(1073741000);
    const gdi::Region ellipse = gdi::Region::ellipse(150, 200, 330, 330);
    printer.hdc().selectClipRegion(ellipse);
    printer.setScaleMode(3);
    try {
        print();
        FAIL() << "twice the moved right side leaves the 32-bit range";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), vb::kOverflow);
    }
    EXPECT_EQ(element->ErrFunction(), "PrinterDrawTextOffset");
    EXPECT_EQ(printer.hdc().clipRegion(), std::optional<gdi::Region>(ellipse));
    EXPECT_EQ(printer.ScaleMode(), 3);
}

// Without glyphs there is no text region: solid text prints nothing rather than a box.
TEST_F(PrintedText, TextWithoutGlyphsPrintsNoBox)
{
    element->setText(QStringLiteral(" \r\n"));
    element->setFore3DStyle(lum3DBlockShadow);
    print();
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(PrintedText, EffectAndOutlineOnPaper)
{
    element->setFore3DStyle(lum3DOutlineDrop);
    element->setForeShadowColor(0x00FF00);
    element->setForeOutlineColor(0xFF0000);
    print();
    const QRegion letters = printedLetters();
    // The drop shadow: the copy moved by 75 twips (7 or 8 pixels), less the letters.
    const QRegion green = pixelsOf(page(), kGreen);
    EXPECT_FALSE(green.isEmpty());
    EXPECT_TRUE((green & eroded(letters, 1)).isEmpty());
    EXPECT_FALSE(pixelsOf(page(), kBlue).isEmpty()) << "the outline";
}

} // namespace
} // namespace lumpack::testing
