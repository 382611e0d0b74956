#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

// Pixel-level helpers shared by regions and painting. Nothing here knows about a device
// context; every function works in device pixels.
namespace gdi::raster {

// Formats whose pixels are written straight into their lines as 32-bit words, opaque.
inline bool isDirect32(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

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
// The same pixels row by row, rows in increasing order: visit(row, spans).
void scanPolygonRows(const std::vector<QPolygonF>& polygons, bool winding,
                     const std::function<void(int, const std::vector<RegionBuilder::Span>&)>& visit);

// The pixels of a path's outline (flattened to the default tolerance) row by row, as
// scanPolygonRows finds them; an outline scanned a moment ago is not scanned again.
void scanPathRows(const QPainterPath& path, bool winding,
                  const std::function<void(int, const std::vector<RegionBuilder::Span>&)>& visit);

// Visits the pixels of a line from a to b, b itself left out, in order from a.
template <class Visit>
void walkLine(QPoint a, QPoint b, Visit&& visit)
{
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    QPoint p = a;
    while (p != b) {
        visit(p);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.ry() += sy;
        }
    }
}

// The pixel a point names, far points held a bounded distance from the origin.
QPoint nearestPixel(QPointF p);

// The lines a one-pixel pen runs along the path: between the pixels its flattened vertices
// name.
std::vector<std::pair<QPoint, QPoint>> thinSegments(const QPainterPath& path);

// The pixels of a line from a to b, b itself left out.
void linePixels(QPoint a, QPoint b, std::vector<QPoint>& out);

// Visits the pixels of the same line as runs within a row: visit(y, first, last).
template <class Visit>
void walkLineRuns(QPoint a, QPoint b, Visit&& visit)
{
    bool open = false;
    int y = 0, first = 0, last = 0;
    walkLine(a, b, [&](QPoint p) {
        if (open && p.y() == y) {
            first = std::min(first, p.x());
            last = std::max(last, p.x());
            return;
        }
        if (open)
            visit(y, first, last);
        open = true;
        y = p.y();
        first = last = p.x();
    });
    if (open)
        visit(y, first, last);
}

// A region's pixels as rows of spans, for writing runs of pixels straight through it. Runs
// that follow each other row by row (as a line's do) find their row at once.
class RowSpans {
public:
    explicit RowSpans(const QRegion& region);
    // Calls paint(first, last) for each part of the run first..last of row y inside the region.
    template <class Paint>
    void clip(int y, int first, int last, Paint&& paint) const
    {
        const Band* b = band(y);
        if (!b)
            return;
        for (size_t i = b->begin; i < b->end; ++i) {
            const auto [from, to] = spans_[i];
            if (from > last)
                break;
            if (to >= first)
                paint(std::max(from, first), std::min(to, last));
        }
    }

    // Calls paint(top, bottom) for each part of column x from top to bottom inside the region.
    template <class Paint>
    void clipColumn(int x, int top, int bottom, Paint&& paint) const
    {
        auto b = std::lower_bound(bands_.begin(), bands_.end(), top, [](const Band& band, int row) { return band.bottom < row; });
        for (; b != bands_.end() && b->top <= bottom; ++b) {
            for (size_t i = b->begin; i < b->end && spans_[i].first <= x; ++i) {
                if (x <= spans_[i].second) {
                    paint(std::max(b->top, top), std::min(b->bottom, bottom));
                    break;
                }
            }
        }
    }

private:
    struct Band {
        int top, bottom;
        size_t begin, end; // its spans
    };
    const Band* band(int y) const;

    std::vector<Band> bands_;
    std::vector<std::pair<int, int>> spans_;
    mutable size_t cursor_ = 0;
};
QRegion pixelsToRegion(std::vector<QPoint> pixels);

// The pixels a pen of the given width (device pixels) covers along the path: one pixel wide by
// lines between the rounded vertices, wider pens centred on the pixels the vertices name.
QRegion stroke(const QPainterPath& path, int width);

} // namespace gdi::raster
