#include "GradientPainter.h"

#include <algorithm>
#include <cmath>

#include "VbLoop.h"
#include "runtime/VbNumber.h"

namespace lumpack {

using vb::add16;
using vb::sub16;

int16_t Red(int32_t colour) { return int16_t(colour & 0xFF); }
int16_t Green(int32_t colour) { return vb::I16((colour & 0xFF00) / 256.0); }
int16_t Blue(int32_t colour) { return vb::I16((colour & 0xFF0000) / 65536.0); }

GradientRun::GradientRun(int32_t a, int32_t b, double span, float step)
    : red_(Red(a)), green_(Green(a)), blue_(Blue(a)), step_(step)
{
    const auto increment = [&](int16_t from, int16_t to) {
        return float(vb::divide(sub16(to, from), vb::divide(span, step)));
    };
    dRed_ = increment(red_, Red(b));
    dGreen_ = increment(green_, Green(b));
    dBlue_ = increment(blue_, Blue(b));
}

// The product is worked in double on the single-precision increment: in single precision
// the middle of a black-to-white run would round up to 128. `steps` is the position over the
// step, p / step, the same for the three channels.
int16_t GradientRun::channel(int16_t start, float increment, double steps) const
{
    return vb::I16(std::fabs(start + steps * double(increment)));
}

gdi::Color GradientRun::at(int32_t p) const
{
    const double steps = double(p) / double(step_);
    const int32_t colour = channel(red_, dRed_, steps) + 256 * channel(green_, dGreen_, steps) +
                           65536 * channel(blue_, dBlue_, steps);
    return gdi::Color(colour);
}

int16_t GradientStride(float step)
{
    // A step of 0.5 or less rounds to 0, which would never advance the loops.
    return std::max<int16_t>(vb::I16(step), 1);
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

void paintBands(const Gradient& g, int32_t style)
{
    const bool across = style <= lumGradientRightToLeft;
    const bool fromFirst = style == lumGradientLefttoRight || style == lumGradientTopToBottom;
    const int16_t span = across ? g.W : g.H;
    const GradientRun run = g.run(fromFirst, span);
    forStep16(0, span, g.c, [&](int16_t p) {
        if (across)
            g.canvas.line(p, 0, p, g.H, run.at(p));
        else
            g.canvas.line(0, p, g.W, p, run.at(p));
    });
}

void paintFrames(const Gradient& g, int32_t style)
{
    const int16_t m = vb::I16(std::min(g.W, g.H) / 2.0);
    const GradientRun run = g.run(style == lumGradientOutsideToCenter, m);
    forStep16(0, m, g.c, [&](int16_t p) { g.canvas.box(p, p, sub16(g.W, p), sub16(g.H, p), run.at(p)); });
}

void paintDiagonals(const Gradient& g, int32_t style)
{
    const int16_t twoW = vb::mul16(2, g.W);
    const bool fromFirst = style == lumGradientTopLeftToBottomRight || style == lumGradientBottomLeftToTopRight;
    const bool falling = style <= lumGradientBottomRightToTopLeft;
    const GradientRun run = g.run(fromFirst, twoW);
    forStep16(0, twoW, g.c, [&](int16_t p) {
        if (falling)
            g.canvas.line(p, 0, sub16(p, g.W), g.H, run.at(p));
        else
            g.canvas.line(sub16(p, g.W), 0, p, g.H, run.at(p));
    });
}

// One line per twip on both sides of the diagonal from top-right to bottom-left; the step
// plays no part.
void paintCornersToDiagonal(const Gradient& g, int32_t style)
{
    const GradientRun run = style == lumGradientTopLeftBottomRightToCenter
                                ? GradientRun(g.colour1, g.colour2, g.W, 1.0f)
                                : GradientRun(g.colour2, g.colour1, g.W, 1.0f);
    forStep16(0, g.W, 1, [&](int16_t j) { g.canvas.line(add16(g.W, j), 0, j, g.H, run.at(sub16(g.W, j))); });
    forStep16(0, g.W, 1, [&](int16_t k) { g.canvas.line(k, 0, sub16(k, g.W), g.H, run.at(k)); });
}

void paintCornersToOtherDiagonal(const Gradient& g, int32_t style)
{
    const GradientRun run = g.run(style == lumGradientCenterToTopRightBottomLeft, g.W);
    forStep16(0, g.W, g.c, [&](int16_t p) { g.canvas.line(p, 0, add16(g.W, p), g.H, run.at(p)); });
    forStep16(0, -g.W, -g.c, [&](int16_t p) { g.canvas.line(p, 0, add16(g.W, p), g.H, run.at(-p)); });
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
    const auto draw = [&](int16_t p, gdi::Color colour) {
        if (across)
            g.canvas.line(p, 0, p, g.H, colour);
        else
            g.canvas.line(0, p, sub16(g.W, 1), p, colour);
    };
    const GradientRun first = g.run(fromFirst, span);
    forStep16(0, middle, g.c, [&](int16_t p) { draw(p, first.at(p)); });
    const GradientRun second = g.run(!fromFirst, span);
    forStep16(middle, sub16(size, 1), g.c, [&](int16_t p) { draw(p, second.at(sub16(p, middle))); });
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
