#pragma once

#include <cstdint>

namespace frame {

// Where an element lands in a print cell, in twips on the page.
struct PrintBox {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const PrintBox&) const = default;
};

// The element as designed on the face and the cell it prints into.
struct PlacementInput {
    float Width = 0;  // the control's own size, twips
    float Height = 0;
    int32_t TwipLeft = 0; // its position on the face, twips (0 when the face is not in twips)
    int32_t TwipTop = 0;
    int32_t PrinterLeft = 0; // the cell's box on the page, twips
    int32_t PrinterTop = 0;
    int32_t PrinterWidth = 0;
    int32_t PrinterHeight = 0;
    float sngScaleFactorX = 1;
    float sngScaleFactorY = 1;
};

// Scales the element's size and its distance from the cell centre by the factors. The box
// edges keep the unrounded half sizes, so an odd printed size can come out one twip wider or
// narrower. Raises Overflow (6) when a value leaves the 32-bit range.
PrintBox PlaceInCell(const PlacementInput& in);

} // namespace frame
