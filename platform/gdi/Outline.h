#pragma once

#include <QPainterPath>
#include <QRectF>

#include <vector>

#include "GdiTypes.h"

// Outlines of the primitive shapes in device coordinates. A box is given by two corners in
// either order; regions take it as it is, the drawing primitives pass the box one pixel
// smaller on the right and bottom for the brush.
namespace gdi::outline {

QRectF box(double x0, double y0, double x1, double y1);
QPainterPath rectangle(const QRectF& box);
QPainterPath ellipse(const QRectF& box);
// Corner ellipses of cornerW x cornerH, clamped to the box.
QPainterPath roundRect(const QRectF& box, double cornerW, double cornerH);
QPainterPath polygon(const std::vector<QPointF>& points, bool close);

} // namespace gdi::outline
