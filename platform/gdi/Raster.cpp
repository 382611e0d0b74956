#include "Raster.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <climits>
#include <cmath>

#include "Region.h"
#include "WorkTally.h"

namespace gdi::raster {

namespace {

// Coordinates beyond this many pixels from the origin are clamped: nothing the system draws
// comes near, and a corrupt outline cannot make the scan run for ever.
constexpr double kLimit = 1 << 22;

int pixelIndex(double centreEdge)
{
    // The first pixel whose centre lies at or right of (below) the edge.
    return int(std::ceil(std::clamp(centreEdge, -kLimit, kLimit) - 0.5));
}

struct Edge {
    QPointF a, b;
    int dir = 1;
    int firstRow = 0;
    int lastRow = 0;
};

struct Crossing {
    double x;
    int dir;
};

// A lambda, not a function: the sorts of every row inline it.
constexpr auto leftOf = [](const Crossing& l, const Crossing& r) { return l.x < r.x; };

// The edges of the polygon spanning a row from top to bottom.
void collectEdges(const QPolygonF& polygon, int top, int bottom, std::vector<Edge>& edges)
{
    const qsizetype n = polygon.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % n];
        if (a.y() == b.y() || !std::isfinite(a.x() + a.y() + b.x() + b.y()))
            continue;
        Edge e{a, b, b.y() > a.y() ? 1 : -1, 0, 0};
        e.firstRow = pixelIndex(std::min(a.y(), b.y()));
        e.lastRow = pixelIndex(std::max(a.y(), b.y())) - 1;
        if (e.lastRow >= e.firstRow && e.lastRow >= top && e.firstRow <= bottom)
            edges.push_back(e);
    }
}

// Edges are gathered into a buffer kept from scan to scan: the outline of a long text has a
// hundred thousand edges and more, and fresh memory for them each time costs more than their
// scan. A buffer grown past the largest kept is let go.
class EdgeBuffer {
public:
    EdgeBuffer() : edges_(std::move(spare())) { edges_.clear(); }
    ~EdgeBuffer()
    {
        if (edges_.capacity() <= kMostKept)
            spare() = std::move(edges_);
    }
    EdgeBuffer(const EdgeBuffer&) = delete;
    EdgeBuffer& operator=(const EdgeBuffer&) = delete;
    std::vector<Edge>& edges() { return edges_; }

private:
    static constexpr size_t kMostKept = size_t(1) << 20;
    static std::vector<Edge>& spare()
    {
        thread_local std::vector<Edge> kept;
        return kept;
    }
    std::vector<Edge> edges_;
};

double crossingX(const Edge& e, double yc)
{
    return e.a.x() + (yc - e.a.y()) * (e.b.x() - e.a.x()) / (e.b.y() - e.a.y());
}

void addSpan(std::vector<RegionBuilder::Span>& spans, int first, int last)
{
    if (last < first)
        return;
    if (!spans.empty() && first <= spans.back().second + 1) {
        spans.back().second = std::max(spans.back().second, last);
        return;
    }
    spans.emplace_back(first, last);
}

// Keeps the parts of the spans from first to last.
void cutSpans(std::vector<RegionBuilder::Span>& spans, int first, int last)
{
    std::erase_if(spans, [&](const RegionBuilder::Span& s) { return s.second < first || s.first > last; });
    for (RegionBuilder::Span& s : spans)
        s = {std::max(s.first, first), std::min(s.second, last)};
}

// The spans of a row between its crossings sorted by x, into spans (a buffer kept from row to
// row).
void sortedRowSpans(std::vector<Crossing>& crossings, bool winding, std::vector<RegionBuilder::Span>& spans)
{
    std::sort(crossings.begin(), crossings.end(), leftOf);
    spans.clear();
    int wind = 0;
    for (size_t k = 0; k + 1 < crossings.size(); ++k) {
        wind += crossings[k].dir;
        const bool inside = winding ? wind != 0 : (k % 2) == 0;
        if (inside)
            addSpan(spans, pixelIndex(crossings[k].x), pixelIndex(crossings[k + 1].x) - 1);
    }
}

// The same spans counted pixel by pixel: a pixel is inside when the crossings at or left of its
// centre wind about it (or are odd in number), and no pixel from the last crossing on is. A
// row crossed thousands of times over a few hundred pixels (a long text squeezed into a box)
// costs its crossings and its pixels, not a sort. Only the pixels first to last are counted.
class CrossingCounter {
public:
    void spans(const std::vector<Crossing>& crossings, bool winding, int first, int last,
               std::vector<RegionBuilder::Span>& spans)
    {
        spans.clear();
        if (first > last)
            return;
        counts_.assign(size_t(last - first + 1), 0);
        int before = 0; // the crossings left of first
        for (const Crossing& c : crossings) {
            const int pixel = pixelIndex(c.x);
            const int step = winding ? c.dir : 1;
            if (pixel <= first)
                before += step;
            else if (pixel <= last)
                counts_[size_t(pixel - first)] += step;
        }
        int wind = before;
        for (int p = first; p <= last; ++p) {
            if (p > first)
                wind += counts_[size_t(p - first)];
            if (winding ? wind != 0 : (wind & 1) != 0)
                addSpan(spans, p, p);
        }
    }

private:
    std::vector<int> counts_;
};

// Counting beats sorting once a row's crossings are this many times fewer than its pixels.
constexpr int64_t kPixelsPerCrossingCounted = 16;
constexpr size_t kFewestCrossingsCounted = 32;

// The spans of a row, cut to within when given, by whichever of sorting and counting costs
// less: both give the same pixels.
void rowSpans(std::vector<Crossing>& crossings, bool winding, const std::optional<QRect>& within,
              CrossingCounter& counter, std::vector<RegionBuilder::Span>& spans)
{
    if (crossings.size() >= kFewestCrossingsCounted) {
        const auto [leftmost, rightmost] = std::minmax_element(crossings.begin(), crossings.end(), leftOf);
        int first = pixelIndex(leftmost->x);
        int last = pixelIndex(rightmost->x) - 1;
        if (within) {
            first = std::max(first, within->left());
            last = std::min(last, within->right());
        }
        if (int64_t(last) - first < int64_t(crossings.size()) * kPixelsPerCrossingCounted) {
            counter.spans(crossings, winding, first, last, spans);
            work::tally().pixels += std::max(0, last - first + 1);
            return;
        }
    }
    work::tally().crossings += int64_t(crossings.size()) * work::depth(int64_t(crossings.size()));
    sortedRowSpans(crossings, winding, spans);
    if (within)
        cutSpans(spans, within->left(), within->right());
}

} // namespace

void RegionBuilder::addRow(int y, const std::vector<Span>& spans)
{
    if (bandHeight_ > 0 && y == bandTop_ + bandHeight_ && spans == band_) {
        ++bandHeight_;
        return;
    }
    flushBand();
    if (spans.empty())
        return;
    band_ = spans;
    bandTop_ = y;
    bandHeight_ = 1;
}

void RegionBuilder::flushBand()
{
    for (const Span& s : band_)
        rects_.emplace_back(s.first, bandTop_, s.second - s.first + 1, bandHeight_);
    band_.clear();
    bandHeight_ = 0;
}

QRegion RegionBuilder::finish()
{
    flushBand();
    work::tally().rects += int64_t(rects_.size());
    QRegion region;
    if (!rects_.empty())
        region.setRects(rects_.data(), int(rects_.size()));
    rects_.clear();
    return region;
}

void flattenCubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double tolerance, QPolygonF& out)
{
    // Uniform steps: the chord error of n steps is at most 3/4 of the largest second
    // difference of the control points divided by n squared.
    const QPointF d1 = p0 - 2 * p1 + p2;
    const QPointF d2 = p1 - 2 * p2 + p3;
    const double m = std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
    const double steps = std::ceil(std::sqrt(0.75 * m / tolerance));
    const int n = std::isfinite(steps) ? int(std::clamp(steps, 1.0, 4096.0)) : 1;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        const double u = 1 - t;
        out << u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
}

std::vector<QPolygonF> flatten(const QPainterPath& path, double tolerance)
{
    return flattenWithin(path, std::nullopt, tolerance);
}

namespace {

// Where the subpath starting at element begin ends: at the next move.
int subpathEnd(const QPainterPath& path, int begin)
{
    int end = begin + 1;
    while (end < path.elementCount() && path.elementAt(end).type != QPainterPath::MoveToElement)
        ++end;
    return end;
}

// True when the subpath's control points, which hold its curves, all lie on one side of the
// area, margin pixels apart from it.
bool outsideArea(const QPainterPath& path, int begin, int end, const QRect& area, double margin = 1)
{
    const QRectF near = QRectF(area).adjusted(-margin, -margin, margin, margin);
    double left = path.elementAt(begin).x, right = left, top = path.elementAt(begin).y, bottom = top;
    for (int i = begin + 1; i < end; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        left = std::min(left, e.x);
        right = std::max(right, e.x);
        top = std::min(top, e.y);
        bottom = std::max(bottom, e.y);
    }
    return right < near.left() || left > near.right() || bottom < near.top() || top > near.bottom();
}

} // namespace

std::vector<QPolygonF> flattenWithin(const QPainterPath& path, const std::optional<QRect>& within, double tolerance)
{
    std::vector<QPolygonF> polygons;
    for (int i = 0; i < path.elementCount(); ++i) {
        if (within && path.elementAt(i).type == QPainterPath::MoveToElement) {
            const int end = subpathEnd(path, i);
            if (outsideArea(path, i, end, *within)) {
                i = end - 1;
                continue;
            }
        }
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement || polygons.empty()) {
            polygons.emplace_back();
            polygons.back() << QPointF(e);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            QPolygonF& poly = polygons.back();
            flattenCubic(poly.last(), e, path.elementAt(i + 1), path.elementAt(i + 2), tolerance, poly);
            i += 2;
        } else {
            polygons.back() << QPointF(e);
        }
    }
    int64_t made = 0;
    for (const QPolygonF& p : polygons)
        made += p.size();
    work::tally().points += 2 * int64_t(path.elementCount()) + made;
    return polygons;
}

void scanPolygonRows(const std::vector<QPolygonF>& polygons, bool winding,
                     const std::function<void(int, const std::vector<RegionBuilder::Span>&)>& visit,
                     const std::optional<QRect>& within)
{
    EdgeBuffer buffer;
    std::vector<Edge>& edges = buffer.edges();
    // A row's crossings come from the edges that span it, so the edges ending above the rows
    // kept or starting below them change no pixel of those rows.
    const int top = within ? within->top() : INT_MIN, bottom = within ? within->bottom() : INT_MAX;
    work::Tally& tally = work::tally();
    for (const QPolygonF& p : polygons) {
        collectEdges(p, top, bottom, edges);
        tally.points += p.size();
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.firstRow < r.firstRow; });
    tally.crossings += int64_t(edges.size()) * work::depth(int64_t(edges.size()));

    std::vector<size_t> active; // the edges spanning the row, by their place in edges
    std::vector<Crossing> crossings;
    std::vector<RegionBuilder::Span> spans;
    CrossingCounter counter;
    size_t next = 0;
    int row = edges.empty() ? 0 : edges.front().firstRow;
    if (within)
        row = std::max(row, within->top());
    while (next < edges.size() || !active.empty()) {
        if (active.empty())
            row = std::max(row, edges[next].firstRow);
        if (within && row > within->bottom())
            break;
        while (next < edges.size() && edges[next].firstRow <= row)
            active.push_back(next++);
        // The edges ending on this row leave the active ones as their crossings are taken.
        crossings.clear();
        size_t kept = 0;
        for (size_t k = 0; k < active.size(); ++k) {
            const Edge& e = edges[active[k]];
            crossings.push_back({crossingX(e, row + 0.5), e.dir});
            if (e.lastRow > row)
                active[kept++] = active[k];
        }
        active.resize(kept);
        ++tally.rows;
        tally.crossings += int64_t(crossings.size());
        rowSpans(crossings, winding, within, counter, spans);
        visit(row, spans);
        ++row;
    }
}

QRegion scanPolygons(const std::vector<QPolygonF>& polygons, bool winding, const std::optional<QRect>& within)
{
    RegionBuilder builder;
    scanPolygonRows(
        polygons, winding, [&](int row, const std::vector<RegionBuilder::Span>& spans) { builder.addRow(row, spans); },
        within);
    return builder.finish();
}

std::vector<std::pair<QPoint, QPoint>> thinSegments(const QPainterPath& path)
{
    std::vector<std::pair<QPoint, QPoint>> segments;
    for (const QPolygonF& poly : flatten(path, 0.25)) {
        for (qsizetype i = 0; i + 1 < poly.size(); ++i)
            segments.emplace_back(nearestPixel(poly[i]), nearestPixel(poly[i + 1]));
    }
    work::tally().points += int64_t(segments.size());
    return segments;
}

void linePixels(QPoint a, QPoint b, std::vector<QPoint>& out)
{
    walkLine(a, b, [&](QPoint p) { out.push_back(p); });
}

namespace {

int64_t ceilDiv(int64_t n, int64_t d) // d > 0
{
    return n >= 0 ? (n + d - 1) / d : -(-n / d);
}

struct StepRange {
    int64_t first, last;
};

// The offsets from origin that, walked in direction step, stay within lo..hi.
StepRange offsetsWithin(int origin, int step, int lo, int hi)
{
    return step > 0 ? StepRange{int64_t(lo) - origin, int64_t(hi) - origin}
                    : StepRange{int64_t(origin) - hi, int64_t(origin) - lo};
}

// Places a kept walk on its first pixel.
LineSteps withStart(LineSteps s)
{
    if (s.empty())
        return s;
    const int64_t twiceMajor = 2 * s.majorLength, reached = 2 * s.minorLength * s.first + s.majorLength;
    const int major = s.major0 + s.majorStep * int(s.first);
    const int minor = s.minor0 + s.minorStep * int(reached / twiceMajor);
    s.start = s.xMajor ? QPoint(major, minor) : QPoint(minor, major);
    s.rest = reached % twiceMajor;
    return s;
}

} // namespace

LineSteps lineStepsWithin(QPoint a, QPoint b, const QRect& bounds)
{
    LineSteps s;
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    s.xMajor = std::abs(dx) >= std::abs(dy);
    const int dMajor = s.xMajor ? dx : dy, dMinor = s.xMajor ? dy : dx;
    s.major0 = s.xMajor ? a.x() : a.y();
    s.minor0 = s.xMajor ? a.y() : a.x();
    s.majorStep = dMajor > 0 ? 1 : -1;
    s.minorStep = dMinor > 0 ? 1 : -1;
    s.majorLength = std::abs(int64_t(dMajor));
    s.minorLength = std::abs(int64_t(dMinor));
    if (s.majorLength == 0 || bounds.isEmpty())
        return s;
    const auto [majorLo, majorHi] = s.xMajor ? std::pair(bounds.left(), bounds.right()) : std::pair(bounds.top(), bounds.bottom());
    const auto [minorLo, minorHi] = s.xMajor ? std::pair(bounds.top(), bounds.bottom()) : std::pair(bounds.left(), bounds.right());
    const StepRange major = offsetsWithin(s.major0, s.majorStep, majorLo, majorHi);
    s.first = std::max<int64_t>(0, major.first);
    s.last = std::min(s.majorLength - 1, major.last);
    const StepRange minor = offsetsWithin(s.minor0, s.minorStep, minorLo, minorHi);
    if (s.minorLength == 0) {
        if (minor.first > 0 || minor.last < 0)
            s.last = s.first - 1;
        return withStart(s);
    }
    // floor((2 m n + M) / 2M) >= k exactly when n >= (2Mk - M) / 2m, and <= k exactly when
    // n < (2M(k + 1) - M) / 2m.
    const int64_t twiceMajor = 2 * s.majorLength, twiceMinor = 2 * s.minorLength;
    s.first = std::max(s.first, ceilDiv(twiceMajor * minor.first - s.majorLength, twiceMinor));
    s.last = std::min(s.last, ceilDiv(twiceMajor * (minor.last + 1) - s.majorLength, twiceMinor) - 1);
    return withStart(s);
}

RowSpans::RowSpans(const QRegion& region)
{
    // Qt keeps a region in bands: rectangles of one band share top and bottom and come left
    // to right, bands top to bottom.
    for (const QRect& r : region) {
        if (bands_.empty() || bands_.back().top != r.top())
            bands_.push_back({r.top(), r.bottom(), spans_.size(), spans_.size()});
        spans_.emplace_back(r.left(), r.right());
        bands_.back().end = spans_.size();
    }
    box_ = region.boundingRect();
    work::tally().rects += region.rectCount();
}

const RowSpans::Band* RowSpans::findBand(int y) const
{
    const auto it = std::lower_bound(bands_.begin(), bands_.end(), y, [](const Band& b, int row) { return b.bottom < row; });
    if (it == bands_.end() || it->top > y)
        return nullptr;
    cursor_ = size_t(it - bands_.begin());
    return &*it;
}

PixelMask::PixelMask(const QRect& box)
    : box_(box), left_(box.left()), top_(box.top()), pitch_((qsizetype(std::max(box.width(), 0)) + 63) / 64 * 64),
      words_(size_t(pitch_ / 64) * size_t(std::max(box.height(), 0)))
{
}

void PixelMask::add(int y, int first, int last)
{
    for (qsizetype bit = bitOf({first, y}), end = bitOf({last, y}); bit <= end;) {
        const qsizetype word = bit >> 6, upTo = std::min(end, word * 64 + 63);
        const unsigned lo = unsigned(bit & 63), hi = unsigned(upTo & 63);
        words_[size_t(word)] |= (~uint64_t(0) >> (63 - hi)) & (~uint64_t(0) << lo);
        bit = upTo + 1;
    }
}

const PixelMask& RowSpans::mask(const QRect& area) const
{
    if (mask_ && mask_->box() == area)
        return *mask_;
    mask_ = std::make_unique<PixelMask>(area);
    // Each word of the mask is cleared, and each span of each row set.
    int64_t spanRows = 0;
    for (const Band& b : bands_) {
        for (int y = std::max(b.top, area.top()); y <= std::min(b.bottom, area.bottom()); ++y) {
            spanRows += int64_t(b.end - b.begin);
            for (size_t i = b.begin; i < b.end; ++i) {
                const int first = std::max(spans_[i].first, area.left()), last = std::min(spans_[i].second, area.right());
                if (first <= last)
                    mask_->add(y, first, last);
            }
        }
    }
    work::tally().steps += (int64_t(area.width()) + 63) / 64 * area.height() + spanRows + int64_t(bands_.size());
    return *mask_;
}

RunWriter::RunWriter(QImage& image, const RowSpans* clip, QRgb value, std::optional<TernaryOp> mix)
    : clip_(clip), value_(value), mix_(mix), bounds_(clip ? image.rect() & clip->box() : image.rect())
{
    if (bounds_.isEmpty())
        return;
    bits_ = image.bits();
    stride_ = image.bytesPerLine();
}

void RunWriter::line(QPoint a, QPoint b) const
{
    if (!mix_) {
        // A local, not the member: a pixel written could otherwise be the colour.
        const QRgb value = value_;
        walk(a, b, [value](QRgb* pixel) { *pixel = value; });
        return;
    }
    const TernaryOp mix = *mix_;
    walk(a, b, [mix](QRgb* pixel) { *pixel = mix(*pixel) | 0xFF000000u; });
}

template <class Write>
void RunWriter::walk(QPoint a, QPoint b, Write&& write) const
{
    const LineSteps s = lineStepsWithin(a, b, bounds_);
    if (s.empty())
        return;
    work::tally().steps += s.last - s.first + 1;
    // The walk steps a byte offset into the image (and a bit offset into the clip's mask), so
    // a pixel costs no multiplication.
    uchar* const bits = bits_;
    const auto offsetOf = [&](QPoint p) { return qsizetype(p.y()) * stride_ + qsizetype(p.x()) * qsizetype(sizeof(QRgb)); };
    qsizetype pixel = offsetOf(s.start);
    const qsizetype pixelAlong = offsetOf(s.along()), pixelAcross = offsetOf(s.across());
    const auto at = [&] { write(reinterpret_cast<QRgb*>(bits + pixel)); };
    if (!clip_) {
        stepLine(s, at, [&] { pixel += pixelAlong; }, [&] { pixel += pixelAcross; });
        return;
    }
    const PixelMask& mask = clip_->mask(bounds_);
    const uint64_t* const words = mask.words();
    qsizetype bit = mask.bitOf(s.start);
    const qsizetype bitAlong = mask.offsetOf(s.along()), bitAcross = mask.offsetOf(s.across());
    stepLine(
        s,
        [&] {
            if (PixelMask::test(words, bit))
                at();
        },
        [&] {
            pixel += pixelAlong;
            bit += bitAlong;
        },
        [&] {
            pixel += pixelAcross;
            bit += bitAcross;
        });
}

void RunWriter::column(int x, int top, int bottom) const
{
    const auto paint = [&](int from, int to) {
        for (int y = from; y <= to; ++y)
            write(row(y), x, x);
    };
    work::tally().steps += bottom - top + 1;
    if (!clip_)
        paint(top, bottom);
    else
        clip_->clipColumn(x, top, bottom, paint);
}

QRegion pixelsToRegion(std::vector<QPoint> pixels)
{
    std::sort(pixels.begin(), pixels.end(), [](QPoint l, QPoint r) { return l.y() != r.y() ? l.y() < r.y() : l.x() < r.x(); });
    RegionBuilder builder;
    std::vector<RegionBuilder::Span> spans;
    for (size_t i = 0; i < pixels.size(); ++i) {
        addSpan(spans, pixels[i].x(), pixels[i].x());
        if (i + 1 == pixels.size() || pixels[i + 1].y() != pixels[i].y()) {
            builder.addRow(pixels[i].y(), spans);
            spans.clear();
        }
    }
    return builder.finish();
}

QPoint nearestPixel(QPointF p)
{
    return QPoint(int(std::nearbyint(std::clamp(p.x(), -kLimit, kLimit))),
                  int(std::nearbyint(std::clamp(p.y(), -kLimit, kLimit))));
}

namespace {

QRegion thinStroke(const QPainterPath& path)
{
    std::vector<QPoint> pixels;
    for (const auto& [a, b] : thinSegments(path))
        linePixels(a, b, pixels);
    return pixelsToRegion(std::move(pixels));
}

} // namespace

namespace {

// The subpaths of path that come within margin pixels of the area, whole and in order; the
// path itself when they all do.
QPainterPath subpathsNear(const QPainterPath& path, const QRect& area, double margin)
{
    std::vector<std::pair<int, int>> near; // each subpath's first element and one past its last
    bool all = true;
    for (int begin = 0; begin < path.elementCount();) {
        const int end = subpathEnd(path, begin);
        if (outsideArea(path, begin, end, area, margin))
            all = false;
        else
            near.emplace_back(begin, end);
        begin = end;
    }
    if (all)
        return path;
    QPainterPath kept;
    for (const auto& [begin, end] : near) {
        kept.moveTo(path.elementAt(begin));
        for (int i = begin + 1; i < end; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.type == QPainterPath::CurveToElement && i + 2 < end) {
                kept.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
                i += 2;
            } else {
                kept.lineTo(e);
            }
        }
    }
    return kept;
}

} // namespace

QRegion stroke(const QPainterPath& path, int width, const std::optional<QRect>& within)
{
    if (width <= 1)
        return thinStroke(path);
    // A vertex names a pixel; the pen is centred on that pixel's centre.
    QPainterPath centred = path.translated(0.5, 0.5);
    // The pen keeps within half its width of a figure's control points: a figure farther
    // from the area than its width changes none of its pixels, and is not stroked at all.
    if (within)
        centred = subpathsNear(centred, *within, width + 2.0);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath outline = stroker.createStroke(centred);
    work::tally().points += 2 * int64_t(path.elementCount()) + outline.elementCount();
    return scanPolygons(flattenWithin(outline, within), true, within);
}

void combineRect(QImage& image, const QRect& r, const TernaryOp& op)
{
    if (r.isEmpty())
        return;
    work::tally().steps += int64_t(r.width()) * r.height();
    if (!isDirect32(image.format())) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                image.setPixel(x, y, op(image.pixel(x, y)) | 0xFF000000u);
        return;
    }
    const qsizetype stride = image.bytesPerLine();
    uchar* row = image.bits() + qsizetype(r.top()) * stride;
    for (int y = r.top(); y <= r.bottom(); ++y, row += stride) {
        QRgb* out = reinterpret_cast<QRgb*>(row);
        for (int x = r.left(); x <= r.right(); ++x)
            out[x] = op(out[x]) | 0xFF000000u;
    }
}

void fillRect32(QImage& image, const QRect& r, QRgb value)
{
    if (r.isEmpty())
        return;
    work::tally().pixels += int64_t(r.width()) * r.height();
    const qsizetype stride = image.bytesPerLine();
    uchar* row = image.bits() + qsizetype(r.top()) * stride;
    for (int y = r.top(); y <= r.bottom(); ++y, row += stride) {
        QRgb* out = reinterpret_cast<QRgb*>(row);
        std::fill(out + r.left(), out + r.right() + 1, value);
    }
}

} // namespace gdi::raster

namespace gdi {

QRegion rasterise(const QPainterPath& path, PolyFillMode mode, const std::optional<QRect>& within)
{
    raster::RegionBuilder builder;
    raster::scanPathRows(
        path, mode == PolyFillMode::Winding,
        [&](int row, const std::vector<raster::RegionBuilder::Span>& spans) { builder.addRow(row, spans); }, within);
    return builder.finish();
}

} // namespace gdi
