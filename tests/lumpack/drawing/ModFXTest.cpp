/*
 * Drives the shape, path and text drawing of modFX on a small in-memory page and checks the result
 * pixel by pixel. Page ties a white image to a device context, so a test draws through dc and then
 * reads the image back with painted(), or asks for a region and compares the two with samePixels.
 * Boxes are given in pixels and handed over as twips at the 15 per pixel of kScreen. The error
 * record is shared by the whole library, so the error test clears it before and after itself.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include "LumpackLibrary.h"
#include "TestFonts.h"
#include "drawing/modFX.h"
#include "runtime/RuntimeError.h"

namespace lumpack {
namespace {

constexpr lumTwipsPerPixelType kScreen{15.0f, 15.0f};
// White with its alpha byte set, because QImage::pixel reports opaque alpha for an RGB32 image and
// the comparisons are on the whole value.
constexpr QRgb kPaper = 0xFFFFFFFF;

RECT pixels(int32_t l, int32_t t, int32_t r, int32_t b) { return RECT{l * 15, t * 15, r * 15, b * 15}; }

// A white page with its device context.
struct Page {
    // The image has to stay above dc: members are constructed in order of declaration, and dc is
    // given the image's address.
    QImage image{120, 120, QImage::Format_RGB32};
    gdi::Dc dc{&image};
    Page() { image.fill(kPaper); }

    // Anything that is not paper counts as painted, so a test must draw in a colour other than
    // white to be seen here.
    QRegion painted() const
    {
        QRegion r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kPaper)
                    r += QRect(x, y, 1, 1);
        return r;
    }
};

QRegion within(const QRegion& r, const QRect& box) { return r.intersected(box); }

// The same pixels, however the two regions were put together.
::testing::AssertionResult samePixels(const QRegion& a, const QRegion& b)
{
    // The exclusive or keeps the pixels that lie in just one of the two regions, so it is empty
    // exactly when they cover the same pixels.
    const QRegion difference = a.xored(b);
    if (difference.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "they differ on " << difference.rectCount() << " rectangles around ("
                                         << difference.boundingRect().x() << ", " << difference.boundingRect().y()
                                         << ")";
}

QRegion pointsRegion(std::initializer_list<QPoint> points)
{
    QRegion r;
    for (QPoint p : points)
        r += QRect(p, QSize(1, 1));
    return r;
}

TEST(ShapeFill, StarHoldsItsInnerPentagonWhateverTheFillMode)
{
    Page page;
    page.dc.setPolyFillMode(gdi::PolyFillMode::Alternate);
    // A five-pointed star drawn in one stroke winds twice round its middle, which alternate
    // filling would leave open. Black at (50, 50) therefore needs winding fill, and the checks on
    // polyFillMode make sure the caller's mode is put back.
    modFX::DrawShapeToDC(page.dc, pixels(0, 0, 99, 99), lumShapeStar, kScreen, 0);
    EXPECT_EQ(page.image.pixel(50, 50), qRgb(0, 0, 0));
    EXPECT_EQ(page.dc.polyFillMode(), gdi::PolyFillMode::Alternate);

    const auto region = modFX::CreateRegionFromShape(page.dc, pixels(0, 0, 99, 99), lumShapeStar, kScreen);
    ASSERT_TRUE(region);
    EXPECT_TRUE(region->contains(50, 50));
    EXPECT_EQ(page.dc.polyFillMode(), gdi::PolyFillMode::Alternate);
}

// The styled text fills its back with the drawn rectangle and clips with the region: the
// null pen leaves the last column and row to the region alone.
TEST(ShapeFill, NullPenRectangleIsAPixelShortOfItsRegion)
{
    Page page;
    modFX::DrawShapeToDC(page.dc, pixels(0, 0, 9, 9), lumShapeRectangle, kScreen, 0);
    // The box runs from 0 to 9. The region leaves out its right and bottom edge and covers columns
    // 0 to 8, while the drawn rectangle ends at column 7.
    EXPECT_TRUE(samePixels(page.painted(), QRegion(0, 0, 8, 8)));
    const auto region = modFX::CreateRegionFromShape(page.dc, pixels(0, 0, 9, 9), lumShapeRectangle, kScreen);
    ASSERT_TRUE(region);
    EXPECT_TRUE(samePixels(region->pixels(), QRegion(0, 0, 9, 9)));
}

struct SameOutlineCase {
    int32_t shape;
    RECT box;
};

void PrintTo(const SameOutlineCase& row, std::ostream* os)
{
    *os << "shape " << row.shape << " in " << row.box.Left << ", " << row.box.Top << ", " << row.box.Right << ", " << row.box.Bottom;
}

class DrawnEqualsRegion : public ::testing::TestWithParam<SameOutlineCase> {};

// Where drawing and region share their points, one rasteriser gives the same pixels.
TEST_P(DrawnEqualsRegion, SamePixels)
{
    Page page;
    modFX::DrawShapeToDC(page.dc, GetParam().box, GetParam().shape, kScreen, 0x123456);
    const auto region = modFX::CreateRegionFromShape(page.dc, GetParam().box, GetParam().shape, kScreen);
    ASSERT_TRUE(region);
    // Two empty regions would also compare as equal, so this keeps the next check from passing on
    // nothing.
    EXPECT_FALSE(region->isEmpty());
    EXPECT_TRUE(samePixels(page.painted(), region->pixels()));
}

// The octagon, triangle and hexagon stand in tall boxes, 59 by 99, because in a wide box the
// region's centred square lies a pixel to the right of the drawn one. The diamond follows the box
// itself and may be wide.
INSTANTIATE_TEST_SUITE_P(Shapes, DrawnEqualsRegion,
                         ::testing::Values(SameOutlineCase{lumShapeOctagon, pixels(3, 2, 62, 101)},
                                           SameOutlineCase{lumShapeTriangleEquilateral, pixels(3, 2, 62, 101)},
                                           SameOutlineCase{lumShapeDiamond, pixels(5, 5, 104, 64)},
                                           SameOutlineCase{lumShapeHexagon, pixels(0, 0, 59, 99)}));

TEST(ShapeCodes, OutsideTheTableDrawNothingAndChangeNothing)
{
    // The nearest codes on either side of the table, which runs from 0 to 15.
    for (int32_t code : {-1, 16}) {
        Page page;
        // A pen and brush of the test's own, so that a call which selected others and left early
        // without restoring them would be noticed.
        const gdi::Pen pen{gdi::PenStyle::Solid, 3, 0x0000FF};
        const gdi::Brush brush{gdi::BrushStyle::Solid, 0x00FF00};
        page.dc.selectPen(pen);
        page.dc.selectBrush(brush);
        modFX::DrawShapeToDC(page.dc, pixels(0, 0, 99, 99), code, kScreen, 0);
        EXPECT_FALSE(modFX::CreateRegionFromShape(page.dc, pixels(0, 0, 99, 99), code, kScreen)) << code;
        EXPECT_TRUE(page.painted().isEmpty()) << code;
        EXPECT_EQ(page.dc.pen(), pen);
        EXPECT_EQ(page.dc.brush(), brush);
        EXPECT_EQ(page.dc.polyFillMode(), gdi::PolyFillMode::Alternate);
    }
}

TEST(ErrorConvention, FirstFailureIsRecordedAndEveryFailureRaised)
{
    errorRecord().clear();
    Page page;
    // In twips this is 600000, which fits RECT's 32 bits. The overflow, error 6, comes from the
    // 40000 pixels, which exceed the 16-bit limit of 32767.
    const RECT tooWide = pixels(0, 0, 40000, 10);
    try {
        modFX::DrawShapeToDC(page.dc, tooWide, lumShapeStar, kScreen, 0);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.source(), "modFX");
    }
    EXPECT_EQ(errorRecord().LastErrFunction, "DrawShapeToDC");
    EXPECT_NE(errorRecord().LastErrLine, 0);
    EXPECT_TRUE(page.painted().isEmpty());

    try {
        // Left must not be 0 here: 15 / 0 raises 11, division by zero, whereas 0 / 0 would raise
        // 6. The record is deliberately not cleared since the first failure, so it must still name
        // DrawShapeToDC.
        modFX::CreateRegionFromShape(page.dc, RECT{15, 0, 150, 150}, 0, lumTwipsPerPixelType{0, 15});
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 11) << "raised with its own number";
    }
    EXPECT_EQ(errorRecord().LastErrFunction, "DrawShapeToDC") << "the record keeps the first failure";
    errorRecord().clear();
}

TEST(TranslucencyScreen, StepOneIsACheckerboard)
{
    Page page;
    modFX::ApplyTranslucencyToPath(page.dc, pixels(0, 0, 3, 1), kScreen, 1);
    const auto region = page.dc.pathToRegion();
    ASSERT_TRUE(region);
    // The strips lie two pixels apart, on columns 0 and 2 and on row 0, and stay open where they
    // cross. Row 0 thus keeps pixels 1 and 3, and row 1 keeps 0 and 2.
    EXPECT_TRUE(samePixels(within(region->pixels(), QRect(0, 0, 4, 2)), pointsRegion({{1, 0}, {3, 0}, {0, 1}, {2, 1}})));
}

TEST(TranslucencyScreen, StepThreeIsAGridWithOpenCrossings)
{
    Page page;
    modFX::ApplyTranslucencyToPath(page.dc, pixels(10, 20, 22, 32), kScreen, 3);
    const auto region = page.dc.pathToRegion();
    ASSERT_TRUE(region);
    QRegion lines;
    // Lines come every twice the step, so step 3 gives offsets 0, 6 and 12. The box from 10 to 22
    // counts both ends, which makes it 13 pixels wide.
    for (int k : {0, 6, 12}) {
        lines += QRect(10 + k, 20, 1, 13);
        lines += QRect(10, 20 + k, 13, 1);
    }
    QRegion crossings;
    for (int i : {0, 6, 12})
        for (int j : {0, 6, 12})
            crossings += QRect(10 + i, 20 + j, 1, 1);
    EXPECT_TRUE(samePixels(within(region->pixels(), QRect(10, 20, 13, 13)), lines - crossings));
}

TEST(TranslucencyGrid, LinesEverySixPixelsWithCrossingsDrawn)
{
    Page page;
    const gdi::Pen pen{gdi::PenStyle::Solid, 2, 0x00FF00};
    page.dc.selectPen(pen);
    modFX::ApplyTranslucencyToDC(page.dc, pixels(2, 3, 14, 10), kScreen, 0x0000FF);
    // Right and Bottom belong to the grid: columns 2, 8 and 14 are 8 pixels tall, rows 3 and 9 are
    // 13 wide, and the next row, 15, lies past 10.
    QRegion want;
    for (int x : {2, 8, 14})
        want += QRect(x, 3, 1, 8);
    for (int y : {3, 9})
        want += QRect(2, y, 13, 1);
    EXPECT_TRUE(samePixels(page.painted(), want));
    // Pixel (8, 9) is a crossing, painted here although the path screen leaves its crossings open.
    // The colour 0x0000FF holds red in its low byte.
    EXPECT_EQ(page.image.pixel(8, 9), qRgb(255, 0, 0));
    EXPECT_EQ(page.dc.pen(), pen);
}

// A square figure as the context's path.
void squarePath(gdi::Dc& dc)
{
    // The last side, from (10, 50) back to (10, 10), comes from closeFigure alone, and the outline
    // test looks at exactly that side, at (10, 30).
    dc.beginPath();
    dc.moveTo(10, 10);
    dc.lineTo(50, 10);
    dc.lineTo(50, 50);
    dc.lineTo(10, 50);
    dc.closeFigure();
    dc.endPath();
}

TEST(PathToDC, OutlineOrFilledAndThePathIsUsedUp)
{
    Page outline;
    squarePath(outline.dc);
    modFX::PathToDC(outline.dc, true, 0);
    EXPECT_EQ(outline.image.pixel(10, 30), qRgb(0, 0, 0));
    EXPECT_EQ(outline.image.pixel(30, 30), kPaper);
    EXPECT_FALSE(outline.dc.hasPath());

    Page filled;
    squarePath(filled.dc);
    modFX::PathToDC(filled.dc, false, 0);
    EXPECT_EQ(filled.image.pixel(30, 30), qRgb(0, 0, 0));
    EXPECT_EQ(filled.image.pixel(10, 30), qRgb(0, 0, 0)) << "the fill is outlined in its own colour";
    EXPECT_FALSE(filled.dc.hasPath());
    EXPECT_EQ(filled.dc.polyFillMode(), gdi::PolyFillMode::Alternate);
}

class PrintTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gdi::Font font;
        font.faceName = qlytest::kSansFamily;
        // By the GDI convention a negative height gives the character height without the internal
        // leading.
        font.height = -30;
        page.dc.selectFont(font);
    }
    Page page;
};

TEST_F(PrintTextTest, WrapsWhereTheLineNoLongerFitsAndCentresEachLine)
{
    const int ab = page.dc.textExtent("AB").width();
    const int abc = page.dc.textExtent("ABC").width();
    // The wrap needs a box that holds AB but not ABC. A line must be narrower than the box, so ab
    // + 1 is the smallest width that keeps AB together.
    ASSERT_LT(ab + 1, abc);
    const RECT rect = pixels(0, 0, ab + 1, 110);
    modFX::PrintText(page.dc, false, "ABC", rect, lumAlignCenter, kScreen);
    const auto region = page.dc.pathToRegion();
    ASSERT_TRUE(region);
    // Lines are stacked by ascent plus descent, so two bands of that height separate the first
    // line's pixels from the second's.
    const int lineHeight = page.dc.ascent() + page.dc.descent();
    const QRect first = region->pixels().intersected(QRect(0, 0, 120, lineHeight)).boundingRect();
    const QRect second = region->pixels().intersected(QRect(0, lineHeight, 120, lineHeight)).boundingRect();
    EXPECT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty()) << "C went to a line of its own";
    // The inked pixels of a letter need not sit exactly in the middle of its advance width, hence
    // the tolerance of three pixels.
    EXPECT_NEAR(second.center().x(), (ab + 1) / 2.0, 3.0) << "the short line is centred too";
}

TEST_F(PrintTextTest, EmptyTextLeavesAnEmptyPath)
{
    modFX::PrintText(page.dc, false, "", pixels(0, 0, 100, 100), lumAlignLeft, kScreen);
    EXPECT_FALSE(page.dc.pathToRegion());
}

TEST_F(PrintTextTest, AmpersandIsDrawnAsItself)
{
    const RECT rect = pixels(0, 0, 119, 60);
    modFX::PrintText(page.dc, false, "R&B", rect, lumAlignLeft, kScreen);
    // Taken before the second PrintText, which builds its own path on the same context.
    const auto withAmpersand = page.dc.pathToRegion();
    modFX::PrintText(page.dc, false, "RB", rect, lumAlignLeft, kScreen);
    const auto without = page.dc.pathToRegion();
    ASSERT_TRUE(withAmpersand && without);
    // Were the ampersand treated as a mnemonic prefix, it would vanish and both texts would end at
    // about the same column.
    EXPECT_GT(withAmpersand->box().Right, without->box().Right + 10);
}

} // namespace
} // namespace lumpack
