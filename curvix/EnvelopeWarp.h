#pragma once

#include <cstdint>
#include <vector>

#include "GuideCurves.h"
#include "gdi/GdiTypes.h"

// The envelope warp over a text outline read back from a path: the outline is normalised to
// the text's extent and every point is mapped between the top and the bottom guide by index.
// Pure functions over the outline points, so the mapping can be checked on made-up points.
namespace curvix {

struct TextExtent {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const TextExtent&) const = default;
};

// An outline as a path gives it back: a point and its type (move, line, Bezier, with the
// close-figure bit) per entry.
struct Outline {
    std::vector<PathPoint> points;
    std::vector<uint8_t> types;
};

Outline outlineFromPath(const std::vector<gdi::PathPoint>& path);

// Grows the measured extent to the outline's farthest point right and down; points left of
// or above the origin leave it as it is.
TextExtent GetRealTextExtents(const std::vector<PathPoint>& points, TextExtent extent);

// Maps every point between the guides: its share across the extent picks the guide entry
// (nearest index, halves to even) and its share down the extent blends the two rows. A point
// whose guide index falls outside a guide (left of the text's origin) keeps its place; a
// failing step never stops the others.
void warpOutline(std::vector<PathPoint>& points, TextExtent extent, const std::vector<PathPoint>& top,
                 const std::vector<PathPoint>& bottom);

// Moves every point by the offsets; an offset of (0, 0) moves nothing. Raises Overflow (6)
// when a coordinate leaves the 32-bit range.
void offsetOutline(std::vector<PathPoint>& points, int32_t dx, int32_t dy);

// The outline as path points to draw: moves, lines and Bezier triples, each figure closed
// where its points carry the close-figure bit and the last figure closed in any case. A
// Bezier whose three points do not all lie in the outline raises Subscript out of range (9).
std::vector<gdi::PathPoint> drawablePath(const Outline& outline);

} // namespace curvix
