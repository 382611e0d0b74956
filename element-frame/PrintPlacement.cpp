/*
 * Maps an element designed on the button face to its printed box on the page, handling the two
 * axes separately with the same rounded steps.
 */
#include "PrintPlacement.h"

#include "runtime/VbNumber.h"

namespace frame {

namespace {

struct Axis {
    int32_t low;
    int32_t high;
};

// One axis of the placement: size, cell half, element centre, scaled centre, edges.
Axis placeAxis(float size, int32_t twipOffset, int32_t cellStart, int32_t cellSize, float scale)
{
    // Rounds to whole twips here, so both edges below start from the same printed size.
    const int32_t printed = vb::N(double(size) * scale);
    const int32_t cellHalf = vb::N(cellSize / 2.0);
    const int32_t centre = vb::N(size / 2.0 + twipOffset);
    // Scales the distance from the cell centre, so a centred element stays centred at any factor.
    // Size 1000 at offset 500, in a cell at 2000 of size 3000, scale 0.5: printed 500, centre
    // 1000, scaled centre 1500 - 0.5 * 500 = 1250, origin 3250, edges 3000 and 3500.
    const int32_t scaledCentre = vb::N(cellHalf - double(scale) * vb::sub32(cellHalf, centre));
    const int32_t origin = vb::add32(cellStart, scaledCentre);
    return {vb::N(origin - printed / 2.0), vb::N(origin + printed / 2.0)};
}

} // namespace

PrintBox PlaceInCell(const PlacementInput& in)
{
    const Axis x = placeAxis(in.Width, in.TwipLeft, in.PrinterLeft, in.PrinterWidth, in.sngScaleFactorX);
    const Axis y = placeAxis(in.Height, in.TwipTop, in.PrinterTop, in.PrinterHeight, in.sngScaleFactorY);
    return {x.low, y.low, x.high, y.high};
}

} // namespace frame
