#pragma once

#include <cmath>
#include <cstdint>

#include "DrawingTypes.h"
#include "runtime/VbNumber.h"

// The gradient painter's arithmetic: each style as one or two runs of lines, rectangle
// outlines or ellipse outlines, one per step of the target's pixel size, each in a colour
// interpolated channel by channel. It paints on a canvas in twips of the canvas's own frame.
namespace lumpack {

class Shade;

int16_t Red(int32_t colour);
int16_t Green(int32_t colour);
int16_t Blue(int32_t colour);

// The colour moving from a to b over span twips, at a position p (twips) on a device of step
// twips per pixel. The increments are held in single precision and the product worked in
// double, as the colours of stored buttons were computed.
class GradientRun {
public:
    GradientRun(int32_t a, int32_t b, double span, float step);
    // Multiplying the position by 1 / step instead of dividing it by the step moves a level
    // by far less than a billionth (levels stay within a few hundred), so the rounded
    // channels are the same except within a billionth of a half, where the division decides.
    // Inline: canvases work out hundreds of colours in a row.
    gdi::Color at(int32_t p) const
    {
        const Levels l = levels(p * perStep_);
        const double red = vb::nearestEven(l.red), green = vb::nearestEven(l.green), blue = vb::nearestEven(l.blue);
        constexpr double kNearHalf = 0.5 - 1e-9;
        const auto clear = [](double level, double whole) {
            return std::fabs(level - whole) <= kNearHalf && whole <= 32767.0; // false for NaN
        };
        if (!(clear(l.red, red) && clear(l.green, green) && clear(l.blue, blue)))
            return atByDividing(p);
        return gdi::Color(int16_t(red) + 256 * int16_t(green) + 65536 * int16_t(blue));
    }
    Shade shade(int32_t p) const;

private:
    struct Levels {
        double red, green, blue;
    };
    // The product is worked in double on the single-precision increment: in single precision
    // the middle of a black-to-white run would round up to 128. `steps` is the position over
    // the step, p / step, the same for the three channels.
    Levels levels(double steps) const
    {
        return {std::fabs(red_ + steps * double(dRed_)), std::fabs(green_ + steps * double(dGreen_)),
                std::fabs(blue_ + steps * double(dBlue_))};
    }
    // The colour with the position divided by the step; a channel beyond 16 bits raises
    // Overflow (6).
    gdi::Color atByDividing(int32_t p) const;

    int16_t red_, green_, blue_;
    float dRed_, dGreen_, dBlue_;
    float step_;
    double perStep_; // 1 / step
};

// The colour of a run at a position, worked out when asked.
class Shade {
public:
    Shade(const GradientRun& run, int32_t position) : run_(run), position_(position) {}
    gdi::Color colour() const { return run_.at(position_); }

private:
    GradientRun run_;
    int32_t position_;
};

inline Shade GradientRun::shade(int32_t p) const { return Shade(*this, p); }

// Lines in step: line i, for i from 0 to count - 1, runs from (x1 + i * dx, y1 + i * dy) to
// (x2 + i * dx, y2 + i * dy) in the run's colour at position + i * positionStep. Every number
// stays within 16 bits.
struct LineSweep {
    int32_t x1, y1, x2, y2;
    int32_t dx, dy;
    int32_t count;
    GradientRun run;
    int32_t position, positionStep;
};

class GradientCanvas {
public:
    virtual ~GradientCanvas() = default;
    // Places the canvas at (left, top) of its container with the size w x h, clears it to
    // its back colour and sets draw width 1 and the copy-pen mode.
    virtual void setup(int32_t left, int32_t top, int16_t w, int16_t h) = 0;
    // Setting the back colour clears the whole canvas to it.
    virtual void setBackColor(gdi::Color color) = 0;
    virtual void setDrawWidth(int pixels) = 0;
    // A line in the shade's colour; a canvas may leave the colour unworked where a later line
    // covers the same pixels.
    virtual void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Shade& shade) = 0;
    // The sweep's lines in turn; a canvas may leave out a line that the next one covers.
    virtual void sweep(const LineSweep& sweep);
    // A rectangle outline with opposite corners (x1, y1) and (x2, y2).
    virtual void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gdi::Color color) = 0;
    virtual void ellipse(int32_t cx, int32_t cy, double rx, double ry, gdi::Color color) = 0;
};

// The loop stride for a step: the step rounded to an integer, at least 1.
int16_t GradientStride(float step);

// Paints style onto the canvas; styles outside 0 to 19 paint nothing. Raises Overflow (6) and
// Division by zero (11) where the sizes call for it, leaving what was drawn.
void PaintGradient(GradientCanvas& canvas, const RECT& rect, int32_t style, int32_t colour1, int32_t colour2,
                   float step, bool noSetup);

} // namespace lumpack
