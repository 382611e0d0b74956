/*
 * Checks the integer geometry behind the shapes, with no device context and nothing drawn. A box
 * in twips becomes a ShapeBox, then a centred square, from which the star, octagon and hexagon
 * take their measures; shapeOutline does the whole way at once and answers with a kind and with
 * points, a box or a corner size. Boxes are tried both for drawing and for a region, since the two
 * differ by a pixel in some shapes. Failures are compared as error numbers through errorOf, where
 * 0 means that none was raised.
 */
#include <gtest/gtest.h>

#include "drawing/ShapeGeometry.h"
#include "ErrorOf.h"
#include "runtime/RuntimeError.h"

namespace lumpack {
namespace {

using testsupport::errorOf;

using gdi::Point;

constexpr lumTwipsPerPixelType kScreen{15.0f, 15.0f};

// A box given in device pixels, as twips on a 15-twips-per-pixel screen.
RECT pixels(int32_t l, int32_t t, int32_t r, int32_t b) { return RECT{l * 15, t * 15, r * 15, b * 15}; }

// The expected square lists half its side, then left, top, right and bottom. In the 99 by 59 box
// the drawn square reaches 30 to each side of column 49, from 19 to 79, and the region's 30 to
// each side of column 50, from 20 to 80.
struct SquareCase {
    RECT box;
    OutlineUse use;
    CentredSquare square;
};

void PrintTo(const SquareCase& row, std::ostream* os)
{
    *os << "box " << row.box.Left << ", " << row.box.Top << ", " << row.box.Right << ", " << row.box.Bottom << (row.use == OutlineUse::Draw ? " drawn" : " as a region");
}

class CentredSquareTable : public ::testing::TestWithParam<SquareCase> {};

TEST_P(CentredSquareTable, MatchesTheWorkedBoxes)
{
    const CentredSquare s = centredSquare(shapeBox(GetParam().box, kScreen), GetParam().use);
    const CentredSquare& want = GetParam().square;
    EXPECT_EQ(s.half, want.half);
    // Compared as arrays, so that a failure shows all four edges together.
    EXPECT_EQ((std::array{s.SL, s.ST, s.SR, s.SB}), (std::array{want.SL, want.ST, want.SR, want.SB}));
}

// A wide box puts the region's square a pixel right of the drawn one; a tall or square box
// centres both alike, and a square box starts a row above the box.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CentredSquareTable,
    ::testing::Values(SquareCase{pixels(0, 0, 99, 59), OutlineUse::Draw, {30, 19, 0, 79, 59}},
                      SquareCase{pixels(0, 0, 99, 59), OutlineUse::Region, {30, 20, 0, 80, 59}},
                      SquareCase{pixels(0, 0, 59, 99), OutlineUse::Draw, {30, 0, 19, 59, 78}},
                      SquareCase{pixels(0, 0, 59, 99), OutlineUse::Region, {30, 0, 19, 59, 78}},
                      SquareCase{pixels(0, 0, 99, 99), OutlineUse::Draw, {50, 0, -1, 99, 98}},
                      SquareCase{pixels(0, 0, 99, 99), OutlineUse::Region, {50, 0, -1, 99, 98}}));

TEST(ShapeMeasures, StarOctagonHexagonAndCorners)
{
    const ShapeBox wide = shapeBox(pixels(0, 0, 99, 59), kScreen);
    const StarMeasures drawn = starMeasures(centredSquare(wide, OutlineUse::Draw));
    EXPECT_EQ((std::array{drawn.a, drawn.b, drawn.ax}), (std::array{21, 9, 48}));
    // The two squares lie one column apart, yet their ax values are 48 and 50, because halves
    // round to the even neighbour.
    EXPECT_EQ(starMeasures(centredSquare(wide, OutlineUse::Region)).ax, 50) << "49.5 goes to the even 50";
    // The cut is taken off each side: 19 + 20 = 39 and 79 - 20 = 59 are the ends of the octagon's
    // top edge in the figure table.
    EXPECT_EQ(octagonCut(centredSquare(wide, OutlineUse::Draw)), 20);
    EXPECT_EQ(hexagonMeasures(centredSquare(wide, OutlineUse::Draw)).cy, 28) << "in a wide box cy = T + r6";

    const HexagonMeasures tall = hexagonMeasures(centredSquare(shapeBox(pixels(0, 0, 59, 99), kScreen), OutlineUse::Draw));
    // The tall box's square starts at row 19, so cy is 19 + 28 = 47. The corners follow from it:
    // rows 47 - 26 = 21 and 47 + 26 = 73, columns 15 and 59 - 15 = 44. Hx is cast because the
    // array needs a single element type.
    EXPECT_EQ((std::array{int32_t(tall.Hx), tall.r6, tall.cy, tall.a6, tall.b6}), (std::array{59, 28, 47, 15, 26}));

    EXPECT_EQ(shapeOutline(pixels(0, 0, 99, 99), lumShapeRoundedRectangle, kScreen, OutlineUse::Draw).corner, 13);
    EXPECT_EQ(shapeOutline(pixels(0, 0, 99, 99), lumShapeRoundedSquare, kScreen, OutlineUse::Draw).corner, 13);
}

// Each figure is closed by repeating its first point, and the order counts as well as the
// positions. The star visits every second corner where the pentagon goes from neighbour to
// neighbour, though as regions both use the same five corners.
struct FigureCase {
    int32_t shape;
    RECT box;
    std::vector<Point> drawn;
    std::vector<Point> region;
};

void PrintTo(const FigureCase& row, std::ostream* os)
{
    *os << "shape " << row.shape << " in " << row.box.Left << ", " << row.box.Top << ", " << row.box.Right << ", " << row.box.Bottom;
}

class FigureTable : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureTable, DrawAndRegionPoints)
{
    const FigureCase& c = GetParam();
    // Drawn outlines may stop short of the region's: the triangle pointing right has its tip at
    // column 98 when drawn and at 99 as a region, and its lower corner on row 58 against 59.
    EXPECT_EQ(shapeOutline(c.box, c.shape, kScreen, OutlineUse::Draw).points, c.drawn);
    EXPECT_EQ(shapeOutline(c.box, c.shape, kScreen, OutlineUse::Region).points, c.region);
}

// The middles come from 49.5 and 29.5, both rounded to the even neighbour. The four plain
// triangles and the diamond use them, while the equilateral triangle takes its apex from the
// centred square, at 49 or 50.
const RECT kWide = pixels(0, 0, 99, 59); // mx 50, my 30

INSTANTIATE_TEST_SUITE_P(
    Shapes, FigureTable,
    ::testing::Values(
        FigureCase{lumShapeStar, pixels(0, 0, 99, 99),
                   {{49, -1}, {83, 97}, {0, 35}, {99, 35}, {16, 98}, {49, -1}},
                   {{49, -1}, {83, 98}, {0, 35}, {99, 35}, {16, 98}, {49, -1}}},
        FigureCase{lumShapePentagon, pixels(0, 0, 99, 99),
                   {{49, -1}, {0, 35}, {16, 97}, {83, 97}, {99, 35}, {49, -1}},
                   {{49, -1}, {0, 35}, {16, 98}, {83, 98}, {99, 35}, {49, -1}}},
        FigureCase{lumShapeOctagon, kWide,
                   {{39, 59}, {59, 59}, {79, 39}, {79, 19}, {59, 0}, {39, 0}, {19, 19}, {19, 39}, {39, 59}},
                   {{40, 59}, {60, 59}, {80, 39}, {80, 19}, {60, 0}, {40, 0}, {20, 19}, {20, 39}, {40, 59}}},
        FigureCase{lumShapeHexagon, pixels(0, 0, 59, 99),
                   {{0, 47}, {15, 21}, {44, 21}, {59, 47}, {44, 73}, {15, 73}, {0, 47}},
                   {{0, 47}, {15, 21}, {44, 21}, {59, 47}, {44, 73}, {15, 73}, {0, 47}}},
        FigureCase{lumShapeTriangleEquilateral, kWide,
                   {{19, 59}, {49, 0}, {79, 59}, {19, 59}},
                   {{20, 59}, {50, 0}, {80, 59}, {20, 59}}},
        FigureCase{lumShapeTriangleRight, kWide,
                   {{0, 0}, {98, 30}, {0, 58}, {0, 0}},
                   {{0, 0}, {99, 30}, {0, 59}, {0, 0}}},
        FigureCase{lumShapeTriangleLeft, kWide,
                   {{98, 59}, {98, 0}, {0, 30}, {98, 59}},
                   {{99, 59}, {99, 0}, {0, 30}, {99, 59}}},
        FigureCase{lumShapeTriangleUp, kWide,
                   {{0, 58}, {50, 0}, {99, 58}, {0, 58}},
                   {{0, 59}, {50, 0}, {99, 59}, {0, 59}}},
        FigureCase{lumShapeTriangleDown, kWide,
                   {{0, 0}, {99, 0}, {50, 58}, {0, 0}},
                   {{0, 0}, {99, 0}, {50, 59}, {0, 0}}},
        FigureCase{lumShapeDiamond, kWide,
                   {{50, 59}, {99, 30}, {50, 0}, {0, 30}, {50, 59}},
                   {{50, 59}, {99, 30}, {50, 0}, {0, 30}, {50, 59}}}));

TEST(ShapePrimitives, CentredSquareAndWholeBox)
{
    const ShapeOutline circle = shapeOutline(kWide, lumShapeCircle, kScreen, OutlineUse::Region);
    EXPECT_EQ(circle.kind, OutlineKind::Ellipse);
    // Circle and rectangle carry a box instead of points. The circle gets the region's centred
    // square, the rectangle the whole box.
    EXPECT_EQ(circle.box, (gdi::Rect{20, 0, 80, 59}));
    const ShapeOutline rect = shapeOutline(kWide, lumShapeRectangle, kScreen, OutlineUse::Draw);
    EXPECT_EQ(rect.kind, OutlineKind::Rectangle);
    EXPECT_EQ(rect.box, (gdi::Rect{0, 0, 99, 59}));
}

TEST(ShapeCodes, OutsideTheTableGiveNothing)
{
    // An unknown code is no error: the outline comes back with kind None, which leaves the caller
    // nothing to draw.
    for (int32_t code : {-1, 16, 1000})
        EXPECT_EQ(shapeOutline(kWide, code, kScreen, OutlineUse::Draw).kind, OutlineKind::None) << code;
}

TEST(ShapeErrors, OverflowAndZeroTwipsPerPixel)
{
    // 32766 pixels is the largest extent accepted. One more raises 6 in either direction, although
    // 32767 itself still fits 16 bits.
    EXPECT_EQ(errorOf([] { shapeOutline(pixels(0, 0, 32766, 10), lumShapeRectangle, kScreen, OutlineUse::Draw); }), 0);
    EXPECT_EQ(errorOf([] { shapeOutline(pixels(0, 0, 32767, 10), lumShapeRectangle, kScreen, OutlineUse::Draw); }), 6);
    EXPECT_EQ(errorOf([] { shapeOutline(pixels(0, 0, 10, 32767), lumShapeOval, kScreen, OutlineUse::Region); }), 6);
    // With zero twips per pixel the dividend decides: a left edge of 15 raises 11, division by
    // zero, while a left edge of 0 raises 6.
    EXPECT_EQ(errorOf([] { shapeOutline(pixels(1, 0, 9, 9), 0, lumTwipsPerPixelType{0, 15}, OutlineUse::Draw); }), 11);
    EXPECT_EQ(errorOf([] { shapeOutline(pixels(0, 0, 9, 9), 0, lumTwipsPerPixelType{0, 15}, OutlineUse::Draw); }), 6)
        << "0 / 0";
}

} // namespace
} // namespace lumpack
