#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QRegion>

#include <utility>
#include <vector>

// Pixel-level helpers shared by regions and painting. Nothing here knows about a device
// context; every function works in device pixels.
namespace gdi::raster {

// Row-by-row construction of a QRegion in the canonical banded form Qt itself produces, so
// two regions of the same pixels compare equal however they were made.
class RegionBuilder {
public:
    using Span = std::pair<int, int>; // first and last pixel, both included
    // Rows must come in increasing order; spans sorted, non-overlapping, not abutting.
    void addRow(int y, const std::vector<Span>& spans);
    QRegion finish();

private:
    void flushBand();

    std::vector<QRect> rects_;
    std::vector<Span> band_;
    int bandTop_ = 0;
    int bandHeight_ = 0;
};

// Every subpath of the path as a polygon (curves flattened to within tolerance pixels).
std::vector<QPolygonF> flatten(const QPainterPath& path, double tolerance = 0.05);
// Points along a cubic Bezier from p0 (excluded) to p3 (included).
void flattenCubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double tolerance, QPolygonF& out);

// The pixels whose centres lie inside the polygons (each closed implicitly).
QRegion scanPolygons(const std::vector<QPolygonF>& polygons, bool winding);

// The pixels of a line from a to b, b itself left out.
void linePixels(QPoint a, QPoint b, std::vector<QPoint>& out);
QRegion pixelsToRegion(std::vector<QPoint> pixels);

// The pixels a pen of the given width (device pixels) covers along the path: one pixel wide by
// lines between the rounded vertices, wider pens centred on the pixels the vertices name.
QRegion stroke(const QPainterPath& path, int width);

} // namespace gdi::raster
