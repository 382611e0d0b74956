#include "GuideCurves.h"

#include <algorithm>
#include <cmath>

#include "CurvixLibrary.h"
#include "runtime/VbNumber.h"

namespace curvix {

namespace {

using vb::N;
using vb::N16;

constexpr const char* kSource = "lumCurvix";

int16_t to16(int64_t v)
{
    if (v < INT16_MIN || v > INT16_MAX)
        vb::raise(vb::kOverflow);
    return int16_t(v);
}

GuideBox clampedBox(int16_t c, int16_t H)
{
    // H is clamped before c, as the box is measured.
    if (H < 0)
        H = 0;
    if (c < 0)
        c = 0;
    return {c, H};
}

// A guide sized to the bounds 0 to upper, every entry (0, 0) until it is written.
std::vector<PathPoint> sizedGuide(int32_t upper)
{
    if (upper < 0)
        vb::raise(vb::kSubscriptOutOfRange);
    return std::vector<PathPoint>(size_t(upper) + 1);
}

std::vector<PathPoint> straightGuide(int16_t c, int32_t row)
{
    std::vector<PathPoint> guide = sizedGuide(c);
    for (int32_t i = 0; i <= c; ++i)
        guide[size_t(i)] = {i, row};
    return guide;
}

// The fraction of the way across the box. A box one column wide has only its left end.
double across(int32_t i, int16_t c) { return c == 0 ? 0.0 : double(i) / double(c); }

// Shapes 2, 3, 6, 7: full height at one end, a band 2m high about the middle at the other.
Guides taperedGuides(GuideBox box, int16_t m, bool narrowAtRight)
{
    const int16_t mid = N16(box.H / 2.0);
    const int16_t span = vb::sub16(mid, m);
    Guides g{sizedGuide(box.c), sizedGuide(box.c)};
    for (int32_t i = 0; i <= box.c; ++i) {
        const double f = narrowAtRight ? 1.0 - across(i, box.c) : across(i, box.c);
        g.top[size_t(i)] = {i, N((mid - f * span) - m)};
        g.bottom[size_t(i)] = {i, N((f * span + mid) + m)};
    }
    return g;
}

// Shapes 4, 5, 8, 9: one guide squeezed into a stretch about m columns wide, centred.
std::vector<PathPoint> narrowedGuide(int32_t upper, int16_t g, int16_t m, int32_t row)
{
    std::vector<PathPoint> guide = sizedGuide(upper);
    for (int32_t i = 0; i <= upper; ++i)
        guide[size_t(i)] = {N(vb::add16(i, g) - m / 2.0), row};
    return guide;
}

Guides narrowedGuides(GuideBox box, double share, bool narrowTop)
{
    const int16_t m = N16(box.c * share);
    const int16_t g = N16(box.c / 2.0);
    if (narrowTop) {
        const int32_t upper = vb::add16(vb::sub16(box.c, vb::mul16(2, g)), m);
        return {narrowedGuide(upper, g, m, 0), straightGuide(box.c, box.H)};
    }
    return {straightGuide(box.c, 0), narrowedGuide(m, g, m, box.H)};
}

// One curved guide over the bounds 0 to upper: a Bezier whose ends lie on row e and whose
// inner control points lie on row k, read back one point per column.
std::vector<PathPoint> curvedGuide(int16_t c, int32_t upper, int32_t e, int32_t k)
{
    std::vector<PathPoint> guide = sizedGuide(upper);
    const PathPoint p0{0, e}, p1{N(c * 0.25), k}, p2{N(c * 0.75), k}, p3{c, e};
    CalculateCurvedPathPoints(guide, flattenBezier(p0, p1, p2, p3));
    return guide;
}

struct CurveRows {
    int32_t e = 0;
    int32_t k = 0;
};

CurveRows bulgingUp(int16_t H)
{
    const int32_t e = N(H * 0.33);
    return {e, N(e - H / 3.0)};
}

CurveRows saggingDown(int16_t H) { return {0, N(H / 3.0)}; }

CurveRows bottomBulgingUp(int16_t H) { return {H, N(H - H / 3.0)}; }

CurveRows bottomSaggingDown(int16_t H)
{
    const int32_t e = N((H / 3.0) * 2);
    return {e, N(H / 3.0 + e)};
}

Guides curvedGuides(GuideBox box, CurveRows top, std::optional<CurveRows> bottom, bool shortBottom)
{
    Guides g;
    g.top = curvedGuide(box.c, box.c, top.e, top.k);
    if (!bottom) {
        g.bottom = straightGuide(box.c, box.H);
        return g;
    }
    // The sagging bottom guide stops one column short of the box; a box one column wide
    // still keeps one point, so the warp always has something to map onto.
    const int32_t upper = shortBottom ? std::max<int32_t>(box.c - 1, 0) : box.c;
    g.bottom = curvedGuide(box.c, upper, bottom->e, bottom->k);
    return g;
}

Guides guidesFor(int32_t shape, GuideBox box)
{
    const int16_t H = box.H;
    switch (shape) {
    case vbShapeRegular:
        return {straightGuide(box.c, 0), straightGuide(box.c, H)};
    case vbShapePennantRight:
    case vbShapePennantLeft:
        return taperedGuides(box, N16(H * 0.125), shape == vbShapePennantRight);
    case vbShapeFlagRight:
    case vbShapeFlagLeft:
        return taperedGuides(box, N16(H * 0.25), shape == vbShapeFlagRight);
    case vbShapePennantUp:
    case vbShapePennantDown:
        return narrowedGuides(box, 0.2, shape == vbShapePennantUp);
    case vbShapeFlagUp:
    case vbShapeFlagDown:
        return narrowedGuides(box, 0.45, shape == vbShapeFlagUp);
    case vbShapeConvexUp: {
        const int32_t e = N(H * 0.33);
        return curvedGuides(box, {e, N(e - H * 0.5)}, std::nullopt, false);
    }
    case vbShapeConvexDown:
        return curvedGuides(box, {0, N(H * 0.5)}, std::nullopt, false);
    case vbShapeArchDown:
        return curvedGuides(box, saggingDown(H), bottomSaggingDown(H), true);
    case vbShapeArchUp:
        return curvedGuides(box, bulgingUp(H), bottomBulgingUp(H), false);
    case vbShapeDoubleConvex:
        return curvedGuides(box, bulgingUp(H), bottomSaggingDown(H), true);
    case vbShapeDoubleConcave:
        return curvedGuides(box, saggingDown(H), bottomBulgingUp(H), false);
    default:
        return {};
    }
}

// Points of a cubic at parameter t, in double precision.
double cubicAt(double a, double b, double c, double d, double t)
{
    const double u = 1.0 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

} // namespace

GuideBox screenGuideBox(double widthTwips, double heightTwips, double twipsPerPixelX, double twipsPerPixelY)
{
    const int16_t c = N16(vb::divide(widthTwips, twipsPerPixelX) - 1);
    const int16_t H = N16(vb::divide(heightTwips, twipsPerPixelY) - 1);
    return clampedBox(c, H);
}

GuideBox printerGuideBox(double widthTwips, double heightTwips, double twipsPerPixelX, double twipsPerPixelY,
                         float scaleX, float scaleY)
{
    const int16_t c = N16(vb::divide(widthTwips, twipsPerPixelX) * scaleX);
    const int16_t H = N16(vb::divide(heightTwips, twipsPerPixelY) * scaleY);
    return clampedBox(c, H);
}

std::optional<Guides> buildGuides(int32_t shape, GuideBox box)
{
    if (shape < 1 || shape > 19)
        return std::nullopt;
    return guidesFor(shape, box);
}

double dCalcSlope(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return frame::guarded(errorRecord(), "dCalcSlope", kSource, [&](frame::Step&) {
        if (x1 == x2)
            return 0.0;
        return double(vb::sub32(y2, y1)) / double(vb::sub32(x2, x1));
    });
}

void CalculateCurvedPathPoints(std::vector<PathPoint>& guide, const std::vector<PathPoint>& curvePoints)
{
    frame::guarded(errorRecord(), "CalculateCurvedPathPoints", kSource, [&](frame::Step& step) {
        // The counters are 16-bit and step past their end value, so a curve or a column
        // reaching 32767 overflows, as the box arithmetic demands.
        const int16_t lastSegment = vb::sub16(to16(int64_t(curvePoints.size())), 2);
        for (int32_t i = 0; i <= lastSegment; i = vb::add16(i, 1)) {
            step(2);
            const PathPoint a = curvePoints[size_t(i)];
            const PathPoint b = curvePoints[size_t(i) + 1];
            const double s = dCalcSlope(a.x, a.y, b.x, b.y);
            step(3);
            const int16_t last = to16(b.x);
            for (int32_t j = to16(a.x); j <= last; j = vb::add16(j, 1)) {
                if (j >= 0 && size_t(j) < guide.size())
                    guide[size_t(j)] = {j, N(vb::sub32(j, a.x) * s + a.y)};
            }
        }
    });
}

std::vector<PathPoint> flattenBezier(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3)
{
    // Enough uniform steps that the polyline stays within a quarter pixel of the curve,
    // from the bound on the cubic's second differences.
    const double ddx = std::max(std::abs(p0.x - 2.0 * p1.x + p2.x), std::abs(p1.x - 2.0 * p2.x + p3.x));
    const double ddy = std::max(std::abs(p0.y - 2.0 * p1.y + p2.y), std::abs(p1.y - 2.0 * p2.y + p3.y));
    const int steps = std::clamp(int(std::ceil(std::sqrt(3.0 * std::hypot(ddx, ddy)))), 1, 4096);
    std::vector<PathPoint> points;
    points.reserve(size_t(steps) + 1);
    points.push_back(p0);
    for (int s = 1; s < steps; ++s) {
        const double t = double(s) / steps;
        const PathPoint p{int32_t(std::nearbyint(cubicAt(p0.x, p1.x, p2.x, p3.x, t))),
                          int32_t(std::nearbyint(cubicAt(p0.y, p1.y, p2.y, p3.y, t)))};
        if (!(p == points.back()))
            points.push_back(p);
    }
    if (!(p3 == points.back()) || points.size() == 1)
        points.push_back(p3);
    return points;
}

} // namespace curvix
