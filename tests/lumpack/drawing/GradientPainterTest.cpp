/*
 * Checks the gradient painter without a picture: PaintGradient draws on a RecordingCanvas, which
 * stores every request in order, and the tests then read colours, coordinates and counts from that
 * list. Errors are compared by number through errorOf, where 0 means none was raised, and requests
 * made before an error stay in the list. The helpers under the painter, GradientRun, countSteps16
 * and GradientStride, are also held against plainer calculations. Coordinates are in twips, and
 * rounding to even and 16-bit overflow are part of the expected results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "drawing/GradientPainter.h"
#include "drawing/VbLoop.h"
#include "ErrorOf.h"
#include "runtime/RuntimeError.h"

namespace lumpack {
namespace {

using testsupport::errorOf;

// Writes down what the painter asks for, in order.
struct Call {
    // The coordinate fields change their meaning with the kind: Setup keeps width and height in x2
    // and y2, Width keeps the pixel width in x1, and Ellipse keeps its centre in x1 and y1 with
    // the radii in rx and ry.
    enum Kind { Setup, Back, Width, Line, Box, Ellipse } kind;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double rx = 0, ry = 0;
    gdi::Color color = 0;
};

// Does not override sweep, so lines that the painter hands over as a run still have to arrive at
// line one by one for the counts in these tests to hold.
class RecordingCanvas : public GradientCanvas {
public:
    std::vector<Call> calls;

    void setup(int32_t left, int32_t top, int16_t w, int16_t h) override
    {
        calls.push_back({Call::Setup, left, top, w, h});
    }
    void setBackColor(gdi::Color c) override { calls.push_back({Call::Back, 0, 0, 0, 0, 0, 0, c}); }
    void setDrawWidth(int px) override { calls.push_back({Call::Width, px}); }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Shade& shade) override
    {
        // The shade is turned into a plain colour at once, so the stored call does not refer to
        // the painter's object.
        calls.push_back({Call::Line, x1, y1, x2, y2, 0, 0, shade.colour()});
    }
    void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gdi::Color c) override
    {
        calls.push_back({Call::Box, x1, y1, x2, y2, 0, 0, c});
    }
    void ellipse(int32_t cx, int32_t cy, double rx, double ry, gdi::Color c) override
    {
        calls.push_back({Call::Ellipse, cx, cy, 0, 0, rx, ry, c});
    }

    // Leaves out setup, back colour and draw width, so the first and last entries are the first
    // and last shapes drawn.
    std::vector<Call> primitives() const
    {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.kind == Call::Line || c.kind == Call::Box || c.kind == Call::Ellipse)
                out.push_back(c);
        return out;
    }
    // Gives the first line starting at x. Callers dereference the result directly, so x must be a
    // position the gradient really visits, such as a multiple of the step.
    std::optional<Call> lineAtX(int32_t x) const
    {
        for (const Call& c : calls)
            if (c.kind == Call::Line && c.x1 == x)
                return c;
        return std::nullopt;
    }
};

// Red sits in the low byte and blue in the high one, the order of a Windows COLORREF.
constexpr int32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000;

// The right and bottom edges are inclusive: box(1500, 300) ends at 1499 and 299, and box(0, 0)
// ends at -1, which makes it empty.
RECT box(int32_t w, int32_t h, int32_t left = 0, int32_t top = 0) { return RECT{left, top, left + w - 1, top + h - 1}; }

// One channel is enough for a grey, whose three channels are equal.
int grey(gdi::Color c) { return gdi::redOf(c); }

TEST(GradientChannels, BlackToWhiteKeepsTheSinglePrecisionIncrement)
{
    RecordingCanvas canvas;
    PaintGradient(canvas, box(1500, 300), lumGradientLefttoRight, kBlack, kWhite, 15.0f, false);
    const auto lines = canvas.primitives();
    // Positions run from 0 to 1500 in steps of 15, both ends included: 1500 / 15 + 1 = 101. The
    // last line lies one twip past the box's inclusive edge.
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines.back().x1, 1500);
    EXPECT_EQ(grey(canvas.lineAtX(15)->color), 3);
    // 50 steps of exactly 2.55 would be 127.5 and round to the even 128. The single-precision
    // increment gives slightly less than 127.5, hence 127.
    EXPECT_EQ(grey(canvas.lineAtX(750)->color), 127) << "255 / 100 held in single precision is just below 2.55";
    EXPECT_EQ(grey(canvas.lineAtX(1500)->color), 255);
    EXPECT_EQ(canvas.lineAtX(750)->color, gdi::rgb(127, 127, 127));
}

TEST(GradientChannels, HalvesGoToTheEvenNeighbour)
{
    RecordingCanvas canvas;
    PaintGradient(canvas, box(30, 30), lumGradientLefttoRight, 0, 5, 15.0f, false);
    EXPECT_EQ(gdi::redOf(canvas.lineAtX(15)->color), 2) << "2.5 rounds to 2";

    RecordingCanvas odd;
    PaintGradient(odd, box(3241, 10), lumGradientLeftRightToCenter, kRed, kBlue, 15.0f, false);
    // The second run starts on the centre line in colour2: h = I16(1620.5) = 1620.
    EXPECT_EQ(odd.lineAtX(1620)->color, gdi::Color(kBlue));
}

// Every position of runs whose channels land on halves (5 over 2 steps, 255 over 6) and of
// others, at whole and fractional steps: the colour of dividing each position by the step.
TEST(GradientChannels, EveryPositionAsDividingByTheStep)
{
    // The plain form of the calculation, done for each channel: an increment per step held as a
    // float, multiplied by the position counted in steps and rounded with halves to even. Keeping
    // the increment in double would change results that lie close to a half.
    const auto divided = [](int32_t a, int32_t b, double span, float step, int32_t p) {
        int32_t colour = 0;
        for (const int shift : {0, 8, 16}) {
            const int from = (a >> shift) & 0xFF, to = (b >> shift) & 0xFF;
            const auto increment = float((to - from) / (span / double(step)));
            const double level = std::fabs(from + double(p) / double(step) * double(increment));
            colour += int32_t(std::nearbyint(level)) << shift;
        }
        return gdi::Color(colour);
    };
    // The pairs cover rising, falling and mixed channels, and one pair of equal colours, whose
    // increment is zero throughout.
    for (const auto& [a, b] : {std::pair{kBlack, kWhite}, {kWhite, kBlack}, {0x000005, 0x0A0000}, {0x204080, 0xF0C010},
                               {0x123456, 0x123456}})
        for (const double span : {30.0, 200.0, 1001.0, 3000.0, 1620.5})
            for (const float step : {15.0f, 6.0f, 1.0f, 12.5f, 0.7f, 7.3f}) {
                // One run serves all positions, including those between two steps, so at(p) must
                // not rely on being asked for multiples of the step or on what was asked before.
                const GradientRun run(a, b, span, step);
                for (int32_t p = 0; p <= int32_t(span); ++p)
                    ASSERT_EQ(run.at(p), divided(a, b, span, step, p))
                        << std::hex << a << " to " << b << std::dec << " over " << span << " by " << step << " at " << p;
            }
}

// The painter hands a loop's lines over as a count: the count and the overflow after the last
// position are those of running the loop, up to the ends of 16 bits.
TEST(GradientLoops, CountedAsTheLoopRuns)
{
    for (const int32_t from : {0, 7, -9, 16380, 32767, -32768})
        for (const int32_t to : {0, 1, 100, -100, 16395, 32767, -32768, 32760, -32760})
            for (const int32_t step : {1, 15, 7, -1, -15, 6}) {
                int32_t visited = 0;
                // Positions visited before an overflow are still counted. From 32767 to 32767 by 1
                // the body runs once, and then moving on to 32768 raises error 6.
                const int error = errorOf([&] { forStep16(from, to, step, [&](int16_t) { ++visited; }); });
                const Steps16 counted = countSteps16(from, to, step);
                EXPECT_EQ(counted.count, visited) << from << " to " << to << " by " << step;
                EXPECT_EQ(counted.overflowsAfter, error == 6) << from << " to " << to << " by " << step;
            }
}

TEST(GradientStride, AtLeastOneWhateverTheStep)
{
    EXPECT_EQ(GradientStride(15.0f), 15);
    EXPECT_EQ(GradientStride(2.4f), 2);
    // The half goes to the even neighbour, so 2.5 gives 2 and not 3.
    EXPECT_EQ(GradientStride(2.5f), 2);
    // Rounding alone would give 0 here, and a loop with stride 0 would never reach its end; the
    // lower bound of 1 prevents that.
    EXPECT_EQ(GradientStride(0.5f), 1);
    EXPECT_EQ(GradientStride(0.2f), 1);

    // A printer of 2880 dots per inch has half a twip per pixel: one line per twip, and it ends.
    RecordingCanvas canvas;
    PaintGradient(canvas, box(100, 10), lumGradientLefttoRight, kBlack, kWhite, 0.5f, false);
    // A stride of 1 over 100 twips visits 0 to 100, which is 101 lines.
    EXPECT_EQ(canvas.primitives().size(), 101u);
}

TEST(GradientStyles, PairsPutTheirColoursAtTheNamedPlaces)
{
    RecordingCanvas from, to;
    PaintGradient(from, box(300, 150), lumGradientEllipseFromCenter, kRed, kBlue, 15.0f, false);
    PaintGradient(to, box(300, 150), lumGradientEllipseToCenter, kRed, kBlue, 15.0f, false);
    // Style 14 has colour2 at the centre and colour1 outside (the back colour); 15 the reverse.
    EXPECT_EQ(from.primitives().front().color, gdi::Color(kBlue));
    // calls[0] is the setup, so the back colour is the second request.
    EXPECT_EQ(from.calls[1].color, gdi::Color(kRed));
    EXPECT_EQ(to.primitives().front().color, gdi::Color(kRed));
    EXPECT_EQ(to.calls[1].color, gdi::Color(kBlue));
    // The rings grow outwards, so the last one is the largest: rx is half the width of 300, and ry
    // is 150 * 150 / 300 = 75.
    const Call ring = from.primitives().back();
    EXPECT_EQ(ring.rx, 150.0);
    EXPECT_EQ(ring.ry, 75.0) << "the shorter axis scaled by H / W";

    RecordingCanvas frames;
    PaintGradient(frames, box(300, 150), lumGradientOutsideToCenter, kRed, kBlue, 15.0f, false);
    const auto boxes = frames.primitives();
    EXPECT_EQ(boxes.front().color, gdi::Color(kRed));
    EXPECT_EQ(boxes.back().color, gdi::Color(kBlue));
    // Half the shorter side of 150. The frames shrink inwards until their left edge has moved in
    // by that much, so colour2 ends up innermost.
    EXPECT_EQ(boxes.back().x1, 75) << "m = 75";
}

TEST(GradientStyles, OutOfRangeStylesOnlySetUp)
{
    // The nearest values on either side of the valid range 0 to 19.
    for (int32_t style : {-1, 20}) {
        RecordingCanvas canvas;
        EXPECT_EQ(errorOf([&] { PaintGradient(canvas, box(300, 150, 45, 60), style, kRed, kBlue, 15.0f, false); }), 0);
        ASSERT_EQ(canvas.calls.size(), 1u);
        EXPECT_EQ(canvas.calls[0].kind, Call::Setup);
        // Setup receives the corner and the size, not the far corner: the rectangle's right edge
        // is 344, but 300 is passed on.
        EXPECT_EQ((std::array{canvas.calls[0].x1, canvas.calls[0].y1, canvas.calls[0].x2, canvas.calls[0].y2}),
                  (std::array{45, 60, 300, 150}));
    }
    RecordingCanvas kept;
    PaintGradient(kept, box(300, 150), lumGradientLefttoRight, kRed, kBlue, 15.0f, true);
    EXPECT_NE(kept.calls.front().kind, Call::Setup) << "noSetup keeps the buffer as it is";
}

// One row of the table below; colour1 is kRed in all of them.
struct ErrorCase {
    const char* name;
    RECT rect;
    int32_t style;
    int32_t colour2;
    float step;
    // The run-time error number, 0 when the call has to succeed.
    int error;
    // Tells an error found before the first shape from one that leaves part of the gradient drawn.
    bool drewSomething;
};

// gtest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const ErrorCase& row, std::ostream* os)
{
    *os << row.name;
}

class GradientErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(GradientErrors, NumberAndWhatWasDrawn)
{
    const ErrorCase& c = GetParam();
    RecordingCanvas canvas;
    EXPECT_EQ(errorOf([&] { PaintGradient(canvas, c.rect, c.style, kRed, c.colour2, c.step, false); }), c.error);
    EXPECT_EQ(!canvas.primitives().empty(), c.drewSomething);
}

// In the one-twip rows half the side rounds to 0, so the span is 0: going from red to blue divides
// -255 by 0 and raises 11, while a second colour with the same red divides 0 by 0 and raises 6.
// The remaining sixes come from 16 bits: a width of 32768 does not fit, twice 16384 does not
// either, and after the position 32760 the next one would be 32775.
INSTANTIATE_TEST_SUITE_P(
    Table, GradientErrors,
    ::testing::Values(
        ErrorCase{"OneTwipFramesDivideByZero", box(1, 1), lumGradientOutsideToCenter, kBlue, 15.0f, 11, false},
        ErrorCase{"OneTwipFramesSameRedIsZeroByZero", box(1, 1), lumGradientCenterToOutside, 0x00FF00FF, 15.0f, 6,
                  false},
        ErrorCase{"OneTwipMirroredDivideByZero", box(1, 1), lumGradientLeftRightToCenter, kBlue, 15.0f, 11, false},
        ErrorCase{"OneTwipEllipseDivideByZero", box(1, 1), lumGradientEllipseToCenter, kBlue, 15.0f, 11, false},
        ErrorCase{"OneTwipBandDrawsOneLine", box(1, 1), lumGradientTopToBottom, kBlue, 15.0f, 0, true},
        ErrorCase{"EmptyEllipseBox", box(0, 0), lumGradientEllipseFromCenter, kBlue, 15.0f, 6, false},
        ErrorCase{"StepZero", box(300, 300), lumGradientLefttoRight, kBlue, 0.0f, 11, false},
        ErrorCase{"DiagonalsBeyond16383", box(16384, 10), lumGradientTopLeftToBottomRight, kBlue, 15.0f, 6, false},
        ErrorCase{"UnitDiagonalOverflowsMidRun", box(16384, 10), lumGradientTopLeftBottomRightToCenter, kBlue,
                  15.0f, 6, true},
        ErrorCase{"CrossDiagonalOverflowsMidRun", box(16390, 10), lumGradientTopRightBottomLeftToCenter, kBlue,
                  15.0f, 6, true},
        ErrorCase{"WidthBeyond32767", box(32768, 10), lumGradientTopToBottom, kBlue, 15.0f, 6, false},
        ErrorCase{"LastPositionOverflowsAfterDrawing", box(32760, 10), lumGradientLefttoRight, kBlue, 15.0f, 6,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradientErrors, OverflowAfterTheLastLineOfTheRun)
{
    RecordingCanvas canvas;
    EXPECT_EQ(errorOf([&] { PaintGradient(canvas, box(32760, 10), lumGradientLefttoRight, 0, 0xFF, 15.0f, false); }),
              6);
    // 32760 / 15 = 2184 steps and the line at 0 make 2185. The overflow comes only when the loop
    // moves on from 32760, so every line is already drawn.
    EXPECT_EQ(canvas.primitives().size(), 2185u);
    EXPECT_EQ(canvas.primitives().back().x1, 32760);
}

TEST(GradientErrors, UnitDiagonalDrawsEveryLineBeforeTheOverflowingOne)
{
    RecordingCanvas canvas;
    EXPECT_EQ(errorOf([&] {
                  PaintGradient(canvas, box(16390, 10), lumGradientTopLeftBottomRightToCenter, 0, 0xFF, 15.0f, false);
              }),
              6);
    const auto lines = canvas.primitives();
    // Counted out: j runs from 0 to 16377, since 16390 + 16377 = 32767, which gives 16378 lines.
    ASSERT_EQ(lines.size(), 32768u - 16390u) << "j from 0 while 16390 + j stays within 32767";
    EXPECT_EQ(lines.back().x1, 32767);
    // Each line runs from 16390 + j on the x axis to j, so the last one ends at 16377.
    EXPECT_EQ(lines.back().x2, 32767 - 16390);
}

} // namespace
} // namespace lumpack
