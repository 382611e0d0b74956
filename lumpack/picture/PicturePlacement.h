#pragma once

#include <cstdint>

namespace lumpack {

// The picture element as designed and the cell it prints into. Its print box is kept in
// screen pixels, so the placement runs in screen pixels and is then taken to printer pixels.
struct PicturePlacementInput {
    float Width = 0;  // the control's size, twips
    float Height = 0;
    int32_t PixelLeft = 0; // its position on the face, screen pixels
    int32_t PixelTop = 0;
    int32_t PrinterLeft = 0; // the cell, screen pixels
    int32_t PrinterTop = 0;
    int32_t PrinterWidth = 0;
    int32_t PrinterHeight = 0;
    float screenTwipsPerPixelX = 15;
    float screenTwipsPerPixelY = 15;
    float printerTwipsPerPixelX = 15;
    float printerTwipsPerPixelY = 15;
    float sngScaleFactorX = 1;
    float sngScaleFactorY = 1;
};

// The printed box in printer pixels from the printable area's corner.
struct PicturePrintBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PicturePrintBox&) const = default;
};

// Size scaled by the factors, centre scaled about the cell's centre, every step rounded to
// a whole pixel; raises Overflow (6) when a value leaves the 32-bit range.
PicturePrintBox placePictureInCell(const PicturePlacementInput& in);

} // namespace lumpack
