/*
 * Turns an element's place on the face into printer pixels, or a buffer's size into a circle in
 * screen pixels. envelopeOrigin and circleOnPage both send the element's centre through
 * scaledCentre, add the cell's page origin in twips and only then divide by the twips per pixel.
 * circleOnScreen needs no cell. No state is kept between calls.
 */
#include "ArtPrintPlacement.h"

#include "runtime/VbNumber.h"

namespace curvix {

namespace {

using vb::N;

// The element's centre (cx, cy twips on the face) scaled about the cell's centre.
struct ScaledCentre {
    int32_t px = 0;
    int32_t py = 0;
};

// Scaling pulls the centre towards the cell's middle or pushes it away: with PrinterWidth 2000,
// factor 0.5 and cx 400, hw is 1000 and px is 1000 - 0.5 * 600 = 700.
ScaledCentre scaledCentre(const ArtPlacementInput& in, int32_t cx, int32_t cy)
{
    const int32_t hw = N(in.PrinterWidth / 2.0);
    const int32_t hh = N(in.PrinterHeight / 2.0);
    return {N(hw - double(in.sngScaleFactorX) * vb::sub32(hw, cx)),
            N(hh - double(in.sngScaleFactorY) * vb::sub32(hh, cy))};
}

} // namespace

PixelOrigin envelopeOrigin(const ArtPlacementInput& in, float printerTwipsPerPixelX, float printerTwipsPerPixelY)
{
    const int32_t w = N(double(in.Width) * in.sngScaleFactorX);
    const int32_t h = N(double(in.Height) * in.sngScaleFactorY);
    const ScaledCentre c = scaledCentre(in, N(in.Width / 2.0 + in.TwipLeft), N(in.Height / 2.0 + in.TwipTop));
    // c is still a centre, so half the scaled size comes off to reach the corner: PrinterLeft 100,
    // px 700 and w 200 give left 700.
    const int32_t top = N(double(in.PrinterTop) + c.py - h / 2.0);
    const int32_t left = N(double(in.PrinterLeft) + c.px - w / 2.0);
    return {N(vb::divide(left, printerTwipsPerPixelX)), N(vb::divide(top, printerTwipsPerPixelY))};
}

CircleOnPage circleOnPage(const ArtPlacementInput& in, double fontSize, float screenTwipsPerPixelX,
                          float screenTwipsPerPixelY, float printerTwipsPerPixelX, float printerTwipsPerPixelY)
{
    const float ratio = float(vb::divide(screenTwipsPerPixelX, printerTwipsPerPixelX));
    CircleOnPage circle;
    // Equal sides take the height branch and so the Y factor.
    if (in.Height > in.Width)
        circle.radius = float(vb::divide(in.Width / 2, screenTwipsPerPixelX)) * in.sngScaleFactorX * ratio;
    else
        circle.radius = float(vb::divide(in.Height / 2, screenTwipsPerPixelY)) * in.sngScaleFactorY * ratio;
    // The circle's centre lies 31 twips below the element's centre.
    const ScaledCentre c = scaledCentre(in, N(in.Width / 2.0 + in.TwipLeft), N(in.Height / 2.0 + in.TwipTop + 31));
    circle.centreY = float(vb::divide(double(in.PrinterTop) + c.py, printerTwipsPerPixelY));
    circle.centreX = float(vb::divide(double(in.PrinterLeft) + c.px, printerTwipsPerPixelX));
    // With 15 screen and 3 printer twips per pixel, ratio is 5, so fontSize 24 at factor 0.5 gives
    // 60.
    circle.letterHeight = N(fontSize * ratio * in.sngScaleFactorY);
    return circle;
}

CircleOnScreen circleOnScreen(float widthTwips, float heightTwips, float twipsPerPixelX, float twipsPerPixelY)
{
    CircleOnScreen circle;
    circle.centreX = float(vb::divide(widthTwips / 2, twipsPerPixelX));
    circle.centreY = float(vb::divide(heightTwips / 2, twipsPerPixelY));
    circle.radius = heightTwips > widthTwips ? circle.centreX : circle.centreY;
    return circle;
}

} // namespace curvix
