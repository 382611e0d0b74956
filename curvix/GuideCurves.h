#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The top and bottom guide curves of the envelope shapes: one point per device pixel column
// of the art-text box. Pure arithmetic, so the guides can be checked without a device.
namespace curvix {

// A point of a guide or of a text outline, in device pixels, y growing downward.
struct PathPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PathPoint&) const = default;
};

enum vbShape : int32_t {
    vbShapeRegular = 1,
    vbShapePennantRight = 2,
    vbShapePennantLeft = 3,
    vbShapePennantUp = 4,
    vbShapePennantDown = 5,
    vbShapeFlagRight = 6,
    vbShapeFlagLeft = 7,
    vbShapeFlagUp = 8,
    vbShapeFlagDown = 9,
    vbShapeConvexUp = 10,
    vbShapeConvexDown = 11,
    vbShapeArchDown = 12,
    vbShapeArchUp = 13,
    vbShapeDoubleConvex = 14,
    vbShapeDoubleConcave = 15,
    vbShapeCircleTopHalf = 16,
    vbShapeCircleBottomHalf = 17,
    vbShapeWaveAdvancing = 18,
    vbShapeWaveReceding = 19,
};

// The box the guides span: c is its last column, H its bottom row (both at least 0).
struct GuideBox {
    int16_t c = 0;
    int16_t H = 0;
};

// The box on screen: the buffer's size in twips over the screen's twips per pixel, less one.
GuideBox screenGuideBox(double widthTwips, double heightTwips, double twipsPerPixelX, double twipsPerPixelY);
// The box on paper: the element's size scaled into printer pixels. Nothing is subtracted, so
// the printed box has one column and one row more than its size.
GuideBox printerGuideBox(double widthTwips, double heightTwips, double twipsPerPixelX, double twipsPerPixelY,
                         float scaleX, float scaleY);

struct Guides {
    std::vector<PathPoint> top;
    std::vector<PathPoint> bottom;
};

// The guides of a shape; no value for a shape outside 1 to 19. The circle and wave shapes
// (16 to 19) have no guides and give two empty arrays. Every guide of shapes 1 to 15 has at
// least one point, also in a box one pixel wide. Raises Overflow (6) where a 16-bit quantity
// leaves its range.
std::optional<Guides> buildGuides(int32_t shape, GuideBox box);

// The slope between two points, 0 for a vertical step.
double dCalcSlope(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Writes one guide entry per column that the polyline's segments cover; columns outside the
// guide are skipped and a column shared by two segments keeps the later segment's row.
void CalculateCurvedPathPoints(std::vector<PathPoint>& guide, const std::vector<PathPoint>& curvePoints);

// The cubic Bezier from p0 to p3 as a polyline of whole pixels: starts at p0, ends at p3, and
// never turns left when the control points' x do not decrease.
std::vector<PathPoint> flattenBezier(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3);

} // namespace curvix
