#include <gtest/gtest.h>

#include "CurvixLibrary.h"
#include "EnvelopeWarp.h"

namespace {

using curvix::Outline;
using curvix::PathPoint;
using curvix::TextExtent;

// A top guide of nine entries on row 0 and a bottom guide of five on row 20; both span the
// columns 0 to 8, so a point's x tells which entry it took.
std::vector<PathPoint> topGuide()
{
    std::vector<PathPoint> g;
    for (int32_t i = 0; i <= 8; ++i)
        g.push_back({i, 0});
    return g;
}

std::vector<PathPoint> bottomGuide()
{
    std::vector<PathPoint> g;
    for (int32_t j = 0; j <= 4; ++j)
        g.push_back({2 * j, 20});
    return g;
}

struct MappingCase {
    const char* name;
    PathPoint in;
    PathPoint out;
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class WarpMapping : public testing::TestWithParam<MappingCase> {};

// The extent is 16 x 8, so the shares across are multiples of 1/16: the halves are exact.
TEST_P(WarpMapping, MapsByIndexBetweenTheGuides)
{
    std::vector<PathPoint> points{GetParam().in};
    curvix::warpOutline(points, {16, 8}, topGuide(), bottomGuide());
    EXPECT_EQ(points[0], GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Points, WarpMapping,
    testing::Values(MappingCase{"OriginTakesFirstTopEntry", {0, 0}, {0, 0}},
                    MappingCase{"FarCornerTakesLastBottomEntry", {16, 8}, {8, 20}},
                    // 5/16 of 8 is 2.5: entry 2, not 3.
                    MappingCase{"HalfIndexRoundsDownToEven", {5, 0}, {2, 0}},
                    // 7/16 of 8 is 3.5: entry 4; of 4 it is 1.75: bottom entry 2.
                    MappingCase{"HalfIndexRoundsUpToEven", {7, 8}, {4, 20}},
                    MappingCase{"MiddleRowBlendsTheGuides", {16, 4}, {8, 10}},
                    MappingCase{"AboveTheCellLandsAboveTheTopGuide", {0, -8}, {0, -20}},
                    MappingCase{"LeftOfTheOriginTakesTheFirstEntries", {-5, 4}, {0, 10}}),
    [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST(WarpMapping, ShortGuideStillSpansTheWholeText)
{
    // A pennant's narrowed guide: three entries at columns 40 to 42 against a full one.
    std::vector<PathPoint> narrow{{40, 0}, {41, 0}, {42, 0}};
    std::vector<PathPoint> full;
    for (int32_t j = 0; j <= 100; ++j)
        full.push_back({j, 50});
    std::vector<PathPoint> points{{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    curvix::warpOutline(points, {10, 10}, narrow, full);
    EXPECT_EQ(points, (std::vector<PathPoint>{{40, 0}, {42, 0}, {0, 50}, {100, 50}}));
}

TEST(WarpMapping, EmptyGuidesLeaveTheOutlineAsItIs)
{
    std::vector<PathPoint> points{{3, 4}, {9, 1}};
    curvix::warpOutline(points, {10, 10}, {}, {});
    EXPECT_EQ(points, (std::vector<PathPoint>{{3, 4}, {9, 1}}));
}

TEST(RealTextExtents, OnlyGrowToTheFarthestPoint)
{
    EXPECT_EQ(curvix::GetRealTextExtents({{3, 4}, {20, -2}, {-7, 12}}, {10, 10}), (TextExtent{20, 12}));
    EXPECT_EQ(curvix::GetRealTextExtents({{-3, -4}}, {10, 10}), (TextExtent{10, 10}));
    EXPECT_EQ(curvix::GetRealTextExtents({}, {0, 0}), (TextExtent{0, 0}));
}

struct OffsetCase {
    int32_t dx;
    int32_t dy;
    PathPoint out;
};

void PrintTo(const OffsetCase& row, std::ostream* os)
{
    *os << "offset (" << row.dx << ", " << row.dy << ")";
}

class OutlineOffsets : public testing::TestWithParam<OffsetCase> {};

// Both offsets apply whenever either is non-zero, so a box left of or above the device's
// origin keeps its place instead of jumping to the origin.
TEST_P(OutlineOffsets, MoveByBothOffsets)
{
    std::vector<PathPoint> points{{10, 10}};
    curvix::offsetOutline(points, GetParam().dx, GetParam().dy);
    EXPECT_EQ(points[0], GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Offsets, OutlineOffsets,
                         testing::Values(OffsetCase{0, 0, {10, 10}}, OffsetCase{-5, 0, {5, 10}},
                                         OffsetCase{-5, 3, {5, 13}}, OffsetCase{-5, -3, {5, 7}},
                                         OffsetCase{4, 7, {14, 17}}));

TEST(OutlineOffsets, OverflowRaisesSix)
{
    std::vector<PathPoint> points{{INT32_MAX, 0}};
    try {
        curvix::offsetOutline(points, 1, 0);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kOverflow);
    }
}

using gdi::PT_BEZIERTO;
using gdi::PT_CLOSEFIGURE;
using gdi::PT_LINETO;
using gdi::PT_MOVETO;

std::vector<uint8_t> typesOf(const std::vector<gdi::PathPoint>& path)
{
    std::vector<uint8_t> t;
    for (const gdi::PathPoint& p : path)
        t.push_back(p.type);
    return t;
}

TEST(DrawablePath, ClosesEveryFigureThatCarriesTheBitAndTheLastOne)
{
    Outline o;
    o.points = {{0, 0}, {5, 0}, {5, 5}, {0, 0}, {10, 0}, {11, 1}, {12, 2}, {13, 0}, {20, 0}, {21, 0}, {22, 0}};
    o.types = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
               PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE,
               PT_MOVETO, 0x10, PT_LINETO};
    const std::vector<gdi::PathPoint> path = curvix::drawablePath(o);
    // The unknown type is dropped; the last figure is closed although its point lacks the bit.
    EXPECT_EQ(typesOf(path), (std::vector<uint8_t>{PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
                                                    PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO,
                                                    PT_BEZIERTO | PT_CLOSEFIGURE, PT_MOVETO,
                                                    PT_LINETO | PT_CLOSEFIGURE}));
    EXPECT_EQ(path[9].point, (gdi::Point{22, 0}));
}

TEST(DrawablePath, BezierCutShortByTheEndRaisesNine)
{
    Outline o;
    o.points = {{0, 0}, {1, 1}, {2, 2}};
    o.types = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO};
    try {
        curvix::drawablePath(o);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kSubscriptOutOfRange);
    }
    EXPECT_TRUE(curvix::drawablePath({}).empty());
}

} // namespace
