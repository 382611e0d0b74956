#include "SheetGeometry.h"

#include "runtime/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

using qly::ButtonSize;
using qly::kSize125;
using qly::kSize225;
using qly::kSize300;

// --- the print dialog's slots ---

struct SlotCase {
    const char* name;
    ButtonSize size;
    int slot;
    float left, top, size_;
};

void PrintTo(const SlotCase& row, std::ostream* os)
{
    *os << row.name;
}

class SlotLayout : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotLayout, SitsWhereTheTableSays)
{
    const SlotCase& c = GetParam();
    const qly::SlotPlace place = qly::slotPlace(c.size, c.slot);
    EXPECT_FLOAT_EQ(place.Left, c.left);
    EXPECT_FLOAT_EQ(place.Top, c.top);
    EXPECT_FLOAT_EQ(place.Size, c.size_);
}

// Background at 120, 240 (5895 x 4215): at 1.25 inches gx = 573.75 (a Single) and gy = 605.
INSTANTIATE_TEST_SUITE_P(
    EverySize, SlotLayout,
    ::testing::Values(SlotCase{"s225_first", kSize225, 0, 240, 360, 1785}, SlotCase{"s225_third", kSize225, 2, 4080, 360, 1785},
                      SlotCase{"s225_fourth", kSize225, 3, 240, 2400, 1785},
                      SlotCase{"s225_last", kSize225, 5, 4080, 2400, 1785},
                      SlotCase{"s300_first", kSize300, 0, 840, 320, 1905}, SlotCase{"s300_second", kSize300, 1, 3360, 320, 1905},
                      SlotCase{"s300_last", kSize300, 3, 3360, 2340, 1905},
                      SlotCase{"s125_first", kSize125, 0, 693.75f, 845, 1200},
                      SlotCase{"s125_second", kSize125, 1, 2467.5f, 845, 1200},
                      SlotCase{"s125_third", kSize125, 2, 4241.25f, 845, 1200},
                      SlotCase{"s125_last", kSize125, 5, 4241.25f, 2650, 1200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlotLayout, ThreeInchesHasNoFifthSlot)
{
    EXPECT_EQ(qly::slotsOfSize(kSize300), 4);
    EXPECT_EQ(qly::slotsOfSize(kSize125), 6);
    EXPECT_THROW(qly::slotPlace(kSize300, 4), vb::Error);
    EXPECT_THROW(qly::sheetButton(kSize300, 5), vb::Error);
}

// --- the cut circle's device primitives at 2 twips per pixel (720 dpi), slot 0 ---

struct StrokeCase {
    const char* name;
    ButtonSize size;
    std::array<qly::Tick, 4> ticks;
    gdi::Rect clip;
    gdi::Rect ellipse;
};

void PrintTo(const StrokeCase& row, std::ostream* os)
{
    *os << row.name;
}

class CutCirclePrimitives : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(CutCirclePrimitives, RoundHalvesToEven)
{
    const StrokeCase& c = GetParam();
    const qly::SheetButton button = qly::sheetButton(c.size, 0);
    const qly::CutCircleStrokes strokes =
        qly::cutCircleStrokes(button.cutLeft, button.cutTop, button.cutSize, button.cutSize, button.tick, 2.0f, 2.0f);
    const char* sides[] = {"top", "right", "bottom", "left"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(strokes.ticks[i].from, c.ticks[i].from) << sides[i] << " start";
        EXPECT_EQ(strokes.ticks[i].to, c.ticks[i].to) << sides[i] << " end";
    }
    EXPECT_EQ(strokes.clip, c.clip);
    EXPECT_EQ(strokes.ellipse, c.ellipse);
}

// The 1.25 row holds the halves 297.5, 2757.5, 3092.5 and -37.5: rounding half up or away
// from zero gives 3093 or -37 instead.
INSTANTIATE_TEST_SUITE_P(
    SlotZero, CutCirclePrimitives,
    ::testing::Values(StrokeCase{"s125", kSize125,
                                 {{{{1360, 298}, {1360, 1111}},
                                   {{1945, 1695}, {2759, 1695}},
                                   {{1360, 3092}, {1360, 2281}},
                                   {{775, 1695}, {-37, 1695}}}},
                                 {774, 1109, 1947, 2282},
                                 {775, 1110, 1945, 2280}},
                      StrokeCase{"s225", kSize225,
                                 {{{{1350, 315}, {1350, 721}},
                                   {{2340, 1710}, {2746, 1710}},
                                   {{1350, 3105}, {1350, 2701}},
                                   {{360, 1710}, {-44, 1710}}}},
                                 {359, 719, 2342, 2702},
                                 {360, 720, 2340, 2700}},
                      StrokeCase{"s300", kSize300,
                                 {{{{1935, 0}, {1935, 181}},
                                   {{3150, 1395}, {3331, 1395}},
                                   {{1935, 2790}, {1935, 2611}},
                                   {{720, 1395}, {541, 1395}}}},
                                 {719, 179, 3152, 2612},
                                 {720, 180, 3150, 2610}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutCirclePrimitives, TicksBeyondSixteenBitsOverflow)
{
    // About 3,080 pixels per inch is where the right-most ticks of a 2.25-inch sheet leave
    // 16 bits; the conversion fails rather than wrap.
    const qly::SheetButton button = qly::sheetButton(kSize225, 2);
    try {
        qly::cutCircleStrokes(button.cutLeft, button.cutTop, button.cutSize, button.cutSize, button.tick, 0.4f, 0.4f);
        FAIL() << "no overflow";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 6);
    }
}

} // namespace
