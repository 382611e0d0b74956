/*
 * Works out a picture's printed box by running each axis separately through placeAxis in screen
 * pixels, then converting start and length to printer pixels one by one.
 */
#include "PicturePlacement.h"

#include "runtime/VbNumber.h"

namespace lumpack {

namespace {

// One axis: the printed length and where it starts, in screen pixels.
struct Span {
    int32_t start = 0;
    int32_t length = 0;
};

// Scales the distance between the two centres, then steps back half the scaled length. With 1500
// twips at 15 per pixel, scale 2, position 100 and a cell 400 long starting at 10, the length is
// 200, half 200, centre 150, scaled 200 - 2 x 50 = 100, and the start 110 - 100 = 10.
Span placeAxis(double twips, double screenTpp, double scale, int32_t position, int32_t cellStart, int32_t cellLength)
{
    Span s;
    s.length = vb::N(twips / screenTpp * scale);
    const int32_t half = vb::N(cellLength / 2.0);
    const int32_t centre = vb::N(twips / screenTpp / 2.0 + position);
    const int32_t scaled = vb::N(half - scale * vb::sub32(half, centre));
    s.start = vb::N(vb::add32(scaled, cellStart) - s.length / 2.0);
    return s;
}

// Screen pixels to printer pixels, the quotient of the two scales taken first.
int32_t toPrinter(int32_t pixels, double screenTpp, double printerTpp)
{
    return vb::N(vb::divide(screenTpp, printerTpp) * pixels);
}

} // namespace

PicturePrintBox placePictureInCell(const PicturePlacementInput& in)
{
    const Span x = placeAxis(in.Width, in.screenTwipsPerPixelX, in.sngScaleFactorX, in.PixelLeft, in.PrinterLeft,
                             in.PrinterWidth);
    const Span y = placeAxis(in.Height, in.screenTwipsPerPixelY, in.sngScaleFactorY, in.PixelTop, in.PrinterTop,
                             in.PrinterHeight);
    PicturePrintBox box;
    box.width = toPrinter(x.length, in.screenTwipsPerPixelX, in.printerTwipsPerPixelX);
    box.height = toPrinter(y.length, in.screenTwipsPerPixelY, in.printerTwipsPerPixelY);
    box.top = toPrinter(y.start, in.screenTwipsPerPixelY, in.printerTwipsPerPixelY);
    box.left = toPrinter(x.start, in.screenTwipsPerPixelX, in.printerTwipsPerPixelX);
    return box;
}

} // namespace lumpack
