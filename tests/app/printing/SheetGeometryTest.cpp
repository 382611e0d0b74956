/*
 * Checks where slots sit in the print dialog and which device pixels the cut circle and its ticks
 * take on a sheet. The parameterised tests compare against rows of fixed numbers; for the circle,
 * sheetButton gives a slot's place in twips and cutCircleStrokes turns it into whole pixels. A
 * further test works the same pixels out again in whole-number arithmetic for the slots of the
 * three sizes, so a rounding slip outside the rows shows too. The last one covers coordinates too
 * large to convert.
 */
#include "SheetGeometry.h"

#include "runtime/RuntimeError.h"

#include <gtest/gtest.h>

namespace gdi {
// Sits in gdi beside the type so that GoogleTest finds it by argument-dependent lookup and a
// failed comparison shows coordinates.
static void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
static void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}
} // namespace gdi

namespace qly {
static void PrintTo(const Tick& t, std::ostream* os)
{
    gdi::PrintTo(t.from, os);
    *os << " to ";
    gdi::PrintTo(t.to, os);
}
} // namespace qly

namespace {

using qly::ButtonSize;
using qly::kSize125;
using qly::kSize225;
using qly::kSize300;

// --- the print dialog's slots ---

struct SlotCase {
    // Becomes the end of the test's name, so it must be unique within its instantiation and hold
    // just letters, digits and underscores.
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
    // With the gaps given below, the third column at 1.25 inches starts at 120 + 3 * 573.75 + 2 *
    // 1200 = 4241.25 and the second row at 240 + 2 * 605 + 1200 = 2650.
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
    // Slots count from 0, so with four of them index 4 is the first past the end.
    EXPECT_EQ(qly::slotsOfSize(kSize300), 4);
    EXPECT_EQ(qly::slotsOfSize(kSize125), 6);
    EXPECT_THROW(qly::slotPlace(kSize300, 4), vb::Error);
    EXPECT_THROW(qly::sheetButton(kSize300, 5), vb::Error);
}

// --- the cut circle's device primitives (slot 0 at 2 twips per pixel, 720 dpi, unless told) ---

struct StrokeCase {
    const char* name;
    ButtonSize size;
    // In the order top, right, bottom, left, which the test's loop relies on to name the failing
    // side.
    std::array<qly::Tick, 4> ticks;
    gdi::Rect clip;
    gdi::Rect ellipse;
    int slot = 0;
    // Rows that stop after the ellipse take this and slot 0; 1440 / 2 gives the 720 dpi.
    float twipsPerPixel = 2.0f;
};

void PrintTo(const StrokeCase& row, std::ostream* os)
{
    *os << row.name;
}

class CutCirclePrimitives : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(CutCirclePrimitives, RoundHalvesToEven)
{
    const StrokeCase& c = GetParam();
    const qly::SheetButton button = qly::sheetButton(c.size, c.slot);
    // At 2.25 inches slot 0 is cut at 720, 1440 with side 3960 and tick 810. At 2 twips per pixel
    // the top tick runs from (1440 - 810) / 2 = 315 to 720 + 1 = 721 and the left one from 360 to
    // 360 - 405 + 1 = -44. The clip is the ellipse's box grown by 1 at left and top and by 2 at
    // right and bottom.
    const qly::CutCircleStrokes strokes = qly::cutCircleStrokes(button.cutLeft, button.cutTop, button.cutSize,
                                                                button.cutSize, button.tick, c.twipsPerPixel,
                                                                c.twipsPerPixel);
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

// At 600 dpi the Single 2.4 is a little more than 2.4 twips per pixel: dividing by it turns
// the halves 3587.5 (the 3-inch side ticks' row), 4637.5, 2287.5 and -37.5 into a hair less.
INSTANTIATE_TEST_SUITE_P(
    SecondRowAt600Dpi, CutCirclePrimitives,
    ::testing::Values(StrokeCase{"s300",
                                 kSize300,
                                 {{{{1612, 2425}, {1612, 2576}},
                                   {{2625, 3588}, {2776, 3588}},
                                   {{1612, 4750}, {1612, 4601}},
                                   {{600, 3588}, {451, 3588}}}},
                                 {599, 2574, 2627, 4602},
                                 {600, 2575, 2625, 4600},
                                 2,
                                 2.4f},
                      StrokeCase{"s225",
                                 kSize225,
                                 {{{{1125, 2312}, {1125, 2651}},
                                   {{1950, 3475}, {2289, 3475}},
                                   {{1125, 4638}, {1125, 4301}},
                                   {{300, 3475}, {-37, 3475}}}},
                                 {299, 2649, 1952, 4302},
                                 {300, 2650, 1950, 4300},
                                 3,
                                 2.4f}),
    [](const auto& info) { return std::string(info.param.name); });

// scaled / 1440 rounded half to even, in whole numbers.
int32_t exactPixels(int64_t scaled)
{
    // Division cuts toward zero and leaves a negative rest for negative input, so the step below
    // moves whole down to the floor, with rest from 0 to 1439. For -37.5 pixels scaled is -54000:
    // -37 and -720 become -38 and 720.
    int64_t whole = scaled / 1440;
    int64_t rest = scaled % 1440;
    if (rest < 0) {
        whole -= 1;
        rest += 1440;
    }
    // A tie moves up only from an odd whole: 297 with rest 720 becomes 298, while -38 with rest
    // 720 stays.
    if (rest * 2 > 1440 || (rest * 2 == 1440 && whole % 2 != 0))
        whole += 1;
    return int32_t(whole);
}

// Every slot of every size at the four print qualities, against whole-number arithmetic.
TEST(CutCirclePrimitives, EverySlotAtPrintQualitiesRoundsExactly)
{
    for (const ButtonSize size : {kSize125, kSize225, kSize300}) {
        for (int slot = 0; slot < qly::slotsOfSize(size); ++slot) {
            const qly::SheetButton b = qly::sheetButton(size, slot);
            const auto left = int64_t(b.cutLeft);
            const auto top = int64_t(b.cutTop);
            const auto side = int64_t(b.cutSize);
            // Proves that the casts dropped no fraction. Together with the even side, which makes
            // the centre whole, this keeps the integer arithmetic exact.
            ASSERT_EQ(float(left), b.cutLeft);
            ASSERT_EQ(float(top), b.cutTop);
            ASSERT_EQ(side % 2, 0);
            const int64_t cx = left + side / 2;
            const int64_t cy = top + side / 2;
            for (const int64_t dpi : {150, 300, 600, 1200}) {
                SCOPED_TRACE(::testing::Message() << "size " << size << ", slot " << slot << ", " << dpi << " dpi");
                // A Single cannot hold 1440 / 600 = 2.4 exactly. The expected values use dpi
                // itself, so an error that comes in through tpp shows.
                const float tpp = float(1440.0 / double(dpi));
                const qly::CutCircleStrokes s =
                    qly::cutCircleStrokes(b.cutLeft, b.cutTop, b.cutSize, b.cutSize, b.tick, tpp, tpp);
                // twips * dpi / 1440 + pixels, rounded
                auto px = [&](int64_t twips, int64_t pixels = 0) { return exactPixels(twips * dpi + pixels * 1440); };
                // The ticks' + 1 is added after rounding, the clip's offsets below before it, and
                // on a half the two differ: 297.5 gives 298 + 1 = 299 the first way, but 298.5
                // rounds to 298 the second.
                const std::array<qly::Tick, 4> ticks{{{{px(cx), px(top - b.tick)}, {px(cx), px(top) + 1}},
                                                      {{px(left + side), px(cy)}, {px(left + side + b.tick) + 1, px(cy)}},
                                                      {{px(cx), px(top + side + b.tick)}, {px(cx), px(top + side) + 1}},
                                                      {{px(left), px(cy)}, {px(left - b.tick) + 1, px(cy)}}}};
                EXPECT_EQ(s.ticks, ticks);
                EXPECT_EQ(s.ellipse, (gdi::Rect{px(left), px(top), px(left + side), px(top + side)}));
                EXPECT_EQ(s.clip, (gdi::Rect{px(left, -1), px(top, -1), px(left + side, 2), px(top + side, 2)}));
            }
        }
    }
}

TEST(CutCirclePrimitives, TicksBeyondSixteenBitsOverflow)
{
    // About 3,080 pixels per inch is where the right-most ticks of a 2.25-inch sheet leave
    // 16 bits; the conversion fails rather than wrap.
    const qly::SheetButton button = qly::sheetButton(kSize225, 2);
    // Written out instead of using EXPECT_THROW so that the error number can be checked as well.
    // The 0.4 twips per pixel make 3600 dpi, past the limit named above.
    try {
        qly::cutCircleStrokes(button.cutLeft, button.cutTop, button.cutSize, button.cutSize, button.tick, 0.4f, 0.4f);
        FAIL() << "no overflow";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 6);
    }
}

} // namespace
