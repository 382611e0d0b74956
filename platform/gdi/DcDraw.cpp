#include "Dc.h"

#include <QTransform>

#include <algorithm>
#include <utility>

#include "Outline.h"
#include "Raster.h"

// Lines and shapes. A device point names a pixel: one-pixel pens run through the named pixels
// (the end pixel of a line left out), brushes fill the pixels whose centres lie inside.
namespace gdi {

namespace {

// The box of a primitive with a pen: the outline runs through its first and last pixels, and
// the brush fills one pixel less on the right and bottom, which is all a null pen shows.
QRectF innerBox(const QRectF& box)
{
    return QRectF(box.topLeft(), QSizeF(std::max(0.0, box.width() - 1), std::max(0.0, box.height() - 1)));
}

} // namespace

QPainterPath Dc::toDevicePath(const QPainterPath& logical) const
{
    if (mapMode_ == MapMode::Text)
        return logical;
    const QPointF origin = toDevice(0, 0);
    const QPointF unit = toDevice(1, 1) - origin;
    return QTransform(unit.x(), 0, 0, unit.y(), origin.x(), origin.y()).map(logical);
}

void Dc::strokeDevicePath(const QPainterPath& device, const Pen& pen)
{
    if (pen.style == PenStyle::Null || !image_)
        return;
    // Under a mix that reads what is there, the pixels where lines cross are changed once.
    if (devicePenWidth(pen) <= 1 && !mixReadsDestination()) {
        // Each line straight into the image: the pixels are the same as the region of all of
        // them, which would only be built to be filled. (A target that needs the general path
        // refuses the first line already.)
        const auto segments = raster::thinSegments(device);
        if (std::all_of(segments.begin(), segments.end(), [&](const auto& s) { return drawThinLine(s.first, s.second, pen); }))
            return;
    }
    paintRegion(raster::stroke(device, devicePenWidth(pen), paintBounds()), pen.color, rop2_);
}

QRect Dc::paintBounds() const
{
    QRect bounds(QPoint(0, 0), image_->size());
    if (area_)
        bounds &= *area_;
    if (clip_)
        bounds &= clip_->pixels().boundingRect();
    return bounds;
}

void Dc::fillDevicePath(const QPainterPath& device)
{
    if (brush_.style == BrushStyle::Null || !image_)
        return;
    paintPath(device, fillMode_, brush_.color, rop2_);
}

void Dc::fillAndStroke(const QPainterPath& device)
{
    if (!mixReadsDestination() || !image_ || brush_.style == BrushStyle::Null || pen_.style == PenStyle::Null) {
        fillDevicePath(device);
        strokeDevicePath(device, pen_);
        return;
    }
    // The outline's pixels take the pen alone.
    const QRegion outline = raster::stroke(device, devicePenWidth(pen_), paintBounds());
    paintRegion(rasterise(device, fillMode_, paintBounds()).subtracted(outline), brush_.color, rop2_);
    paintRegion(outline, pen_.color, rop2_);
}

void Dc::drawShape(const QPainterPath& outline)
{
    if (inBracket_) {
        path_.addClosedFigures(outline);
        return;
    }
    fillAndStroke(outline);
}

Point Dc::moveTo(int32_t x, int32_t y)
{
    const Point previous = std::exchange(current_, Point{x, y});
    if (inBracket_)
        path_.moveTo(devicePoint(x, y));
    return previous;
}

void Dc::lineTo(int32_t x, int32_t y)
{
    const QPointF from = devicePoint(current_.x, current_.y);
    const QPointF to = devicePoint(x, y);
    current_ = Point{x, y};
    if (inBracket_) {
        path_.lineTo(to);
        return;
    }
    if (drawThinLine(raster::nearestPixel(from), raster::nearestPixel(to), pen_))
        return;
    strokeDevicePath(outline::polygon({from, to}, false), pen_);
}

void Dc::polyline(const std::vector<Point>& points)
{
    if (points.size() < 2)
        return;
    const std::vector<QPointF> device = devicePoints(points);
    if (!inBracket_) {
        strokeDevicePath(outline::polygon(device, false), pen_);
        return;
    }
    path_.moveTo(device.front());
    for (size_t i = 1; i < device.size(); ++i)
        path_.lineTo(device[i]);
    path_.moveTo(devicePoint(current_.x, current_.y));
}

void Dc::polyBezierTo(const std::vector<Point>& points)
{
    const size_t count = points.size() / 3 * 3;
    if (count == 0)
        return;
    QPainterPath curve(devicePoint(current_.x, current_.y));
    for (size_t i = 0; i < count; i += 3) {
        const QPointF c1 = devicePoint(points[i].x, points[i].y);
        const QPointF c2 = devicePoint(points[i + 1].x, points[i + 1].y);
        const QPointF end = devicePoint(points[i + 2].x, points[i + 2].y);
        if (inBracket_)
            path_.bezierTo(c1, c2, end);
        curve.cubicTo(c1, c2, end);
    }
    current_ = points[count - 1];
    if (!inBracket_)
        strokeDevicePath(curve, pen_);
}

void Dc::rectangle(int32_t l, int32_t t, int32_t r, int32_t b)
{
    const QPointF a = devicePoint(l, t);
    const QPointF c = devicePoint(r, b);
    drawShape(outline::rectangle(innerBox(outline::box(a.x(), a.y(), c.x(), c.y()))));
}

void Dc::ellipse(int32_t l, int32_t t, int32_t r, int32_t b)
{
    const QPointF a = devicePoint(l, t);
    const QPointF c = devicePoint(r, b);
    drawShape(outline::ellipse(innerBox(outline::box(a.x(), a.y(), c.x(), c.y()))));
}

void Dc::roundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h)
{
    const QPointF a = devicePoint(l, t);
    const QPointF c = devicePoint(r, b);
    const QRectF box = innerBox(outline::box(a.x(), a.y(), c.x(), c.y()));
    drawShape(outline::roundRect(box, w * scaleX(), h * scaleY()));
}

void Dc::polygon(const std::vector<Point>& points)
{
    if (points.size() < 2)
        return;
    drawShape(outline::polygon(devicePoints(points), true));
}

void Dc::polyPolygon(const std::vector<std::vector<Point>>& polygons)
{
    QPainterPath outline;
    for (const std::vector<Point>& points : polygons) {
        if (points.size() >= 2)
            outline.addPath(outline::polygon(devicePoints(points), true));
    }
    drawShape(outline);
}

} // namespace gdi
