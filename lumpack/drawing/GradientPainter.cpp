#include "GradientPainter.h"

#include <algorithm>
#include <limits>

#include "VbLoop.h"
#include "runtime/VbNumber.h"

namespace lumpack {

using vb::sub16;

int16_t Red(int32_t colour) { return int16_t(colour & 0xFF); }
int16_t Green(int32_t colour) { return vb::I16((colour & 0xFF00) / 256.0); }
int16_t Blue(int32_t colour) { return vb::I16((colour & 0xFF0000) / 65536.0); }

GradientRun::GradientRun(int32_t a, int32_t b, double span, float step)
    : red_(Red(a)), green_(Green(a)), blue_(Blue(a)), step_(step), perStep_(1.0 / double(step))
{
    const auto increment = [&](int16_t from, int16_t to) {
        return float(vb::divide(sub16(to, from), vb::divide(span, step)));
    };
    dRed_ = increment(red_, Red(b));
    dGreen_ = increment(green_, Green(b));
    dBlue_ = increment(blue_, Blue(b));
}

gdi::Color GradientRun::atByDividing(int32_t p) const
{
    const Levels l = levels(double(p) / double(step_));
    return gdi::Color(vb::I16(l.red) + 256 * vb::I16(l.green) + 65536 * vb::I16(l.blue));
}

int16_t GradientStride(float step)
{
    // A step of 0.5 or less rounds to 0, which would never advance the loops.
    return std::max<int16_t>(vb::I16(step), 1);
}

void GradientCanvas::sweep(const LineSweep& sweep)
{
    for (int32_t i = 0; i < sweep.count; ++i)
        line(sweep.x1 + i * sweep.dx, sweep.y1 + i * sweep.dy, sweep.x2 + i * sweep.dx, sweep.y2 + i * sweep.dy,
             sweep.run.shade(sweep.position + i * sweep.positionStep));
}

namespace {

struct Gradient {
    GradientCanvas& canvas;
    int16_t W, H;
    int16_t c;
    float s;
    int32_t colour1, colour2;

    // The run from the first colour to the second, or the other way round.
    GradientRun run(bool fromFirst, double span) const
    {
        return fromFirst ? GradientRun(colour1, colour2, span, s) : GradientRun(colour2, colour1, span, s);
    }
};

// The lines of a forStep16 loop as one sweep: the first `drawable` of them (those whose own
// numbers stay within 16 bits), then Overflow where the loop would raise it.
void sweepLoop(const Gradient& g, LineSweep sweep, Steps16 steps,
               int32_t drawable = std::numeric_limits<int32_t>::max())
{
    sweep.count = std::min(steps.count, drawable);
    g.canvas.sweep(sweep);
    if (sweep.count < steps.count || steps.overflowsAfter)
        vb::raise(vb::kOverflow);
}

// Upright lines from (p, 0) to (p, H), or level ones from (0, p) to (right, p), p from `from`
// in steps of c, in the run's colours from position 0.
LineSweep bands(const Gradient& g, bool across, int32_t from, int32_t right, const GradientRun& run)
{
    if (across)
        return {.x1 = from, .y1 = 0, .x2 = from, .y2 = g.H, .dx = g.c, .dy = 0, .count = 0, .run = run,
                .position = 0, .positionStep = g.c};
    return {.x1 = 0, .y1 = from, .x2 = right, .y2 = from, .dx = 0, .dy = g.c, .count = 0, .run = run,
            .position = 0, .positionStep = g.c};
}

void paintBands(const Gradient& g, int32_t style)
{
    const bool across = style <= lumGradientRightToLeft;
    const bool fromFirst = style == lumGradientLefttoRight || style == lumGradientTopToBottom;
    const int16_t span = across ? g.W : g.H;
    sweepLoop(g, bands(g, across, 0, g.W, g.run(fromFirst, span)), countSteps16(0, span, g.c));
}

void paintFrames(const Gradient& g, int32_t style)
{
    const int16_t m = vb::I16(std::min(g.W, g.H) / 2.0);
    const GradientRun run = g.run(style == lumGradientOutsideToCenter, m);
    forStep16(0, m, g.c, [&](int16_t p) { g.canvas.box(p, p, sub16(g.W, p), sub16(g.H, p), run.at(p)); });
}

// A line from (p, 0) to (p - W, H), or from (p - W, 0) to (p, H), for p from 0 to 2W.
void paintDiagonals(const Gradient& g, int32_t style)
{
    const int16_t twoW = vb::mul16(2, g.W);
    const bool fromFirst = style == lumGradientTopLeftToBottomRight || style == lumGradientBottomLeftToTopRight;
    const bool falling = style <= lumGradientBottomRightToTopLeft;
    const int32_t top = falling ? 0 : -g.W, bottom = falling ? -g.W : 0;
    sweepLoop(g,
              {.x1 = top, .y1 = 0, .x2 = bottom, .y2 = g.H, .dx = g.c, .dy = 0, .count = 0,
               .run = g.run(fromFirst, twoW), .position = 0, .positionStep = g.c},
              countSteps16(0, twoW, g.c));
}

// One line per twip on both sides of the diagonal from top-right to bottom-left, from
// (W + j, 0) to (j, H) and from (k, 0) to (k - W, H), j and k from 0 to W; the step plays no
// part. W + j passes 32767 when W > 16383.
void paintCornersToDiagonal(const Gradient& g, int32_t style)
{
    const GradientRun run = style == lumGradientTopLeftBottomRightToCenter
                                ? GradientRun(g.colour1, g.colour2, g.W, 1.0f)
                                : GradientRun(g.colour2, g.colour1, g.W, 1.0f);
    sweepLoop(g,
              {.x1 = g.W, .y1 = 0, .x2 = 0, .y2 = g.H, .dx = 1, .dy = 0, .count = 0, .run = run, .position = g.W,
               .positionStep = -1},
              countSteps16(0, g.W, 1), 32768 - g.W);
    sweepLoop(g,
              {.x1 = 0, .y1 = 0, .x2 = -g.W, .y2 = g.H, .dx = 1, .dy = 0, .count = 0, .run = run, .position = 0,
               .positionStep = 1},
              countSteps16(0, g.W, 1));
}

// Lines from (p, 0) to (W + p, H), for p from 0 to W, then from 0 down to -W in the colour of
// -p. W + p passes 32767 when W > 16383.
void paintCornersToOtherDiagonal(const Gradient& g, int32_t style)
{
    const GradientRun run = g.run(style == lumGradientCenterToTopRightBottomLeft, g.W);
    sweepLoop(g,
              {.x1 = 0, .y1 = 0, .x2 = g.W, .y2 = g.H, .dx = g.c, .dy = 0, .count = 0, .run = run, .position = 0,
               .positionStep = g.c},
              countSteps16(0, g.W, g.c), (32767 - g.W) / g.c + 1);
    sweepLoop(g,
              {.x1 = 0, .y1 = 0, .x2 = g.W, .y2 = g.H, .dx = -g.c, .dy = 0, .count = 0, .run = run, .position = 0,
               .positionStep = g.c},
              countSteps16(0, -g.W, -g.c));
}

void paintEllipses(const Gradient& g, int32_t style)
{
    const bool wide = g.W >= g.H;
    const int16_t cx = vb::I16(g.W / 2.0), cy = vb::I16(g.H / 2.0);
    const float q = float(wide ? vb::divide(g.H, g.W) : vb::divide(g.W, g.H));
    const int16_t R = vb::I16(std::max(g.W, g.H) / 2.0);
    // Style 14 runs from the second colour at the centre, unlike the other pairs.
    const bool fromFirst = style == lumGradientEllipseToCenter;
    g.canvas.setBackColor(gdi::Color(fromFirst ? g.colour2 : g.colour1));
    const GradientRun run = g.run(fromFirst, R);
    g.canvas.setDrawWidth(2);
    forStep16(0, R, g.c, [&](int16_t p) {
        const double along = p, across = p * double(q);
        g.canvas.ellipse(cx, cy, wide ? along : across, wide ? across : along, run.at(p));
    });
}

// Two runs that meet on the centre line, the second taking its colour from the centre on.
void paintMirrored(const Gradient& g, int32_t style)
{
    const bool across = style <= lumGradientCenterToLeftRight;
    const bool fromFirst = style == lumGradientLeftRightToCenter || style == lumGradientTopBottomToCenter;
    const int16_t size = across ? g.W : g.H;
    const int16_t middle = vb::I16(size / 2.0);
    const double span = across ? double(middle) : size / 2.0;
    // Level lines end at W - 1, worked out (raising Overflow past 16 bits) at the first line.
    const auto right = [&](Steps16 steps) { return !across && steps.count > 0 ? sub16(g.W, 1) : 0; };
    const GradientRun first = g.run(fromFirst, span);
    const Steps16 firstSteps = countSteps16(0, middle, g.c);
    sweepLoop(g, bands(g, across, 0, right(firstSteps), first), firstSteps);
    const GradientRun second = g.run(!fromFirst, span);
    const Steps16 secondSteps = countSteps16(middle, sub16(size, 1), g.c);
    sweepLoop(g, bands(g, across, middle, right(secondSteps), second), secondSteps);
}

void paintStyle(const Gradient& g, int32_t style)
{
    if (style <= lumGradientBottomToTop)
        paintBands(g, style);
    else if (style <= lumGradientCenterToOutside)
        paintFrames(g, style);
    else if (style <= lumGradientBottomLeftToTopRight)
        paintDiagonals(g, style);
    else if (style <= lumGradientCenterToTopLeftBottomRight)
        paintCornersToDiagonal(g, style);
    else if (style <= lumGradientCenterToTopRightBottomLeft)
        paintCornersToOtherDiagonal(g, style);
    else if (style <= lumGradientEllipseToCenter)
        paintEllipses(g, style);
    else
        paintMirrored(g, style);
}

} // namespace

void PaintGradient(GradientCanvas& canvas, const RECT& rect, int32_t style, int32_t colour1, int32_t colour2,
                   float step, bool noSetup)
{
    const int16_t W = vb::I16(vb::add32(vb::sub32(rect.Right, rect.Left), 1));
    const int16_t H = vb::I16(vb::add32(vb::sub32(rect.Bottom, rect.Top), 1));
    if (!noSetup)
        canvas.setup(rect.Left, rect.Top, W, H);
    if (style < lumGradientLefttoRight || style > lumGradientCenterToTopBottom)
        return;
    paintStyle(Gradient{canvas, W, H, GradientStride(step), step, colour1, colour2}, style);
}

} // namespace lumpack
