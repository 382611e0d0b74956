/*
 * Checks text wrapping and the line figures of the translucency screen as plain values, without a
 * font or a device context. WrapText takes its measuring function as an argument, so
 * tenPerCharacter makes each width easy to work out by hand. The screen figures are compared by
 * coordinates and their failures by error number.
 */
#include <gtest/gtest.h>

#include <QList>

#include "drawing/ScreenFigures.h"
#include "drawing/TextWrap.h"
#include "ErrorOf.h"
#include "runtime/RuntimeError.h"

namespace lumpack {
namespace {

using testsupport::errorOf;

// Ten units per character, counting a surrogate pair as one.
int tenPerCharacter(const QString& s) { return int(s.toUcs4().size()) * 10; }

struct WrapCase {
    const char* name;
    QString text;
    int32_t width;
    QString wrapped;
};

void PrintTo(const WrapCase& row, std::ostream* os)
{
    *os << row.name;
}

class WrapTable : public ::testing::TestWithParam<WrapCase> {};

// A line must measure less than the width. At 21, AB measures 20 and stays, but ABC would be 30,
// so C moves down; at 30, ABC is exactly as wide and still breaks. With the text's own break
// counted, A, CR, LF and B make 40 of 45, and C would make 50.
TEST_P(WrapTable, BreaksWhereTheLineNoLongerFitsStrictly)
{
    EXPECT_EQ(WrapText(GetParam().text, GetParam().width, tenPerCharacter), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTable,
    ::testing::Values(WrapCase{"JustWideEnoughForTwo", "ABC", 21, "AB\r\nC"},
                      WrapCase{"ExactWidthDoesNotFit", "ABC", 30, "AB\r\nC"},
                      WrapCase{"Fits", "ABC", 31, "ABC"},
                      WrapCase{"NarrowerThanAnyCharacter", "ABC", 5, "\r\nA\r\nB\r\nC"},
                      WrapCase{"Empty", "", 5, ""},
                      // The measured line grows across the text's own break.
                      WrapCase{"OwnBreakIsMeasured", "A\r\nBC", 45, "A\r\nB\r\nC"},
                      WrapCase{"SurrogatePairStaysWhole", QString::fromUtf8("\xF0\x9F\x98\x80" "A"), 15,
                               QString::fromUtf8("\xF0\x9F\x98\x80\r\nA")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WrapText, MoreThan32767CharactersOverflow)
{
    try {
        // One character more than a 16-bit signed counter can hold.
        WrapText(QString(32768, 'x'), 100, tenPerCharacter);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(ScreenGrid, LinesEverySixPixelsFromTheEdges)
{
    const auto lines = ScreenGridLines(gdi::Rect{10, 20, 22, 25});
    ASSERT_EQ(lines.size(), 4u);
    // The end point is exclusive, one past Bottom or Right: 26 for 25, and 23 for 22. Row 26 lies
    // outside the box, so there is a single horizontal line.
    EXPECT_EQ(lines[0], (PixelLine{{10, 20}, {10, 26}}));
    EXPECT_EQ(lines[1].from.x, 16);
    EXPECT_EQ(lines[2].from.x, 22) << "13 pixels wide: Left, Left + 6, Left + 12";
    EXPECT_EQ(lines[3], (PixelLine{{10, 20}, {23, 20}}));
}

TEST(ScreenGrid, SixteenBitLimits)
{
    // Columns 32750 and 32756 are drawn, and the next, 32762, is past the edge but still fits 16
    // bits. Starting at 32756 the step after 32762 would be 32768.
    EXPECT_EQ(errorOf([] { ScreenGridLines(gdi::Rect{32750, 0, 32761, 0}); }), 0);
    EXPECT_EQ(errorOf([] { ScreenGridLines(gdi::Rect{32756, 0, 32762, 0}); }), 6) << "the next position passes 32767";
    EXPECT_EQ(errorOf([] { ScreenStripFigures(gdi::Rect{0, 0, 32768, 1}, 1); }), 6);
    EXPECT_EQ(errorOf([] { ScreenStripFigures(gdi::Rect{0, 0, 3, 1}, 0); }), 5) << "a step of 0 never advances";
}

} // namespace
} // namespace lumpack
