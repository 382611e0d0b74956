/*
 * Builds pixel sets from outlines and combines them. The shape factories each make a path and pass
 * it to fromPath, which rasterises it under a fill mode. Combining and measuring then work on the
 * finished pixels alone.
 */
#include "Region.h"

#include "Outline.h"
#include "WorkTally.h"

namespace gdi {

Region Region::rect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return fromPath(outline::rectangle(outline::box(l, t, r, b)), PolyFillMode::Alternate);
}

Region Region::ellipse(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return fromPath(outline::ellipse(outline::box(l, t, r, b)), PolyFillMode::Alternate);
}

Region Region::roundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h)
{
    return fromPath(outline::roundRect(outline::box(l, t, r, b), w, h), PolyFillMode::Alternate);
}

Region Region::polygon(const std::vector<Point>& points, PolyFillMode mode)
{
    std::vector<QPointF> device;
    device.reserve(points.size());
    for (const Point& p : points)
        device.emplace_back(p.x, p.y);
    return fromPath(outline::polygon(device, true), mode);
}

Region Region::fromPath(const QPainterPath& path, PolyFillMode mode)
{
    return Region(rasterise(path, mode));
}

Region Region::combine(const Region& a, const Region& b, CombineMode mode)
{
    // Starting from a gives Copy its result without reading b.
    Region result = a;
    switch (mode) {
    case CombineMode::And: result = Region(a.pixels_.intersected(b.pixels_)); break;
    case CombineMode::Or: result = Region(a.pixels_.united(b.pixels_)); break;
    case CombineMode::Xor: result = Region(a.pixels_.xored(b.pixels_)); break;
    case CombineMode::Diff: result = Region(a.pixels_.subtracted(b.pixels_)); break;
    case CombineMode::Copy: return result;
    }
    // Copy has already returned, so it adds nothing to the tally; the other modes count the
    // rectangles of both inputs and the result.
    work::tally().rects += a.pixels_.rectCount() + b.pixels_.rectCount() + result.pixels_.rectCount();
    return result;
}

Rect Region::box() const
{
    if (pixels_.isEmpty())
        return {};
    const QRect r = pixels_.boundingRect();
    // QRect's right() is the last pixel inside, so the excluded edge is left plus width: columns 2
    // to 4 give 2 + 3 = 5.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace gdi
