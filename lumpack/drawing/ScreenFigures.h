#pragma once

#include <cstdint>
#include <vector>

#include "DrawingTypes.h"

// The figures of the translucency screens, in device pixels.
namespace lumpack {

struct PixelLine {
    gdi::Point from;
    gdi::Point to;
    bool operator==(const PixelLine&) const = default;
};

// The rectangle's edges in device pixels, each rounded on its own.
gdi::Rect toPixelRect(const RECT& twips, const lumTwipsPerPixelType& tpp);

// One-pixel strips every 2 x step pixels, vertical figures running down, across and up and
// horizontal ones across, down and back. The opposite turns make the crossing pixels drop out
// of a region made from them under either fill mode. Each figure is left open. Raises Overflow
// (6) for edges beyond 16 bits, Invalid procedure call (5) for a step below 1.
std::vector<std::vector<gdi::Point>> ScreenStripFigures(const gdi::Rect& px, int16_t step);

// Grid lines every 6 pixels from the left and top edges; each line ends one pixel past the
// rectangle, so with end points left out the last row or column drawn is its own.
std::vector<PixelLine> ScreenGridLines(const gdi::Rect& px);

} // namespace lumpack
