/*
 * Checks the guide curves against numbers worked out by hand. The table compares buildGuides entry
 * by entry, and further tests take its curved shapes, its shapes without guides and the narrowest
 * box. The rest covers the steps on their own: the box sizes for screen and paper, the filling of
 * columns from a polyline, and the flattening of a Bezier curve. Failures are expected as
 * vb::Error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CurvixLibrary.h"
#include "GuideCurves.h"

namespace {

using curvix::buildGuides;
using curvix::GuideBox;
using curvix::Guides;
using curvix::PathPoint;

struct Expected {
    size_t index;
    PathPoint point;
};

// A guide's entry count is checked in full, but top and bottom list only the entries worth
// comparing and may be empty. A guide across the full width has c + 1 entries, so c = 10 gives 11.
struct GuideCase {
    const char* name;
    int32_t shape;
    int16_t c;
    int16_t H;
    size_t topCount;
    size_t bottomCount;
    std::vector<Expected> top;
    std::vector<Expected> bottom;
};

// Makes gtest print the case name in its messages instead of the raw bytes of the struct.
void PrintTo(const GuideCase& c, std::ostream* os) { *os << c.name; }

class GuideExamples : public testing::TestWithParam<GuideCase> {};

TEST_P(GuideExamples, MatchTheWorkedExample)
{
    const GuideCase& k = GetParam();
    const std::optional<Guides> g = buildGuides(k.shape, {k.c, k.H});
    ASSERT_TRUE(g);
    // The counts are asserted before the entries, since at() would throw on a guide that came out
    // too short.
    ASSERT_EQ(g->top.size(), k.topCount);
    ASSERT_EQ(g->bottom.size(), k.bottomCount);
    for (const Expected& e : k.top)
        EXPECT_EQ(g->top.at(e.index), e.point) << "top entry " << e.index;
    for (const Expected& e : k.bottom)
        EXPECT_EQ(g->bottom.at(e.index), e.point) << "bottom entry " << e.index;
}

// The tapered rows show the rounding, half to even. PennantRight falls by 38 rows over 10 columns,
// so columns 1 to 3 give 3.8, 7.6 and 11.4, hence 4, 8 and 11. In PennantUpOddM the columns match
// 52 - 10.5 + i: 41.5 and 42.5 both become 42, 43.5 and 44.5 both become 44, which is why they
// come in pairs.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GuideExamples,
    testing::Values(
        GuideCase{"RegularOneColumn", 1, 0, 40, 1, 1, {{0, {0, 0}}}, {{0, {0, 40}}}},
        // m = 12 (12.5 to even), mid = 50.
        GuideCase{"PennantRight", 2, 10, 100, 11, 11,
                  {{0, {0, 0}}, {1, {1, 4}}, {2, {2, 8}}, {3, {3, 11}}, {10, {10, 38}}},
                  {{0, {0, 100}}, {1, {1, 96}}, {2, {2, 92}}, {10, {10, 62}}}},
        GuideCase{"PennantLeftMirrors", 3, 10, 100, 11, 11,
                  {{0, {0, 38}}, {7, {7, 11}}, {10, {10, 0}}},
                  {{0, {0, 62}}, {10, {10, 100}}}},
        GuideCase{"PennantUpEven", 4, 100, 50, 21, 101, {{0, {40, 0}}, {20, {60, 0}}}, {{100, {100, 50}}}},
        // g = 50 (50.5 to even).
        GuideCase{"PennantUpOdd", 4, 101, 50, 22, 102, {{0, {40, 0}}, {21, {61, 0}}}, {}},
        // g = 52, m = 21: odd m pairs the columns up.
        GuideCase{"PennantUpOddM", 4, 103, 50, 21, 104,
                  {{0, {42, 0}}, {1, {42, 0}}, {2, {44, 0}}, {3, {44, 0}}, {18, {60, 0}}, {19, {60, 0}}, {20, {62, 0}}},
                  {}},
        GuideCase{"PennantDownOddM", 5, 103, 50, 104, 22, {{103, {103, 0}}},
                  {{0, {42, 50}}, {1, {42, 50}}, {2, {44, 50}}, {20, {62, 50}}, {21, {62, 50}}}},
        GuideCase{"FlagRight", 6, 10, 100, 11, 11, {{0, {0, 0}}, {10, {10, 25}}}, {{10, {10, 75}}}},
        // e = 16 (16.5 to even), k = -9: the ends sit on row 16.
        GuideCase{"ConvexUp", 10, 200, 50, 201, 201, {{0, {0, 16}}, {200, {200, 16}}}, {{100, {100, 50}}}},
        // Top e = 50 (49.5 to even), k = 0; bottom e = 150, k = 100.
        GuideCase{"ArchUp", 13, 200, 150, 201, 201, {{0, {0, 50}}, {200, {200, 50}}},
                  {{0, {0, 150}}, {200, {200, 150}}}},
        // The sagging bottom guide stops one column short.
        GuideCase{"ArchDown", 12, 200, 90, 201, 200, {{0, {0, 0}}, {200, {200, 0}}}, {{0, {0, 60}}}}),
    [](const testing::TestParamInfo<GuideCase>& info) { return std::string(info.param.name); });

TEST(GuideCurves, CurvedGuidesFillEveryColumnAndPassNearTheirMiddleRow)
{
    struct Curve {
        int32_t shape;
        bool top;
        double middleRow;
    };
    // The middle of a curve lies at (e + 3k) / 4.
    const GuideBox box{200, 100};
    // At its midpoint a cubic weighs its points 1, 3, 3 and 1 eighths; with both ends on e and
    // both controls on k that is (2e + 6k) / 8. Shape 10 gives (33 - 51) / 4 = -4.5, a row above
    // the box.
    for (const Curve& k : {Curve{10, true, (33 + 3 * -17) / 4.0}, Curve{11, true, 150 / 4.0},
                           Curve{13, false, (100 + 3 * 67) / 4.0}, Curve{12, false, (67 + 3 * 100) / 4.0}}) {
        const std::optional<Guides> g = buildGuides(k.shape, box);
        ASSERT_TRUE(g);
        const std::vector<PathPoint>& guide = k.top ? g->top : g->bottom;
        for (size_t i = 0; i < guide.size(); ++i)
            ASSERT_EQ(guide[i].x, int32_t(i)) << "shape " << k.shape << " column " << i;
        // Column 100 is the middle of a box with c = 200; the tolerance of one row absorbs
        // rounding and flattening.
        EXPECT_NEAR(guide[100].y, k.middleRow, 1.0) << "shape " << k.shape;
    }
}

TEST(GuideCurves, ShapesWithoutGuidesAndUnknownShapes)
{
    EXPECT_FALSE(buildGuides(0, {100, 50}));
    EXPECT_FALSE(buildGuides(20, {100, 50}));
    // These shapes return a result whose guides are both empty, unlike 0 and 20, which return
    // none. Callers have to tell the two apart.
    for (int32_t shape : {16, 17, 18, 19}) {
        const std::optional<Guides> g = buildGuides(shape, {100, 50});
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->top.empty() && g->bottom.empty());
    }
}

// A box one pixel wide divides by its last column in the tapered shapes and leaves the short
// bottom guide of the arches without an entry; every guide must still hold a point.
TEST(GuideCurves, OneColumnBoxGivesEveryGuideAPoint)
{
    for (int32_t shape = 1; shape <= 15; ++shape) {
        std::optional<Guides> g;
        ASSERT_NO_THROW(g = buildGuides(shape, {0, 30})) << "shape " << shape;
        ASSERT_TRUE(g);
        EXPECT_FALSE(g->top.empty()) << "shape " << shape;
        EXPECT_FALSE(g->bottom.empty()) << "shape " << shape;
    }
    const std::optional<Guides> pennant = buildGuides(2, {0, 30});
    EXPECT_EQ(pennant->top[0], (PathPoint{0, 0}));
    EXPECT_EQ(pennant->bottom[0], (PathPoint{0, 30}));
}

TEST(GuideCurves, BoxOnScreenAndOnPaper)
{
    // On screen one is taken off the pixel count: 2880 / 15 - 1 = 191 and 1500 / 15 - 1 = 99. On
    // paper it is not: 2880 / 2.4 = 1200, or 600 at a scale of one half.
    EXPECT_EQ(curvix::screenGuideBox(2880, 1500, 15, 15).c, 191);
    EXPECT_EQ(curvix::screenGuideBox(2880, 1500, 15, 15).H, 99);
    EXPECT_EQ(curvix::printerGuideBox(2880, 1500, 2.4, 2.4, 1, 1).c, 1200);
    EXPECT_EQ(curvix::printerGuideBox(2880, 1500, 2.4, 2.4, 0.5f, 1).c, 600);
    // An empty box is clamped to one column and one row.
    EXPECT_EQ(curvix::screenGuideBox(0, 0, 15, 15).c, 0);
    EXPECT_EQ(curvix::screenGuideBox(0, 0, 15, 15).H, 0);
    // A box too wide for the 16-bit columns overflows.
    try {
        // 288000 / 2.4 is 120000, far above the 16-bit limit of 32767.
        curvix::printerGuideBox(2880 * 100, 1500, 2.4, 2.4, 1, 1);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kOverflow);
    }
}

// The error record outlives a call, so it is cleared on both sides of each test to keep a recorded
// failure from reaching the next one.
class CurvedPathPoints : public testing::Test {
protected:
    void SetUp() override { curvix::errorRecord().clear(); }
    void TearDown() override { curvix::errorRecord().clear(); }
};

TEST_F(CurvedPathPoints, SharedColumnKeepsTheLaterSegmentAndVerticalStepsWriteTheirStart)
{
    std::vector<PathPoint> guide(5);
    // The first segment puts row 4 in column 2, the vertical one writes its start, row 4 again,
    // and the last one overwrites it with its own start, row 10.
    curvix::CalculateCurvedPathPoints(guide, {{0, 0}, {2, 4}, {2, 10}, {4, 10}});
    EXPECT_EQ(guide, (std::vector<PathPoint>{{0, 0}, {1, 2}, {2, 10}, {3, 10}, {4, 10}}));

    std::vector<PathPoint> endsVertical(3);
    curvix::CalculateCurvedPathPoints(endsVertical, {{0, 0}, {2, 4}, {2, 10}});
    // With no later segment to overwrite it, column 2 keeps the start of the vertical step, not
    // its end on row 10.
    EXPECT_EQ(endsVertical[2], (PathPoint{2, 4}));
}

TEST_F(CurvedPathPoints, ColumnsOutsideTheGuideAreSkipped)
{
    std::vector<PathPoint> guide(2);
    // Columns -3 to -1 and 2 to 6 have no entry in a guide of two and must not be written.
    curvix::CalculateCurvedPathPoints(guide, {{-3, 0}, {0, 6}, {6, 6}});
    EXPECT_EQ(guide, (std::vector<PathPoint>{{0, 6}, {1, 6}}));
    // A vertical step has no width to divide by; its slope counts as 0.
    EXPECT_DOUBLE_EQ(curvix::dCalcSlope(3, 1, 3, 9), 0.0);
}

TEST_F(CurvedPathPoints, ColumnCounterReachingItsLimitOverflowsAndIsRecorded)
{
    std::vector<PathPoint> guide(1);
    // The segment ends on the largest 16-bit value, so stepping past it overflows. Its columns all
    // lie outside the one-entry guide.
    EXPECT_THROW(curvix::CalculateCurvedPathPoints(guide, {{32760, 0}, {32767, 0}}), vb::Error);
    EXPECT_EQ(curvix::errorRecord().LastErrFunction, "CalculateCurvedPathPoints");
}

TEST(FlattenBezier, StartsAndEndsOnTheEndPointsAndNeverTurnsLeft)
{
    // These are the points of the ConvexUp case: ends on row 16, controls on row -9.
    const std::vector<PathPoint> line = curvix::flattenBezier({0, 16}, {50, -9}, {150, -9}, {200, 16});
    ASSERT_GE(line.size(), 3u);
    EXPECT_EQ(line.front(), (PathPoint{0, 16}));
    EXPECT_EQ(line.back(), (PathPoint{200, 16}));
    for (size_t i = 1; i < line.size(); ++i)
        EXPECT_GE(line[i].x, line[i - 1].x);
    // A point curve still has one segment, so its one column is written.
    EXPECT_EQ(curvix::flattenBezier({0, 5}, {0, 5}, {0, 5}, {0, 5}).size(), 2u);
}

} // namespace
