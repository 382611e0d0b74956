/*
 * Pins down the arithmetic rules of the vb run-time: conversions to integers round halves to the
 * even neighbour, and a result that does not fit raises a vb::Error instead of wrapping. Rounding
 * is checked against a table and against the standard library. The error tests go through errorOf,
 * which turns a throw into its number so that success and failure compare alike. The last tests
 * check the texts and source an error carries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/VbNumber.h"

namespace {

struct RoundCase {
    double x;
    int32_t n;
};

void PrintTo(const RoundCase& row, std::ostream* os)
{
    *os << row.x;
}

class NearestTiesToEven : public ::testing::TestWithParam<RoundCase> {};

TEST_P(NearestTiesToEven, N)
{
    EXPECT_EQ(vb::N(GetParam().x), GetParam().n);
}

// Halves go to the even side, so 1.5 and 2.5 both give 2, and 450.5 gives 450. The lowest value is
// written as a subtraction because 2147483648 by itself does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Table, NearestTiesToEven,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{-0.5, 0}, RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{450.5, 450}, RoundCase{1050.5, 1050},
                                           RoundCase{99.93, 100}, RoundCase{2.4999, 2},
                                           RoundCase{2147483647.0, 2147483647},
                                           RoundCase{-2147483648.0, -2147483647 - 1}));

// The library-call-free rounding agrees with nearbyint everywhere: halves of both signs,
// values a hair off a half, around its 2^51 switch-over, huge and tiny values.
TEST(NearestEven, AgreesWithNearbyint)
{
    // 0.49999999999999994 is the largest double below a half: adding 0.5 and taking the floor
    // would wrongly give 1. 4503599627370495.5 lies just under 2^52, from where doubles have no
    // fractions left.
    std::vector<double> values{0.0, -0.0, 0.49999999999999994, -0.49999999999999994, 1e300, -1e300, 5e-324,
                               2251799813685247.5, -2251799813685247.5, 2251799813685248.5, 4503599627370495.5,
                               9007199254740993.0, std::numeric_limits<double>::infinity()};
    // Halving i gives whole numbers and exact halves from -50000 to 50000. The 1e-9 offset is far
    // wider than the spacing of doubles in that range, so it does move each value off its half.
    for (int i = -100000; i <= 100000; ++i) {
        values.push_back(i / 2.0);
        values.push_back(i / 2.0 + 1e-9);
        values.push_back(i / 2.0 - 1e-9);
        values.push_back(i / 15.0);
    }
    // nearbyint follows the current rounding mode, which is ties to even unless changed. NaN is
    // not among the values since it never equals itself, and 0.0 equals -0.0, so the sign of a
    // zero goes unchecked.
    for (const double x : values)
        EXPECT_EQ(vb::nearestEven(x), std::nearbyint(x)) << x;
}

// Gives 0 when f raises nothing, so 0 cannot stand for an error here. Exceptions of other types
// pass through and fail the test.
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
    // The range is judged after rounding: 32767.4 becomes 32767 and fits, while 32767.5 ties to
    // the even 32768 and does not.
    EXPECT_EQ(errorOf([] { vb::N16(32767.4); }), 0);
    EXPECT_EQ(errorOf([] { vb::N16(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { vb::N16(-32768.5); }), 0) << "-32768.5 ties to -32768";
    EXPECT_EQ(errorOf([] { vb::add16(32767, 1); }), 6);
    // Both factors fit 16 bits, but their product, 40000, is above 32767.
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
    // The quotient is cut towards zero: -3.5 gives -3, where a floor would give -4.
    EXPECT_EQ(vb::intDivide(-7, 2), -3);
    EXPECT_EQ(errorOf([] { vb::checkSubscript(5, 0, 4); }), 9);
}

TEST(Errors, StandardErrorKeepsItsSource)
{
    const vb::Error e = vb::Error::standard(6, "modFX");
    EXPECT_EQ(e.description(), "Overflow");
    EXPECT_EQ(e.source(), "modFX");
}

// Every number the program and its libraries raise, with the run-time's own text for it.
struct StandardText {
    int32_t number;
    const char* description;
};

void PrintTo(const StandardText& row, std::ostream* os)
{
    *os << row.number;
}

class StandardDescriptions : public ::testing::TestWithParam<StandardText> {};

TEST_P(StandardDescriptions, AreTheRunTimesOwn)
{
    // The text must be the same whether looked up by number or carried by an error built without a
    // source.
    EXPECT_EQ(vb::Error::standardDescription(GetParam().number), GetParam().description);
    EXPECT_EQ(vb::Error::standard(GetParam().number).description(), GetParam().description);
}

// Test names are made from the numbers, and GoogleTest wants them unique, so a number can have
// only one row.
INSTANTIATE_TEST_SUITE_P(
    Table, StandardDescriptions,
    ::testing::Values(StandardText{5, "Invalid procedure call or argument"}, StandardText{6, "Overflow"},
                      StandardText{7, "Out of memory"}, StandardText{9, "Subscript out of range"},
                      StandardText{11, "Division by zero"}, StandardText{13, "Type mismatch"},
                      StandardText{52, "Bad file name or number"}, StandardText{53, "File not found"},
                      StandardText{55, "File already open"}, StandardText{57, "Device I/O error"},
                      StandardText{58, "File already exists"}, StandardText{61, "Disk full"},
                      StandardText{62, "Input past end of file"}, StandardText{70, "Permission denied"},
                      StandardText{75, "Path/File access error"}, StandardText{76, "Path not found"},
                      StandardText{91, "Object variable or With block variable not set"},
                      StandardText{360, "Object already loaded"}, StandardText{424, "Object required"},
                      StandardText{429, "ActiveX component can't create object"},
                      StandardText{438, "Object doesn't support this property or method"},
                      StandardText{450, "Wrong number of arguments or invalid property assignment"},
                      StandardText{481, "Invalid picture"}, StandardText{482, "Printer error"},
                      StandardText{484, "Problem getting printer information from the system"},
                      StandardText{1000, "Application-defined or object-defined error"}),
    [](const auto& info) { return "Error" + std::to_string(info.param.number); });

} // namespace
