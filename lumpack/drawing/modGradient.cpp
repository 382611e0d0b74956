#include "modGradient.h"

#include <limits>

#include "ErrorRecord.h"
#include "GradientPainter.h"
#include "LumpackLibrary.h"
#include "toolkit/PictureBuffer.h"

namespace lumpack::modGradient {

namespace {

// The painter's primitives on the buffer's own members. The buffer takes twips to the nearest
// pixel, so a line that ends a twip short of the box's far edge (W - 1) still reaches it and
// the primitives cover the box without a gap.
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
        buffer_.Line(float(x1), float(y1), float(x2), float(y2), color);
    }
    void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gdi::Color color) override
    {
        buffer_.Line(float(x1), float(y1), float(x2), float(y2), color, true);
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
