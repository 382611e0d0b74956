#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "RasterOps.h"
#include "WorkTally.h"

// Pixel-level helpers shared by regions and painting. Nothing here knows about a device
// context; every function works in device pixels.
namespace gdi::raster {

// Formats whose pixels are written straight into their lines as 32-bit words, opaque.
inline bool isDirect32(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// Fills r, which lies inside the image, with one 32-bit value; the image is detached once,
// not once per row.
void fillRect32(QImage& image, const QRect& r, QRgb value);
// Puts each pixel of r, which lies inside the image, through the operation (which uses no
// source): straight through the lines of a 32-bit image, pixel by pixel in any other.
void combineRect(QImage& image, const QRect& r, const TernaryOp& op);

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
// The same, less the subpaths lying wholly outside the area: each is closed when scanned, so
// it changes no pixel inside the area (a glyph of a long text far from what can show).
std::vector<QPolygonF> flattenWithin(const QPainterPath& path, const std::optional<QRect>& within,
                                     double tolerance = 0.05);
// Points along a cubic Bezier from p0 (excluded) to p3 (included).
void flattenCubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double tolerance, QPolygonF& out);

// The pixels whose centres lie inside the polygons (each closed implicitly); with within, only
// its pixels.
QRegion scanPolygons(const std::vector<QPolygonF>& polygons, bool winding,
                     const std::optional<QRect>& within = std::nullopt);
// The same pixels row by row, rows in increasing order: visit(row, spans). With within, only
// its pixels: rows outside it are not scanned at all, the spans are cut to it.
void scanPolygonRows(const std::vector<QPolygonF>& polygons, bool winding,
                     const std::function<void(int, const std::vector<RegionBuilder::Span>&)>& visit,
                     const std::optional<QRect>& within = std::nullopt);

// The pixels of a path's outline (flattened to the default tolerance) row by row, as
// scanPolygonRows finds them; an outline scanned a moment ago is not scanned again.
void scanPathRows(const QPainterPath& path, bool winding,
                  const std::function<void(int, const std::vector<RegionBuilder::Span>&)>& visit,
                  const std::optional<QRect>& within = std::nullopt);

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

// walkLine's walk as a function of the step: step n lights the pixel n along the major axis
// (the longer one) and floor((2 minorLength n + majorLength) / (2 majorLength)) along the minor
// one, each in its own direction. The walk's error term is that floor's remainder, so a part of
// the line can be walked without stepping what lies before it.
struct LineSteps {
    bool xMajor = true;
    int major0 = 0, minor0 = 0;       // the first pixel along each axis
    int majorStep = 1, minorStep = 1; // +1 or -1
    int64_t majorLength = 0, minorLength = 0;
    int64_t first = 0, last = -1;     // the steps kept, both included
    QPoint start;                     // the pixel of the first step kept
    int64_t rest = 0;                 // and the floor's remainder there

    bool empty() const { return first > last; }
    // One step along the major axis, and one along the minor axis.
    QPoint along() const { return xMajor ? QPoint(majorStep, 0) : QPoint(0, majorStep); }
    QPoint across() const { return xMajor ? QPoint(0, minorStep) : QPoint(minorStep, 0); }
};

// The steps of the line from a to b (b left out) whose pixels lie inside bounds.
LineSteps lineStepsWithin(QPoint a, QPoint b, const QRect& bounds);

// Walks the kept steps of a line, starting on its start pixel: at() on each pixel, along()
// between pixels, and across() after along() where the walk also moves on the minor axis.
template <class At, class Along, class Across>
void stepLine(const LineSteps& s, At&& at, Along&& along, Across&& across)
{
    const int64_t twiceMajor = 2 * s.majorLength, twiceMinor = 2 * s.minorLength;
    int64_t rest = s.rest;
    for (int64_t left = s.last - s.first;; --left) {
        at();
        if (left == 0)
            return;
        along();
        rest += twiceMinor;
        if (rest >= twiceMajor) {
            rest -= twiceMajor;
            across();
        }
    }
}

// Visits the pixels of the line from a to b (b left out) that lie inside bounds, in order
// from a: visit(x, y). The parts outside bounds are not stepped.
template <class Visit>
void walkLineWithin(QPoint a, QPoint b, const QRect& bounds, Visit&& visit)
{
    const LineSteps s = lineStepsWithin(a, b, bounds);
    if (s.empty())
        return;
    QPoint p = s.start;
    const QPoint along = s.along(), across = s.across();
    stepLine(s, [&] { visit(p.x(), p.y()); }, [&] { p += along; }, [&] { p += across; });
}

// A region as one bit per pixel of its box, for testing single pixels without searching
// spans. A pixel's bit is its place in the box's rows, so a step of a line moves the bit by
// a fixed offset.
class PixelMask {
public:
    explicit PixelMask(const QRect& box);
    const QRect& box() const { return box_; }
    // Adds the pixels first..last of row y, all inside the box.
    void add(int y, int first, int last);

    qsizetype bitOf(QPoint p) const { return qsizetype(p.y() - top_) * pitch_ + (p.x() - left_); }
    qsizetype offsetOf(QPoint step) const { return qsizetype(step.y()) * pitch_ + step.x(); }
    const uint64_t* words() const { return words_.data(); }
    static bool test(const uint64_t* words, qsizetype bit) { return (words[bit >> 6] >> (bit & 63)) & 1; }

private:
    QRect box_;
    int left_ = 0, top_ = 0;
    qsizetype pitch_ = 0; // bits a row, a whole number of words
    std::vector<uint64_t> words_;
};

// A region's pixels as rows of spans, for writing runs of pixels straight through it. Runs
// that follow each other row by row (as a line's do) find their row at once.
class RowSpans {
public:
    explicit RowSpans(const QRegion& region);
    // The smallest box holding every pixel of the region.
    const QRect& box() const { return box_; }
    // The region's pixels within area as a mask over area, kept until another area is asked
    // for. The area is what a target can show of the region: the region may reach far beyond.
    const PixelMask& mask(const QRect& area) const;

    // Calls paint(first, last) for each part of the run first..last of row y inside the region.
    // The spans of a row with many holes are found by halving, not walked from the left.
    template <class Paint>
    void clip(int y, int first, int last, Paint&& paint) const
    {
        const Band* b = band(y);
        if (!b)
            return;
        int64_t visited = 0;
        for (size_t i = firstReaching(*b, first); i < b->end; ++i, ++visited) {
            const auto [from, to] = spans_[i];
            if (from > last)
                break;
            paint(std::max(from, first), std::min(to, last));
        }
        work::tally().rects += visited + work::depth(int64_t(b->end - b->begin));
    }

    // Calls paint(top, bottom) for each part of column x from top to bottom inside the region.
    template <class Paint>
    void clipColumn(int x, int top, int bottom, Paint&& paint) const
    {
        auto b = std::lower_bound(bands_.begin(), bands_.end(), top, [](const Band& band, int row) { return band.bottom < row; });
        int64_t visited = work::depth(int64_t(bands_.size()));
        for (; b != bands_.end() && b->top <= bottom; ++b) {
            const size_t i = firstReaching(*b, x);
            visited += work::depth(int64_t(b->end - b->begin));
            if (i < b->end && spans_[i].first <= x)
                paint(std::max(b->top, top), std::min(b->bottom, bottom));
        }
        work::tally().rects += visited;
    }

private:
    struct Band {
        int top, bottom;
        size_t begin, end; // its spans
    };
    const Band* band(int y) const
    {
        const size_t near = cursor_;
        if (near < bands_.size() && bands_[near].top <= y && y <= bands_[near].bottom)
            return &bands_[near];
        for (size_t next : {near + 1, near - 1}) {
            if (next < bands_.size() && bands_[next].top <= y && y <= bands_[next].bottom) {
                cursor_ = next;
                return &bands_[next];
            }
        }
        return findBand(y);
    }
    const Band* findBand(int y) const;
    // The first span of the band that reaches column x or beyond.
    size_t firstReaching(const Band& b, int x) const
    {
        return size_t(std::partition_point(spans_.begin() + std::ptrdiff_t(b.begin), spans_.begin() + std::ptrdiff_t(b.end),
                                           [x](const std::pair<int, int>& s) { return s.second < x; }) -
                      spans_.begin());
    }

    std::vector<Band> bands_;
    std::vector<std::pair<int, int>> spans_;
    QRect box_;
    mutable size_t cursor_ = 0;
    mutable std::unique_ptr<PixelMask> mask_;
};

// Writes one colour straight into the lines of a 32-bit image through a clip (none: the whole
// image), or with a mix puts each pixel through it (an operation with the pen as its pattern,
// which reads the pixel there). The lines are taken once: every QImage accessor is a call, and
// bits() also checks for a shared copy to detach from.
class RunWriter {
public:
    RunWriter(QImage& image, const RowSpans* clip, QRgb value, std::optional<TernaryOp> mix = std::nullopt);
    // What may be written: the image cut to the clip's box. Runs and columns handed to the
    // writer lie inside.
    const QRect& bounds() const { return bounds_; }

    // The run first..last of row y, inside bounds, first <= last.
    void run(int y, int first, int last) const
    {
        work::tally().pixels += last - first + 1;
        QRgb* line = row(y);
        if (!clip_) {
            write(line, first, last);
            return;
        }
        clip_->clip(y, first, last, [&](int from, int to) { write(line, from, to); });
    }
    // Any run of row y: cut to bounds first (it may lie wholly outside).
    void cutRun(int y, int first, int last) const
    {
        first = std::max(first, bounds_.left());
        last = std::min(last, bounds_.right());
        if (y >= bounds_.top() && y <= bounds_.bottom() && first <= last)
            run(y, first, last);
    }
    void column(int x, int top, int bottom) const;
    // The line from a to b, the end pixel left out.
    void line(QPoint a, QPoint b) const;

private:
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_); }
    void write(QRgb* line, int from, int to) const
    {
        if (!mix_) {
            std::fill(line + from, line + to + 1, value_);
            return;
        }
        for (int x = from; x <= to; ++x)
            line[x] = (*mix_)(line[x]) | 0xFF000000u;
    }
    template <class Write>
    void walk(QPoint a, QPoint b, Write&& write) const;

    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    const RowSpans* clip_;
    QRgb value_;
    std::optional<TernaryOp> mix_;
    QRect bounds_;
};

QRegion pixelsToRegion(std::vector<QPoint> pixels);

// The pixels a pen of the given width (device pixels) covers along the path: one pixel wide by
// lines between the rounded vertices, wider pens centred on the pixels the vertices name. With
// within, a wider pen gives only its pixels there, and the figures far from it cost nothing.
QRegion stroke(const QPainterPath& path, int width, const std::optional<QRect>& within = std::nullopt);

} // namespace gdi::raster
