#include "modGradient.h"

#include <cmath>
#include <limits>

#include "ErrorRecord.h"
#include "GradientPainter.h"
#include "LumpackLibrary.h"
#include "runtime/VbNumber.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/Screen.h"

namespace lumpack::modGradient {

namespace {

// The painter's primitives on the buffer's own members. Line ends in twips go to the nearest
// pixel: a line that ends a pixel short of the box's far edge (W - 1) then still reaches it,
// so the primitives cover the box without a gap.
class BufferCanvas : public GradientCanvas {
public:
    explicit BufferCanvas(toolkit::PictureBuffer& buffer) : buffer_(buffer) {}

    void setup(int32_t left, int32_t top, int16_t w, int16_t h) override
    {
        buffer_.setWidth(w);
        buffer_.setHeight(h);
        buffer_.setLeft(float(left));
        buffer_.setTop(float(top));
        buffer_.Cls();
        buffer_.setDrawWidth(1);
        buffer_.setDrawMode(13);
    }
    void setBackColor(gdi::Color color) override { buffer_.setBackColor(color); }
    void setDrawWidth(int pixels) override { buffer_.setDrawWidth(pixels); }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gdi::Color color) override
    {
        buffer_.Line(snapX(x1), snapY(y1), snapX(x2), snapY(y2), color);
    }
    void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gdi::Color color) override
    {
        buffer_.Line(snapX(x1), snapY(y1), snapX(x2), snapY(y2), color, true);
    }
    // The buffer takes the longer semi-axis and height / width.
    void ellipse(int32_t cx, int32_t cy, double rx, double ry, gdi::Color color) override
    {
        const double radius = rx >= ry ? rx : ry;
        double aspect = 1.0;
        if (rx > 0)
            aspect = ry / rx;
        else if (ry > 0)
            aspect = std::numeric_limits<double>::infinity();
        buffer_.Circle(float(cx), float(cy), float(radius), color, float(aspect));
    }

private:
    float snap(int32_t twips, float tpp) const
    {
        return buffer_.ScaleMode() == 1 ? float(std::nearbyint(twips / double(tpp)) * tpp) : float(twips);
    }
    float snapX(int32_t twips) const { return snap(twips, toolkit::Screen::TwipsPerPixelX()); }
    float snapY(int32_t twips) const { return snap(twips, toolkit::Screen::TwipsPerPixelY()); }

    toolkit::PictureBuffer& buffer_;
};

} // namespace

void ApplyGradient(toolkit::PictureBuffer& buffer, const RECT& rect, int32_t style, int32_t colour1,
                   int32_t colour2, float step, bool noSetup)
{
    frame::guarded(errorRecord(), "ApplyGradient", "modGradient", [&](frame::Step&) {
        BufferCanvas canvas(buffer);
        PaintGradient(canvas, rect, style, colour1, colour2, step, noSetup);
    });
}

} // namespace lumpack::modGradient
