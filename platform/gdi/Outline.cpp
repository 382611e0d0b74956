/*
 * Builds each primitive shape as a fresh QPainterPath, sharing no state; box puts corners in order
 * first, so the shapes get non-negative sizes.
 */
#include "Outline.h"

#include <algorithm>
#include <cmath>

namespace gdi::outline {

QRectF box(double x0, double y0, double x1, double y1)
{
    return QRectF(QPointF(std::min(x0, x1), std::min(y0, y1)), QPointF(std::max(x0, x1), std::max(y0, y1)));
}

QPainterPath rectangle(const QRectF& box)
{
    QPainterPath path;
    path.addRect(box);
    return path;
}

QPainterPath ellipse(const QRectF& box)
{
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

QPainterPath roundRect(const QRectF& box, double cornerW, double cornerH)
{
    // Corner sizes are full ellipse axes, halved into radii: cornerW 30 on a box 10 wide gives rx
    // = 5.
    const double rx = std::min(std::abs(cornerW), box.width()) / 2;
    const double ry = std::min(std::abs(cornerH), box.height()) / 2;
    QPainterPath path;
    if (box.width() <= 0 || box.height() <= 0)
        return path;
    // A zero corner size in either direction means square corners.
    if (rx <= 0 || ry <= 0)
        path.addRect(box);
    else
        path.addRoundedRect(box, rx, ry, Qt::AbsoluteSize);
    return path;
}

QPainterPath polygon(const std::vector<QPointF>& points, bool close)
{
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    // Adds the edge back to the first point; otherwise the outline stays an open polyline.
    if (close)
        path.closeSubpath();
    return path;
}

} // namespace gdi::outline
