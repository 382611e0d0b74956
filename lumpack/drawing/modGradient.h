#pragma once

#include <cstdint>

#include "DrawingTypes.h"

namespace toolkit {
class PictureBuffer;
}

// The gradient painter on a picture buffer (see GradientPainter.h for its arithmetic).
namespace lumpack::modGradient {

// Paints a two-colour gradient of style (lumGradientType) into buffer, whose coordinates are
// twips (ScaleMode 1). With noSetup false the buffer is first placed at the rectangle's
// left and top, sized to it and cleared. step is the target device's twips per pixel.
// Follows the library's error convention with the source "modGradient"; what was drawn
// before a failure stays.
void ApplyGradient(toolkit::PictureBuffer& buffer, const RECT& rect, int32_t style, int32_t colour1,
                   int32_t colour2, float step, bool noSetup);

} // namespace lumpack::modGradient
