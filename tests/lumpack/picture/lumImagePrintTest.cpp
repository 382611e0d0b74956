#include "PictureFixture.h"

#include "LibraryIdentity.h"
#include "gdi/Dc.h"
#include "picture/PicturePlacement.h"
#include "printing/PageOutput.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "runtime/RuntimeError.h"

using lumpack::PicturePlacementInput;
using lumpack::PicturePrintBox;

// --- placement: screen pixels, then printer pixels ---

struct PlacementCase {
    const char* name;
    float scale;
    PicturePrintBox expected;
};

void PrintTo(const PlacementCase& row, std::ostream* os)
{
    *os << row.name;
}

class PicturePlacement : public ::testing::TestWithParam<PlacementCase> {};

// An element of 1500 x 900 twips at pixel (80, 40) in a cell stored as (20, 68) pixels,
// 264 pixels square, printed at 2.4 twips per pixel (600 dpi).
TEST_P(PicturePlacement, ScalesAboutTheCellCentreInScreenPixels)
{
    PicturePlacementInput in;
    in.Width = 1500;
    in.Height = 900;
    in.PixelLeft = 80;
    in.PixelTop = 40;
    in.PrinterLeft = 20;
    in.PrinterTop = 68;
    in.PrinterWidth = 264;
    in.PrinterHeight = 264;
    in.printerTwipsPerPixelX = 2.4f;
    in.printerTwipsPerPixelY = 2.4f;
    in.sngScaleFactorX = in.sngScaleFactorY = GetParam().scale;
    EXPECT_EQ(lumpack::placePictureInCell(in), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    lumImage, PicturePlacement,
    // Half size: (126, 154) and 50 x 30 screen pixels. The printer's 2.4 is a Single, so
    // 15 / 2.4 falls just short of 6.25 and 787.5, 187.5 come out 787, 187.
    ::testing::Values(PlacementCase{"OwnSize", 1.0f, {625, 675, 625, 375}},
                      PlacementCase{"HalfSize", 0.5f, {787, 962, 312, 187}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- printing on an image page ---

// A letter page with margins of half and quarter inch at 300 dpi (4.8 twips per pixel).
class PrintedPicture : public PictureElement {
protected:
    void SetUp() override
    {
        PictureElement::SetUp();
        printer.setPageOutput(
            std::make_unique<printing::ImagePageOutput>(QSizeF(8.5, 11), QMarginsF(0.5, 0.25, 0.5, 0.25)));
        printer.setPrintQuality(-2);
        printer.StartPrintDoc();
        // The element at pixel (80, 40), 100 x 60 pixels, in a cell of 264 pixels at (20, 68).
        image->Move(1200, 600, 1500, 900);
        image->setPrinterHeight(3960);
        image->setPrinterLeft(300);
        image->setPrinterTop(1020);
        image->setPrinterWidth(3960);
    }
    void TearDown() override
    {
        printer.AbortPrintDoc();
        PictureElement::TearDown();
    }
    void print()
    {
        float one = 1.0f, alsoOne = 1.0f;
        image->subPrint(&printer, &printerObject, one, alsoOne);
    }
    QRgb at(int x, int y) const { return printer.pageImage().pixel(x, y) | 0xFF000000; }

    printing::PegPrinter printer{QStringList{}, nullptr};
    printing::PrinterObject printerObject;
};

constexpr QRgb kWhite = 0xFFFFFFFF;

// Screen box (100, 108, 100 x 60) times 15 / 4.8 (a Single, a hair over 4.8): (312, 337,
// 312 x 187) pixels from the printable area, whatever the margins are.
TEST_F(PrintedPicture, ABitmapLandsInItsBoxWithTheMarginsTakenOff)
{
    image->setFileName(save("red.bmp", halves({10, 6}, kRed, kRed)));
    printer.setScaleMode(1);
    print();
    EXPECT_EQ(at(312, 337), kRed);
    EXPECT_EQ(at(623, 523), kRed);
    EXPECT_EQ(at(311, 337), kWhite);
    EXPECT_EQ(at(312, 336), kWhite);
    EXPECT_EQ(at(624, 523), kWhite);
    EXPECT_EQ(at(623, 524), kWhite);
    EXPECT_EQ(printer.ScaleMode(), 1);
}

TEST_F(PrintedPicture, ASeeThroughBitmapLeavesItsKeyColourUnprinted)
{
    image->setFileName(save("key.bmp", halves({10, 6}, kGreen, kRed)));
    image->setTRANSPARENT(true);
    image->setTransparentColor(kGreenOle);
    print();
    EXPECT_TRUE(printer.PicTransparent());
    EXPECT_EQ(printer.PicTransparentColor(), kGreenOle);
    EXPECT_EQ(at(320, 400), kWhite);
    EXPECT_EQ(at(600, 400), kRed);
}

TEST_F(PrintedPicture, PlaceableAndPlainMetafilesPrintTheSame)
{
    image->setFileName(write("plain.wmf", wmftest::redLeftHalf().bytes()));
    print();
    const QImage plain = printer.pageImage().copy();
    printer.NewPage();
    image->setFileName(write("placeable.wmf", wmftest::redLeftHalf().bytes(std::array{0, 0, 100, 50}, 1440)));
    print();
    EXPECT_EQ(printer.pageImage(), plain);
    // Metafiles print without the margin correction, at the page's resolution.
    EXPECT_EQ(at(312, 337), kRed);
    EXPECT_EQ(at(400, 520), kRed);
    EXPECT_EQ(at(500, 400), kWhite);
}

// Half-turned, the red left half prints on the right; the page's mapping and clip are as
// before, and printing stays inside the clip the host set.
TEST_F(PrintedPicture, AHalfTurnedMetafilePrintsPointMirrored)
{
    image->setFileName(write("half.wmf", wmftest::redLeftHalf().bytes()));
    image->setRotationAngle(180);
    const gdi::Region cut = gdi::Region::rect(0, 0, 600, 3000);
    printer.hdc().selectClipRegion(cut);
    print();
    EXPECT_EQ(at(320, 400), kWhite);
    EXPECT_EQ(at(500, 400), kRed);
    EXPECT_EQ(at(599, 400), kRed);
    EXPECT_EQ(at(610, 400), kWhite);
    EXPECT_EQ(printer.hdc().mapMode(), gdi::MapMode::Text);
    EXPECT_EQ(printer.hdc().clipRegion(), std::optional<gdi::Region>(cut));
}

// A quarter-turned metafile cut by the host's clip prints, inside the clip, the very pixels it
// prints with no clip, and nothing outside it. (Upright and half-turned ones are played onto
// the page itself, where the clip cuts their shapes as they are drawn.)
class TurnedMetafileUnderAClip : public PrintedPicture, public ::testing::WithParamInterface<short> {};

TEST_P(TurnedMetafileUnderAClip, PrintsThePixelsItPrintsWhole)
{
    image->setFileName(write("every.wmf", wmftest::everyRecord().bytes()));
    image->setRotationAngle(GetParam());
    print();
    const QImage whole = printer.pageImage().copy();
    printer.NewPage();
    QImage expected = printer.pageImage().copy();
    // Across the element's box (312, 337, 312 x 187), cutting it on every side but the top.
    const QRect cut(331, 300, 217, 171);
    for (int y = cut.top(); y <= cut.bottom(); ++y)
        for (int x = cut.left(); x <= cut.right(); ++x)
            expected.setPixel(x, y, whole.pixel(x, y));
    ASSERT_NE(expected, printer.pageImage()) << "the picture shows in the cut";
    printer.hdc().selectClipRegion(gdi::Region::rect(cut.left(), cut.top(), cut.right() + 1, cut.bottom() + 1));
    print();
    EXPECT_EQ(printer.pageImage(), expected);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedMetafileUnderAClip, ::testing::Values(90, 270));

// A picture drawn as a masked pair of bitmaps shows what lies beneath it where it is
// transparent, on the face and on paper, upright and turned. A transfer that reads what is
// there (an inversion) reads the same on both: the element's see-through colour, which is
// what a picture element that draws nothing there shows of itself.
class MaskedMetafile : public PrintedPicture, public ::testing::WithParamInterface<short> {};

TEST_P(MaskedMetafile, ShowsWhatLiesBeneathItOnTheFaceAndOnPaper)
{
    constexpr QRgb kInvertedKey = 0xFF000000u | (~frame::MaskKeyColor & 0xFFFFFF);
    image->setFileName(write("masked.wmf", wmftest::maskedRedCentre(true).bytes(std::array{0, 0, 30, 30}, 96)));
    image->setRotationAngle(GetParam());
    image->Move(1200, 600, 900, 900); // 60 pixels square: ninths of 20
    image->Refresh();
    const QRegion shows = image->visibleArea();
    const gdi::Dc* face = gdi::Dc::fromHandle(image->hdc());
    ASSERT_TRUE(face);
    int shown = 0, red = 0, inverted = 0;
    for (const QRect& r : shows) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = 0xFF000000u | gdi::toQRgb(face->getPixel(x, y));
                ++shown;
                red += p == kRed;
                inverted += p == kInvertedKey;
            }
        }
    }
    EXPECT_EQ(shown, 800) << "the face shows through all but two ninths";
    EXPECT_EQ(red, 400);
    EXPECT_EQ(inverted, 400);

    // On paper over a blue page: blue wherever the picture is transparent.
    const QImage& page = printer.pageImage();
    printer.hdc().fillRegion(gdi::Region::rect(0, 0, page.width(), page.height()), gdi::rgb(0, 0, 255));
    print();
    int printedRed = 0, printedInverted = 0, other = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = at(x, y);
            printedRed += p == kRed;
            printedInverted += p == kInvertedKey;
            other += p != kRed && p != kInvertedKey && p != kBlue;
        }
    }
    // Each a ninth of the box, 187 or 188 pixels square: 62 or 63 pixels square.
    EXPECT_EQ(other, 0);
    EXPECT_GE(printedRed, 62 * 62);
    EXPECT_LE(printedRed, 63 * 63);
    EXPECT_GE(printedInverted, 62 * 62);
    EXPECT_LE(printedInverted, 63 * 63);
}

INSTANTIATE_TEST_SUITE_P(Angles, MaskedMetafile, ::testing::Values(0, 90, 180, 270));


// A metafile whose file was made unreadable since the element took it prints nothing and says
// so: never an empty place on a print that seems to have succeeded.
TEST_F(PrintedPicture, AMetafileUnreadableSinceItWasTakenPrintsNothingAndRaises)
{
    image->setFileName(write("cut.wmf", wmftest::redLeftHalf().bytes()));
    write("cut.wmf", wmftest::redLeftHalf().bytes().chopped(6));
    const QImage before = printer.pageImage().copy();
    try {
        print();
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kInvalidPicture);
    }
    EXPECT_EQ(printer.pageImage(), before);
}

TEST_F(PrintedPicture, AMissingFileRaisesTheLoadersErrorAndLeavesTheRecord)
{
    image->setFileName(save("gone.bmp", halves({2, 2}, kRed, kRed)));
    QFile::remove(dir.filePath("gone.bmp"));
    try {
        print();
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kFileNotFound);
    }
    EXPECT_EQ(image->ErrLineNumber(), 0);
}
