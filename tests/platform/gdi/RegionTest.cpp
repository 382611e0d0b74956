#include <gtest/gtest.h>

#include <functional>

#include "GdiTestSupport.h"
#include "gdi/Dc.h"
#include "gdi/Raster.h"
#include "gdi/WorkTally.h"

using namespace gdi;
using namespace gditest;

namespace {

// One shape given both ways: painted with a null pen (whose fill stops one pixel short on the
// right and bottom of a box) and made a region.
struct ShapeCase {
    const char* name;
    std::function<void(Dc&)> draw;
    std::function<Region()> region;
};

void PrintTo(const ShapeCase& row, std::ostream* os)
{
    *os << row.name;
}

const std::vector<Point> kPentagram{{50, 5}, {78, 90}, {5, 35}, {95, 35}, {22, 90}};
const std::vector<Point> kNotch{{10, 10}, {90, 12}, {60, 50}, {88, 88}, {12, 80}, {40, 45}};

std::vector<ShapeCase> shapeCases()
{
    return {
        {"Rectangle", [](Dc& dc) { dc.rectangle(7, 9, 61, 44); }, [] { return Region::rect(7, 9, 60, 43); }},
        {"RectangleReversed", [](Dc& dc) { dc.rectangle(61, 44, 7, 9); }, [] { return Region::rect(60, 43, 7, 9); }},
        {"Ellipse", [](Dc& dc) { dc.ellipse(3, 5, 90, 62); }, [] { return Region::ellipse(3, 5, 89, 61); }},
        {"SmallCircle", [](Dc& dc) { dc.ellipse(10, 10, 18, 18); }, [] { return Region::ellipse(10, 10, 17, 17); }},
        {"RoundRect", [](Dc& dc) { dc.roundRect(4, 6, 95, 70, 24, 16); },
         [] { return Region::roundRect(4, 6, 94, 69, 24, 16); }},
        {"PentagramWinding",
         [](Dc& dc) {
             dc.setPolyFillMode(PolyFillMode::Winding);
             dc.polygon(kPentagram);
         },
         [] { return Region::polygon(kPentagram, PolyFillMode::Winding); }},
        {"PentagramAlternate", [](Dc& dc) { dc.polygon(kPentagram); },
         [] { return Region::polygon(kPentagram, PolyFillMode::Alternate); }},
        {"NotchWinding",
         [](Dc& dc) {
             dc.setPolyFillMode(PolyFillMode::Winding);
             dc.polygon(kNotch);
         },
         [] { return Region::polygon(kNotch, PolyFillMode::Winding); }},
    };
}

class RegionEqualsFill : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RegionEqualsFill, SamePixels)
{
    QImage image = blankImage(100, 100);
    Dc dc(&image);
    dc.selectPen(Pen{PenStyle::Null, 1, kBlack});
    dc.selectBrush(Brush{BrushStyle::Solid, kRed});
    GetParam().draw(dc);
    const Region region = GetParam().region();
    ASSERT_FALSE(region.isEmpty());
    EXPECT_EQ(pixelsOf(image, kRed), region);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RegionEqualsFill, ::testing::ValuesIn(shapeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Region, RectExcludesRightAndBottomInEitherOrder)
{
    const Region r = Region::rect(10, 20, 13, 22);
    EXPECT_EQ(r, area({QRect(10, 20, 3, 2)}));
    EXPECT_EQ(Region::rect(13, 22, 10, 20), r);
    EXPECT_EQ(r.box(), (Rect{10, 20, 13, 22}));
    EXPECT_TRUE(Region::rect(5, 5, 5, 9).isEmpty());
}

TEST(Region, PentagramUnderWindingHoldsItsInnerPentagon)
{
    const Point centre{50, 50};
    EXPECT_TRUE(Region::polygon(kPentagram, PolyFillMode::Winding).contains(centre.x, centre.y));
    EXPECT_FALSE(Region::polygon(kPentagram, PolyFillMode::Alternate).contains(centre.x, centre.y));
    // A point of the star is in both.
    EXPECT_TRUE(Region::polygon(kPentagram, PolyFillMode::Alternate).contains(50, 15));
}

TEST(Region, EllipseIsSymmetricInItsBox)
{
    const Region e = Region::ellipse(0, 0, 21, 11);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 21; ++x) {
            EXPECT_EQ(e.contains(x, y), e.contains(20 - x, y)) << x << "," << y;
            EXPECT_EQ(e.contains(x, y), e.contains(x, 10 - y)) << x << "," << y;
        }
    }
    EXPECT_EQ(e.box(), (Rect{0, 0, 21, 11}));
}

TEST(Region, CombineModes)
{
    const Region a = Region::rect(0, 0, 4, 1);
    const Region b = Region::rect(2, 0, 6, 1);
    EXPECT_EQ(Region::combine(a, b, CombineMode::And), Region::rect(2, 0, 4, 1));
    EXPECT_EQ(Region::combine(a, b, CombineMode::Or), Region::rect(0, 0, 6, 1));
    EXPECT_EQ(Region::combine(a, b, CombineMode::Diff), Region::rect(0, 0, 2, 1));
    EXPECT_EQ(Region::combine(a, b, CombineMode::Xor),
              Region::combine(Region::rect(0, 0, 2, 1), Region::rect(4, 0, 6, 1), CombineMode::Or));
    EXPECT_EQ(Region::combine(a, b, CombineMode::Copy), a);
}

} // namespace

namespace {

// A looping outline of many curves, its left side upright at x = left.
QPainterPath loops(double left, int turns)
{
    QPainterPath path(QPointF(left, 10));
    for (int i = 0; i < turns; ++i) {
        const double y = 10 + 3 * i;
        path.cubicTo(QPointF(left + 40, y - 9), QPointF(left + 70, y + 14), QPointF(left + 30 + i, y + 3));
    }
    path.lineTo(left, 10 + 3 * turns);
    path.closeSubpath();
    return path;
}

} // namespace

// Outlines scanned again come from memory; every answer is the one a fresh scan gives, for
// more outlines than are remembered, both fill rules, and outlines only a hair apart.
TEST(Region, RepeatedOutlinesGiveTheFreshScan)
{
    std::vector<QPainterPath> paths;
    for (int k = 0; k < 9; ++k)
        paths.push_back(loops(10.5 + k, 25 + k));
    paths.push_back(loops(10.5 + 1e-9, 25)); // the first one's left column no longer inside
    for (int round = 0; round < 3; ++round) {
        for (const QPainterPath& path : paths) {
            for (PolyFillMode mode : {PolyFillMode::Alternate, PolyFillMode::Winding}) {
                const QRegion fresh = raster::scanPolygons(raster::flatten(path), mode == PolyFillMode::Winding);
                EXPECT_EQ(rasterise(path, mode), fresh) << round;
            }
        }
    }
    EXPECT_NE(rasterise(paths.front(), PolyFillMode::Winding), rasterise(paths.back(), PolyFillMode::Winding));
    EXPECT_NE(rasterise(paths.front(), PolyFillMode::Winding), rasterise(paths.front(), PolyFillMode::Alternate));
}

// Telling an outline from those remembered reads no element of it unless one of them looks
// alike (as many elements, the same first, middle and last); only a hit, or a near miss, reads
// it whole, and outlines too long to be remembered are never read for it.
TEST(Region, OutlinesAreToldApartWithoutReadingThemWhole)
{
    const auto keyed = [] { return work::tally().keyed; };
    const auto fresh = [](const QPainterPath& path) { return raster::scanPolygons(raster::flatten(path), true); };
    const QPainterPath once = loops(200.5, 40);
    uint64_t before = keyed();
    for (int turns = 41; turns < 60; ++turns)
        EXPECT_EQ(rasterise(loops(10.5, turns), PolyFillMode::Winding), fresh(loops(10.5, turns)));
    EXPECT_EQ(rasterise(once, PolyFillMode::Winding), fresh(once));
    EXPECT_EQ(keyed(), before);

    const int n = once.elementCount();
    before = keyed();
    EXPECT_EQ(rasterise(once, PolyFillMode::Winding), fresh(once));
    EXPECT_LE(keyed() - before, 3u * uint64_t(n));

    QPainterPath alike = once; // the same but for its fourth element, which moves five pixels
    alike.setElementPositionAt(3, once.elementAt(3).x + 5, once.elementAt(3).y);
    ASSERT_NE(fresh(alike), fresh(once));
    EXPECT_EQ(rasterise(alike, PolyFillMode::Winding), fresh(alike));
    EXPECT_EQ(rasterise(alike, PolyFillMode::Winding), fresh(alike));

    QPainterPath huge; // a row of 14,000 small squares, a few of them where the pixels show
    for (int i = 0; i < 14000; ++i)
        huge.addRect(QRectF(0.5 + 7 * i, 20.5, 5, 5));
    const QRect shown(0, 0, 100, 100);
    before = keyed();
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(rasterise(huge, PolyFillMode::Winding, shown), raster::scanPolygons(raster::flatten(huge), true, shown));
    EXPECT_EQ(keyed(), before);
}

namespace {

// Narrow slanted quadrilaterals, all turning the same way, overlapping each other many deep,
// as the letters of a long text squeezed into a small box lie: every row crosses hundreds of
// edges over a hundred-odd pixels. Some corners sit exactly on pixel centres.
std::vector<QPolygonF> squeezedLetters()
{
    std::vector<QPolygonF> letters;
    for (int i = 0; i < 240; ++i) {
        const double left = 3 + (i * 37 % 113) + (i % 4) * 0.25;
        const double width = 0.5 + (i % 7) * 0.75;
        const double lean = (i % 5 - 2) * 3.5;
        const double top = 2 + i % 9, bottom = 70 - i % 11 + 0.5;
        letters.push_back(QPolygonF{QPointF(left + lean, top), QPointF(left + lean + width, top),
                                    QPointF(left + width, bottom), QPointF(left, bottom)});
    }
    return letters;
}

struct DenseScanCase {
    const char* name;
    bool winding;
    std::optional<QRect> within;
};

void PrintTo(const DenseScanCase& row, std::ostream* os)
{
    *os << row.name;
}

class DenseScan : public ::testing::TestWithParam<DenseScanCase> {};

// Each letter alone crosses a row twice; together they give the pixels of the letters taken
// one by one: under the odd-even rule those covered an odd number of times, under winding
// (all turning the same way) those covered at all.
TEST_P(DenseScan, GivesThePixelsOfTheLettersOneByOne)
{
    const DenseScanCase& c = GetParam();
    const std::vector<QPolygonF> letters = squeezedLetters();
    QRegion expected;
    for (const QPolygonF& letter : letters) {
        const QRegion one = raster::scanPolygons({letter}, c.winding, c.within);
        expected = c.winding ? expected.united(one) : expected.xored(one);
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(raster::scanPolygons(letters, c.winding, c.within), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DenseScan,
    ::testing::Values(DenseScanCase{"OddEven", false, std::nullopt}, DenseScanCase{"Winding", true, std::nullopt},
                      // Crossings left and right of the area still count for its pixels.
                      DenseScanCase{"OddEvenInPart", false, QRect(40, 10, 37, 50)},
                      DenseScanCase{"WindingInPart", true, QRect(40, 10, 37, 50)},
                      // An area wider than the letters, and one from left of them all into them.
                      DenseScanCase{"OddEvenInWideArea", false, QRect(-500, -5, 1200, 100)},
                      DenseScanCase{"WindingFromTheLeft", true, QRect(-60, 0, 100, 80)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
