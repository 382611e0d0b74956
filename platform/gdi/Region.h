#pragma once

#include <QPainterPath>
#include <QRegion>

#include <optional>
#include <vector>

#include "GdiTypes.h"

namespace gdi {

// A set of device pixels. Every region is made by the one rasteriser of this layer
// (rasterise.h), the same that fills shapes, so a region and a fill of the same outline
// always cover the same pixels.
class Region {
public:
    Region() = default;
    explicit Region(QRegion pixels) : pixels_(std::move(pixels)) {}

    // Pixels (l, t) to (r - 1, b - 1); the corners may come in either order.
    static Region rect(int32_t l, int32_t t, int32_t r, int32_t b);
    // The ellipse inscribed in the box (l, t)-(r, b), right and bottom excluded.
    static Region ellipse(int32_t l, int32_t t, int32_t r, int32_t b);
    // The rounded rectangle with corner ellipses w x h.
    static Region roundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h);
    static Region polygon(const std::vector<Point>& points, PolyFillMode mode);
    // The pixels whose centres lie inside the path under the fill mode.
    static Region fromPath(const QPainterPath& path, PolyFillMode mode);

    // The result of combining a and b; Copy gives a.
    static Region combine(const Region& a, const Region& b, CombineMode mode);

    bool isEmpty() const { return pixels_.isEmpty(); }
    bool contains(int x, int y) const { return pixels_.contains(QPoint(x, y)); }
    Rect box() const;
    void offset(int dx, int dy) { pixels_.translate(dx, dy); }
    const QRegion& pixels() const { return pixels_; }

    // Equal when they hold the same pixels: QRegion's own comparison also compares how the
    // rectangles happen to be split, which depends on how each region was built.
    bool operator==(const Region& o) const { return pixels_.xored(o.pixels_).isEmpty(); }

private:
    QRegion pixels_;
};

// The one rasteriser: the pixels whose centres lie inside the outline (with within, only
// those inside it). Fills and regions both come from here.
QRegion rasterise(const QPainterPath& path, PolyFillMode mode, const std::optional<QRect>& within = std::nullopt);

} // namespace gdi
