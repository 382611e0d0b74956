#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>
#include <utility>
#include <vector>

// Cutting drawing to a rectangle a little larger than the page before it is rasterised. A
// crafted metafile can place a figure millions of pixels away; cut to the page, it costs what
// its visible part costs. Inside the rectangle nothing changes: the edges a cut adds lie on
// the rectangle's border, outside the page.
namespace metafile {

// The part of the polygon inside bounds (Sutherland-Hodgman); empty when nothing is inside.
std::vector<QPointF> clipPolygon(const std::vector<QPointF>& polygon, const QRectF& bounds);

// The part of the segment inside bounds (Liang-Barsky), or nothing.
std::optional<std::pair<QPointF, QPointF>> clipSegment(QPointF a, QPointF b, const QRectF& bounds);

} // namespace metafile
