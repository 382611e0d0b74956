#include <gtest/gtest.h>

#include "runtime/VbNumber.h"

namespace {

struct RoundCase {
    double x;
    int32_t n;
};

class NearestTiesToEven : public ::testing::TestWithParam<RoundCase> {};

TEST_P(NearestTiesToEven, N)
{
    EXPECT_EQ(vb::N(GetParam().x), GetParam().n);
}

INSTANTIATE_TEST_SUITE_P(Table, NearestTiesToEven,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{-0.5, 0}, RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{450.5, 450}, RoundCase{1050.5, 1050},
                                           RoundCase{99.93, 100}, RoundCase{2.4999, 2},
                                           RoundCase{2147483647.0, 2147483647},
                                           RoundCase{-2147483648.0, -2147483647 - 1}));

int errorOf(auto&& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(Overflow, OutOfRangeConversionsAndArithmeticRaiseSix)
{
    EXPECT_EQ(errorOf([] { vb::N(2147483646.5); }), 0) << "ties to the even 2147483646";
    EXPECT_EQ(errorOf([] { vb::N(2147483647.5); }), 6) << "ties to the even 2147483648";
    EXPECT_EQ(errorOf([] { vb::N(2147483648.0); }), 6);
    EXPECT_EQ(errorOf([] { vb::N(std::nan("")); }), 6);
    EXPECT_EQ(errorOf([] { vb::N16(32767.4); }), 0);
    EXPECT_EQ(errorOf([] { vb::N16(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { vb::N16(-32768.5); }), 0) << "-32768.5 ties to -32768";
    EXPECT_EQ(errorOf([] { vb::add16(32767, 1); }), 6);
    EXPECT_EQ(errorOf([] { vb::mul16(200, 200); }), 6);
    EXPECT_EQ(errorOf([] { vb::add32(2147483647, 1); }), 6);
    EXPECT_EQ(errorOf([] { vb::sub32(-2147483647 - 1, 1); }), 6);
    EXPECT_EQ(vb::N16(-32768.5), -32768);
}

TEST(Division, ByZeroRaisesElevenAndZeroByZeroSix)
{
    EXPECT_EQ(errorOf([] { vb::divide(1.0, 0.0); }), 11);
    EXPECT_EQ(errorOf([] { vb::divide(0.0, 0.0); }), 6);
    EXPECT_EQ(errorOf([] { vb::intDivide(5, 0); }), 11);
    EXPECT_EQ(vb::intDivide(-7, 2), -3);
    EXPECT_EQ(errorOf([] { vb::checkSubscript(5, 0, 4); }), 9);
}

TEST(Errors, StandardDescriptions)
{
    const vb::Error e = vb::Error::standard(6, "modFX");
    EXPECT_EQ(e.description(), "Overflow");
    EXPECT_EQ(e.source(), "modFX");
    EXPECT_EQ(vb::Error::standard(11).description(), "Division by zero");
    EXPECT_EQ(vb::Error::standard(9).description(), "Subscript out of range");
}

} // namespace
