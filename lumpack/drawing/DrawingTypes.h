#pragma once

#include <cstdint>

#include "gdi/GdiTypes.h"

// Values the drawing modules take from their callers: rectangles in twips, the device's twips
// per pixel, and the enumerations of the library's type library.
namespace lumpack {

// Left, Top, Right, Bottom in twips; the modules convert each edge to device pixels.
using RECT = gdi::Rect;

// Twips per device pixel of the device drawn on (the screen's, or the printing control's).
struct lumTwipsPerPixelType {
    float x = 15.0f;
    float y = 15.0f;
};

enum lumShapeType : int32_t {
    lumShapeRectangle = 0,
    lumShapeSquare = 1,
    lumShapeOval = 2,
    lumShapeCircle = 3,
    lumShapeRoundedRectangle = 4,
    lumShapeRoundedSquare = 5,
    lumShapeOctagon = 6,
    lumShapeStar = 7,
    lumShapeTriangleEquilateral = 8,
    lumShapeTriangleRight = 9,
    lumShapeTriangleLeft = 10,
    lumShapeTriangleUp = 11,
    lumShapeTriangleDown = 12,
    lumShapeDiamond = 13,
    lumShapePentagon = 14,
    lumShapeHexagon = 15,
};

enum lumAlignmentType : int32_t {
    lumAlignLeft = 0,
    lumAlignCenter = 1,
    lumAlignRight = 2,
};

enum lumFillType : int32_t {
    lumFillSolid = 0,
    lumFillGradient = 1,
    lumFillTransparent = 2,
    lumFilltranslucent = 3,
    lumFillGradientTranslucent = 4,
};

enum lumGradientType : int32_t {
    lumGradientLefttoRight = 0,
    lumGradientRightToLeft = 1,
    lumGradientTopToBottom = 2,
    lumGradientBottomToTop = 3,
    lumGradientOutsideToCenter = 4,
    lumGradientCenterToOutside = 5,
    lumGradientTopLeftToBottomRight = 6,
    lumGradientBottomRightToTopLeft = 7,
    lumGradientTopRightToBottomLeft = 8,
    lumGradientBottomLeftToTopRight = 9,
    lumGradientTopLeftBottomRightToCenter = 10,
    lumGradientCenterToTopLeftBottomRight = 11,
    lumGradientTopRightBottomLeftToCenter = 12,
    lumGradientCenterToTopRightBottomLeft = 13,
    lumGradientEllipseFromCenter = 14,
    lumGradientEllipseToCenter = 15,
    lumGradientLeftRightToCenter = 16,
    lumGradientCenterToLeftRight = 17,
    lumGradientTopBottomToCenter = 18,
    lumGradientCenterToTopBottom = 19,
};

// The colour that marks see-through pixels in the hidden mask buffers.
inline constexpr gdi::Color MaskKeyColor = 0x00F0F0F0;

} // namespace lumpack
