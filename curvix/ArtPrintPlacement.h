#pragma once

#include <cstdint>

// Where art text lands on a printed page. The element's printer box is held in single
// precision here, so the cell placement is worked out on its own rather than with the
// whole-twip placement of the other controls.
namespace curvix {

struct ArtPlacementInput {
    float Width = 0; // the element's own size, twips
    float Height = 0;
    int32_t TwipLeft = 0; // its position on the face, twips
    int32_t TwipTop = 0;
    float PrinterLeft = 0; // the cell's box on the page, twips
    float PrinterTop = 0;
    float PrinterWidth = 0;
    float PrinterHeight = 0;
    float sngScaleFactorX = 1;
    float sngScaleFactorY = 1;
};

struct PixelOrigin {
    int32_t x0 = 0;
    int32_t y0 = 0;
    bool operator==(const PixelOrigin&) const = default;
};

// The top-left corner of the element's scaled box in printer pixels.
PixelOrigin envelopeOrigin(const ArtPlacementInput& in, float printerTwipsPerPixelX, float printerTwipsPerPixelY);

struct CircleOnPage {
    float centreX = 0; // printer pixels, unrounded
    float centreY = 0;
    float radius = 0;
    int32_t letterHeight = 0;
};

// The circle of circle text on the page: the element's centre taken 31 twips lower, scaled
// about the cell's centre; half the element's smaller side as radius; the letters as high as
// the font size scaled to printer pixels.
CircleOnPage circleOnPage(const ArtPlacementInput& in, double fontSize, float screenTwipsPerPixelX,
                          float screenTwipsPerPixelY, float printerTwipsPerPixelX, float printerTwipsPerPixelY);

// The circle on screen: the middle of the buffer, half its smaller side as radius (pixels).
struct CircleOnScreen {
    float centreX = 0;
    float centreY = 0;
    float radius = 0;
};
CircleOnScreen circleOnScreen(float widthTwips, float heightTwips, float twipsPerPixelX, float twipsPerPixelY);

} // namespace curvix
