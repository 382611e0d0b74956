#include "Region.h"

namespace gdi {

Region Region::rect(int32_t, int32_t, int32_t, int32_t) { return {}; }
Region Region::ellipse(int32_t, int32_t, int32_t, int32_t) { return {}; }
Region Region::roundRect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return {}; }
Region Region::polygon(const std::vector<Point>&, PolyFillMode) { return {}; }
Region Region::fromPath(const QPainterPath&, PolyFillMode) { return {}; }
Region Region::combine(const Region& a, const Region&, CombineMode) { return a; }
Rect Region::box() const { return {}; }

QRegion rasterise(const QPainterPath&, PolyFillMode) { return {}; }

} // namespace gdi
