/*
 * Paints a gradient into a picture buffer by wrapping it in a canvas for PaintGradient; the canvas
 * is created inside the error guard, so its failures are handled there too.
 */
#include "modGradient.h"

#include "BufferCanvas.h"
#include "ErrorRecord.h"
#include "GradientPainter.h"
#include "LumpackLibrary.h"
#include "toolkit/PictureBuffer.h"

namespace lumpack::modGradient {

void ApplyGradient(toolkit::PictureBuffer& buffer, const RECT& rect, int32_t style, int32_t colour1,
                   int32_t colour2, float step, bool noSetup)
{
    frame::guarded(errorRecord(), "ApplyGradient", "modGradient", [&](frame::Step&) {
        BufferCanvas canvas(buffer);
        PaintGradient(canvas, rect, style, colour1, colour2, step, noSetup);
    });
}

} // namespace lumpack::modGradient
