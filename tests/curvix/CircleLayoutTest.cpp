#include <gtest/gtest.h>

#include "CircleLayout.h"
#include "runtime/RuntimeError.h"

namespace {

using curvix::CircleLetter;
using curvix::CircleTextInput;
using curvix::layoutCircleText;

CircleTextInput input(std::vector<int32_t> advances, bool lowerHalf, float radius = 50, int32_t height = 20)
{
    return {std::move(advances), 100, 50, radius, height, lowerHalf};
}

struct LetterCase {
    const char* name;
    CircleTextInput in;
    std::vector<CircleLetter> letters;
};

void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

class CircleLetters : public testing::TestWithParam<LetterCase> {};

TEST_P(CircleLetters, LandWhereTheLayoutPutsThem)
{
    EXPECT_EQ(layoutCircleText(GetParam().in).letters, GetParam().letters);
}

// One letter of width 20 on a radius of 50 with letters 20 high: the reduced radius is 30 and
// the letter is turned by N(20 / 60 * 1800 / 3.14159) = 191 tenths of a degree.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CircleLetters,
    testing::Values(LetterCase{"OneLetterUpperHalf", input({20}, false), {{84, 3, 191}}},
                    LetterCase{"OneLetterLowerHalfMirrorsTheTurn", input({20}, true), {{92, 74, 3409}}},
                    // The second of two equal letters starts exactly at the top: a full turn,
                    // never 0.
                    LetterCase{"LetterAtTheTopIsAFullTurn", input({20, 20}, false),
                               {{69, 11, 382}, {100, 0, 3600}}},
                    LetterCase{"LetterAtTheBottomIsAFullTurn", input({20, 20}, true),
                               {{85, 70, 3218}, {100, 75, 3600}}},
                    LetterCase{"EmptyText", input({}, false), {}}),
    [](const testing::TestParamInfo<LetterCase>& info) { return std::string(info.param.name); });

TEST(CircleLayout, TextIsCentredOnTheTopPoint)
{
    const curvix::CircleLayout layout = layoutCircleText(input({13, 7, 21}, false));
    EXPECT_FLOAT_EQ(layout.reducedRadius, 30.0f);
    EXPECT_NEAR(layout.startAngle + 41.0f / 30.0f / 2, -1.570795f, 1e-6);
}

TEST(CircleLayout, NegativeReducedRadiusFollowsTheSameFormulas)
{
    const curvix::CircleLayout layout = layoutCircleText(input({20}, false, 10, 20));
    EXPECT_FLOAT_EQ(layout.reducedRadius, -10.0f);
    ASSERT_EQ(layout.letters.size(), 1u);
}

// A letter height equal to the radius leaves nothing to divide by: the layout fails before
// it places any letter, never with positions at infinity.
TEST(CircleLayout, ZeroReducedRadiusRaisesBeforeAnyLetter)
{
    try {
        layoutCircleText(input({20, 20}, false, 20, 20));
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kDivisionByZero);
    }
    try {
        layoutCircleText(input({}, true, 20, 20));
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kOverflow) << "0 / 0";
    }
}

} // namespace
