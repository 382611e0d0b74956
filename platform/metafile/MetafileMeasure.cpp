#include "MetafilePlayer.h"
#include "Player.h"

#include "gdi/RasterOps.h"
#include "gdi/WorkTally.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// What playing each record costs, priced from the state the records set and the box the play
// can reach: an upper bound of the work the drawing code counts (gdi/WorkTally.h), in the same
// units, for the record itself, the points it maps, flattens and strokes, the rows and the
// crossings its outlines are scanned over, the pixels it fills or walks, the clip's rectangles
// its regions are cut to, and its letters and fonts. A price grows with the box, so measured
// on a frame larger than any box that prints it bounds what the record costs wherever it is
// drawn.
namespace metafile {

namespace {

using namespace gdi::work;

// Each record's dispatch and state.
constexpr double kRecordCost = 10000;
// A decoded bitmap pixel: decoding it, and the four bytes it holds while the picture is kept.
constexpr double kDecodedPixelCost = 16;
// Steps a transferred pixel may take: a raster operation reads the destination as well.
constexpr double kTransferSteps = 2;

// How often the drawing code counts each point of an outline it fills (flattened, remembered
// and compared, gathered as an edge) and of a line a one-pixel pen walks (flattened, cut into
// segments).
constexpr double kFillPasses = 6;
constexpr double kThinPasses = 4;

// A wide pen's outline (round joins and caps): the stroker makes elements for each vertex and
// more for each radian a join turns, and the curves of a join flatten into points by the pen's
// radius, as many as a quarter circle takes for each quarter turn.
constexpr double kStrokeElementsAVertex = 16;
constexpr double kStrokeElementsARadian = 20;
// An ellipse or a rounded rectangle stroked: the elements of the offset curves and joins.
constexpr double kCurvedStrokeElements = 256;

// The points a curve flattens into: a quarter of an ellipse of the radius, to within the
// tolerance (a twentieth of a pixel for fills and wide pens, a quarter for one-pixel pens), at
// most as many as the flattening takes.
double curvePoints(double radius, double tolerance)
{
    return std::min(std::sqrt(0.35 * std::max(radius, 0.0) / tolerance) + 1, 4096.0);
}

// Letters: the elements of the most complex outline of a letter of the code page in the fonts
// a picture may name (a dingbat), the curves of it, the rows its edges cross for each row of
// its size, and the most edges it has on one row.
constexpr double kLetterElements = 340;
constexpr double kLetterCurves = 48;
constexpr double kLetterEdgeRows = 8;
constexpr double kLetterEdgesOnARow = 14;
// A font of no height is 12 points: at 1200 dpi, 200 pixels.
constexpr double kDefaultLetterPixels = 200;

// A sort of a row's crossings: by their number's depth, or, once they are many, counted.
int sortDepth(double things)
{
    return std::min(depth(int64_t(things)), 17);
}

} // namespace

// The points of a figure on the device and what its edges reach of the drawable box.
struct Player::Figure {
    double points = 0, edges = 0;
    QRectF box;
    double fillRows = 0;    // rows each edge crosses, summed
    double penRows = 0;     // the same for the pen's outline on either side
    double joinRows = 0;    // rows the pen's round joins (and caps) cross
    double turning = 0;     // radians the outline turns at its joins and caps
    double steps = 0;       // pixels a one-pixel pen walks
    double columnRows = 0;  // rows of its upright segments
    double length = 0;
    double area = 0;        // pixels a fill of it can write
};

double Player::cost(const Record& record) const
{
    return kRecordCost + std::visit(
                             [this](const auto& r) {
                                 using R = std::decay_t<decltype(r)>;
                                 if constexpr (draws<R>)
                                     return drawingCost(r) + clipCost(clipUse(r));
                                 else
                                     return drawingCost(r);
                             },
                             record);
}

// Setting out: the box drawing can reach cut to the device's clip, and the object table made,
// here and when the picture was read and measured.
double Player::startCost() const
{
    return regionCost(3 * clipRects()) + kSearched * 3 * (double(slots_.words()) + 16);
}

// --- what can show ---

double Player::rowsWithin(double top, double bottom, double margin) const
{
    const double from = std::max(std::min(top, bottom) - margin, drawable_.top());
    const double to = std::min(std::max(top, bottom) + margin, drawable_.bottom());
    return to >= from ? to - from + 1 : 0;
}

double Player::columnsWithin(double left, double right, double margin) const
{
    const double from = std::max(std::min(left, right) - margin, drawable_.left());
    const double to = std::min(std::max(left, right) + margin, drawable_.right());
    return to >= from ? to - from + 1 : 0;
}

double Player::areaWithin(const QRectF& box, double margin) const
{
    return rowsWithin(box.top(), box.bottom(), margin) * columnsWithin(box.left(), box.right(), margin);
}

// --- the clip ---

double Player::clipSpans() const
{
    return std::min(state_.clip.spans, drawable_.width() / 2 + 1);
}

double Player::clipRects() const
{
    return std::min(state_.clip.bands, drawable_.height() + 1) * clipSpans();
}

// A region operation with the clip: its rectangles read, and as many made.
double Player::regionCost(double rects) const
{
    return kRect * rects;
}

// Applying the boxes gathered: their union, halving by halving, taken out of the clip.
double Player::gatherCost() const
{
    const PlayClip& clip = state_.clip;
    if (clip.pending == 0)
        return 0;
    const double height = drawable_.height() + 1, width = drawable_.width() + 1, k = double(clip.pending);
    const double joined = std::min((2 * k + 1) * (k + 1), height * (width / 2 + 1));
    return regionCost(3 * (joined + k) * depth(clip.pending) + 3 * clipRects());
}

// What a record costs to draw through the clip before its own drawing: the boxes gathered,
// and for a clip the device has not used yet, its rows of spans (for runs of pixels) and the
// mask of its pixels (for one-pixel lines).
double Player::clipCost(ClipUse use) const
{
    const uint64_t generation = state_.clip.generation;
    const bool fresh = selected_ != generation;
    double cost = gatherCost();
    if ((use.runs || use.lines) && (fresh || spansMade_ != generation))
        cost += regionCost(clipRects());
    if (use.lines && (fresh || maskMade_ != generation)) {
        const double height = drawable_.height() + 1, width = drawable_.width() + 1;
        cost += kStep * (std::ceil(width / 64) * height + height * clipSpans() + state_.clip.bands);
    }
    return cost;
}

double Player::drawingCost(const SaveDc&) const
{
    return gatherCost();
}

// --- outlines ---

Player::Figure Player::figure(const std::vector<QPointF>& points, bool closed) const
{
    Figure f;
    const size_t n = points.size();
    f.points = double(n);
    if (n == 0)
        return f;
    const double pen = penPixels();
    double left = points.front().x(), right = left, top = points.front().y(), bottom = top;
    const size_t edges = closed ? n : n - 1;
    f.edges = double(edges);
    double previous = 0; // the direction of the edge before
    for (size_t i = 0; i < edges; ++i) {
        const QPointF a = points[i], b = points[(i + 1) % n];
        const double dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
        left = std::min(left, b.x()), right = std::max(right, b.x());
        top = std::min(top, b.y()), bottom = std::max(bottom, b.y());
        f.fillRows += rowsWithin(a.y(), b.y());
        f.penRows += rowsWithin(a.y(), b.y(), pen);
        const double along = dx >= dy ? columnsWithin(a.x(), b.x()) : rowsWithin(a.y(), b.y());
        f.steps += rowsWithin(a.y(), b.y()) > 0 && columnsWithin(a.x(), b.x()) > 0 ? along : 0;
        f.columnRows += dx < 1 ? rowsWithin(a.y(), b.y()) : 0;
        f.length += std::hypot(dx, dy);
        // A segment of no length turns the pen about: it counts as a reversal.
        const double direction = std::atan2(b.y() - a.y(), b.x() - a.x());
        double turn = std::numbers::pi;
        if (i > 0 && (dx > 0 || dy > 0))
            turn = std::abs(std::remainder(direction - previous, 2 * std::numbers::pi));
        if (i > 0 || closed) {
            f.turning += turn;
            f.joinRows += std::min(2 * pen, pen * turn) + 2;
        }
        previous = direction;
    }
    if (!closed) { // a round cap at either end
        f.turning += 2 * std::numbers::pi;
        f.joinRows += 4 * pen + 4;
    }
    f.box = QRectF(QPointF(left, top), QPointF(right, bottom));
    f.area = fillArea(points);
    return f;
}

// The pixels a fill of the closed outline can write on the drawable box, whatever its fill
// mode: each row of it lies between the leftmost and the rightmost of the edges crossing the
// row, bounded here slab by slab of rows. A thin slanting figure reaches far less than its
// box.
double Player::fillArea(const std::vector<QPointF>& points) const
{
    constexpr int kSlabs = 64;
    const size_t n = points.size();
    if (n == 0)
        return 0;
    double top = points.front().y(), bottom = top;
    for (const QPointF& p : points)
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    top = std::max(top, drawable_.top()), bottom = std::min(bottom, drawable_.bottom());
    if (bottom < top)
        return 0;
    const double slab = std::max((bottom - top) / kSlabs, 1.0);
    std::array<double, kSlabs + 1> lo, hi;
    lo.fill(drawable_.right());
    hi.fill(drawable_.left());
    const auto reach = [&](int k, double x) { lo[size_t(k)] = std::min(lo[size_t(k)], x), hi[size_t(k)] = std::max(hi[size_t(k)], x); };
    for (size_t i = 0; i < n; ++i) {
        QPointF a = points[i], b = points[(i + 1) % n];
        if (a.y() > b.y())
            std::swap(a, b);
        const double from = std::max(a.y(), top), to = std::min(b.y(), bottom);
        if (to < from)
            continue;
        const auto xAt = [&](double y) { return b.y() == a.y() ? a.x() : a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()); };
        const int first = std::min(int((from - top) / slab), kSlabs), last = std::min(int((to - top) / slab), kSlabs);
        for (int k = first; k <= last; ++k) {
            const double y0 = std::max(from, top + k * slab), y1 = std::min(to, top + (k + 1) * slab);
            reach(k, xAt(y0));
            reach(k, xAt(y1));
        }
        if (b.y() == a.y())
            reach(first, b.x());
    }
    double area = 0;
    for (int k = 0; k <= kSlabs; ++k) {
        const double rows = std::min(top + (k + 1) * slab, bottom + 1) - (top + k * slab);
        if (rows > 0 && hi[size_t(k)] >= lo[size_t(k)])
            area += (std::min(hi[size_t(k)], drawable_.right()) - std::max(lo[size_t(k)], drawable_.left()) + 2) * (rows + 1);
    }
    return area;
}

// A mix that reads the pixels there (exclusive or, say) puts them through it one at a time,
// outlines even a one-pixel pen as a region, and fills a figure it outlines as a region less
// the outline's.
bool Player::mixReads() const
{
    return gdi::usesDestination(gdi::mixIndex(state_.rop2));
}

double Player::pixelCost() const
{
    return mixReads() ? kStep : kPixel;
}

bool Player::strokedAsRegion() const
{
    const int pen = penPixels();
    return pen > 1 || (pen == 1 && mixReads());
}

// The fill's region (a rectangle or two for each row and each edge crossing it) made, the
// outline's taken from it, and what stays painted through the clip.
double Player::outlinedFillCost(double edgeRows, double rows) const
{
    if (!mixReads() || penPixels() == 0)
        return 0;
    return regionCost(3 * (edgeRows + rows) + 2 * clipRects());
}

// Runs of pixels cut to the clip: each run finds its spans by halving, and writes them.
double Player::runsCost(double edgeRows, double rows, double area) const
{
    return kRect * (edgeRows / 2 * (1 + depth(int64_t(clipSpans()))) + std::min(area, rows * clipSpans()));
}

// A scan of an outline of points (edges of them crossing edgeRows rows of the drawable box)
// over rows: the points passed over, the edges sorted and met on each row, the rows, and the
// pixels filled.
double Player::scanCost(double points, double edges, double edgeRows, double rows, double area) const
{
    const double sort = sortDepth(edges);
    return kPoint * kFillPasses * points + kCrossing * (edges * sort + edgeRows * (1 + sort)) + kRow * rows +
           pixelCost() * area + kPixel * rows;
}

double Player::fillCost(const Figure& f) const
{
    const double rows = rowsWithin(f.box.top(), f.box.bottom()), area = std::min(f.area, areaWithin(f.box));
    return scanCost(f.points, f.edges, f.fillRows, rows, area) + runsCost(f.fillRows, rows, area) +
           outlinedFillCost(f.fillRows, rows);
}

// A one-pixel pen along segments: their points, the pixels walked (steps), and the rows of the
// upright ones, which are cut to the clip band by band.
double Player::thinPenCost(double segments, double steps, double columnRows) const
{
    return kPoint * kThinPasses * (segments + 1) + kStep * (steps + segments) +
           kRect * (columnRows + segments) * depth(int64_t(clipSpans())) + kRect * depth(int64_t(state_.clip.bands));
}

// A wide pen's outline of elements and the points its curves flatten into, scanned over rows
// with so many crossings, made a region, cut to the clip and filled.
double Player::strokeCost(double elements, double made, double crossings, double rows, double area) const
{
    const double sort = sortDepth(elements + made);
    return kPoint * (3 * elements + 2 * made) + kCrossing * ((elements + made) * sort + crossings * (1 + sort)) +
           kRow * rows + regionCost(1.5 * crossings + 2 * clipRects()) + pixelCost() * area + kPixel * rows;
}

double Player::widePenCost(const Figure& f) const
{
    const double pen = penPixels();
    const double elements = 2 * f.points + kStrokeElementsAVertex * f.points + kStrokeElementsARadian * f.turning;
    const double made = 1.25 * f.turning / (std::numbers::pi / 2) * curvePoints(pen / 2, 0.05) + f.points;
    const double crossings = 2 * f.penRows + f.joinRows + made;
    const double area = std::min(areaWithin(f.box, pen), (f.length + pen) * pen + pen * pen);
    return strokeCost(elements, made, crossings, rowsWithin(f.box.top(), f.box.bottom(), pen), area);
}

// A figure closed (a polygon: filled by the brush, then outlined) or open (a line), as drawn
// by the selected pen and brush.
double Player::figureCost(const Figure& f, bool filled) const
{
    const int pen = penPixels();
    double cost = kPoint * f.points; // mapped and rounded to pixels
    if (filled && hasBrush())
        cost += fillCost(f);
    if (strokedAsRegion())
        cost += widePenCost(f);
    else if (pen == 1)
        cost += thinPenCost(f.edges, f.steps, f.columnRows);
    return cost;
}

// An ellipse or rounded rectangle in box whose curves have the radius given: its outline of
// curves flattened, filled and stroked.
double Player::curvedCost(const QRectF& box, double radius, bool filled) const
{
    const double pen = penPixels();
    constexpr double kElements = 32;
    const double rows = rowsWithin(box.top(), box.bottom());
    double cost = 0;
    if (filled && hasBrush()) {
        const double made = 4 * curvePoints(radius, 0.05) + kElements, area = areaWithin(box);
        const double edgeRows = 2 * rows + made;
        cost += scanCost(made, made, edgeRows, rows, area) + runsCost(edgeRows, rows, area) + outlinedFillCost(edgeRows, rows);
    }
    if (strokedAsRegion()) {
        const double made = 15 * (curvePoints(radius + pen, 0.05) + curvePoints(pen / 2, 0.05)) + kElements;
        const double reach = rowsWithin(box.top(), box.bottom(), pen);
        cost += strokeCost(kCurvedStrokeElements, made, 4 * reach + made + 4 * pen, reach, areaWithin(box, pen));
    } else if (pen == 1) {
        const double made = 4 * curvePoints(radius, 0.25) + kElements;
        const double reach = 2 * (rows + columnsWithin(box.left(), box.right())) + made;
        cost += thinPenCost(made, reach, 2 * rows);
    }
    return cost;
}

// --- records ---

double Player::drawingCost(const LineTo& r) const
{
    return figureCost(figure({mapF(state_.position.x, state_.position.y), mapF(r.to.x, r.to.y)}, false), false);
}

double Player::drawingCost(const Shape& r) const
{
    const QRectF box = boundsOf(r.box);
    switch (r.kind) {
    case Shape::Rectangle:
        return figureCost(figure({box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}, true), true);
    case Shape::Ellipse: return curvedCost(box, std::max(box.width(), box.height()) / 2, true);
    case Shape::RoundRect: break;
    }
    // A box of no width or height draws nothing; the corners are cut to the box.
    if (box.width() < 1 || box.height() < 1)
        return 0;
    const double cornerX = std::min(std::abs(r.cornerWidth * scaleX()), box.width());
    const double cornerY = std::min(std::abs(r.cornerHeight * scaleY()), box.height());
    return curvedCost(box, std::max(cornerX, cornerY) / 2, true);
}

// Priced as the figure of the arc's points without making them: its edges cross, each, its own
// part of the rows and columns of the ellipse's box, which the arc (and a pie's or a chord's
// closing edges) cross at most a few times; its joins turn a full circle and a cap or two.
double Player::drawingCost(const ArcShape& r) const
{
    const QRectF box = boundsOf(r.box);
    const ArcPath arc = arcPath(mapBox(r.box), mapF(r.start.x, r.start.y), mapF(r.end.x, r.end.y));
    const double pen = penPixels(), n = arc.steps + 2;
    const bool closed = r.kind != ArcShape::Arc;
    Figure f;
    f.points = n;
    f.edges = n;
    f.box = box;
    f.fillRows = std::min(4 * rowsWithin(box.top(), box.bottom()), n * (drawable_.height() + 1)) + n;
    f.penRows = std::min(4 * rowsWithin(box.top(), box.bottom(), pen), n * (drawable_.height() + 1)) + n;
    f.turning = 5 * std::numbers::pi;
    f.joinRows = 5 * (2 * pen + 2) + 2 * n;
    f.steps = 4 * (rowsWithin(box.top(), box.bottom()) + columnsWithin(box.left(), box.right())) + n;
    f.columnRows = 4 * rowsWithin(box.top(), box.bottom());
    f.length = 4 * (box.width() + box.height());
    return figureCost(f, closed);
}

double Player::drawingCost(const Poly& r) const
{
    const bool closed = r.kind == Poly::Polygon;
    return figureCost(figure(mapF(r.points), closed), closed);
}

// The rings fill as one region (scanned, made a region, cut to the clip and filled), then each
// is stroked on its own.
double Player::drawingCost(const PolyPolygon& r) const
{
    double cost = 0;
    Figure all;
    bool first = true;
    for (const auto& polygon : r.polygons) {
        std::vector<QPointF> points = mapF(polygon);
        if (!points.empty())
            points.push_back(points.front()); // outlined as a line back to its start
        const Figure ring = figure(points, false);
        cost += figureCost(ring, false) + kPoint * 2 * ring.points;
        all.points += ring.points;
        all.fillRows += ring.fillRows;
        all.area += ring.area;
        if (ring.points > 0)
            all.box = first ? ring.box : all.box.united(ring.box);
        first = first && ring.points == 0;
    }
    if (hasBrush() && all.points > 0) {
        const double rows = rowsWithin(all.box.top(), all.box.bottom()), area = std::min(all.area, areaWithin(all.box));
        // Made a region, cut to the clip (as many rectangles a row as both have there) and
        // filled through it again.
        cost += scanCost(all.points, all.points, all.fillRows, rows, area) +
                regionCost(2 * all.fillRows + 2 * clipRects() + 3 * rows * clipSpans());
    }
    return cost;
}

// A text's letters are outlined and filled wherever they fall: each letter costs its outline
// (more points the taller it is) and the rows it crosses, and the text the pixels of its
// cells, which a width or an escapement may spread over the whole box.
double Player::drawingCost(const Text& r) const
{
    const gdi::Font font = deviceFont();
    const double letters = double(r.bytes.size());
    const double size = font.height == 0 ? kDefaultLetterPixels : std::abs(font.height);
    const double cell = 1.5 * size + 2, advance = 3 * std::max<double>(size, font.width) + 1;
    const double height = drawable_.height() + 1, width = drawable_.width() + 1;
    const double made = kLetterCurves * curvePoints(size / 2, 0.05);
    const double edges = letters * (kLetterElements + made);
    const double crossings = letters * (kLetterEdgeRows * std::min(size, height) + kLetterElements + made);
    const double run = letters * advance;
    const double rows = 2 * std::min(run + cell, height);
    const double area = 2 * std::min(run * cell, width * height);
    double cost = (font == lastFont_ ? 0.0 : kFont) + kLetter * letters +
                  kPoint * letters * (4 * kLetterElements + 2 * made) +
                  kCrossing * (edges * sortDepth(edges) + crossings * (1 + sortDepth(kLetterEdgesOnARow * letters))) +
                  kRow * rows + kPixel * (area + rows) + runsCost(crossings, rows, area);
    if (r.rect && (r.options & (Text::kOpaque | Text::kClipped)))
        cost += regionCost(6 * clipRects()) + kPixel * width * height;
    return cost;
}

// Every destination pixel the box can show takes a few steps, and the clip is cut to it.
double Player::drawingCost(const Blit& r) const
{
    const QRectF box = deviceBox(r.x, r.y, double(r.x) + r.width, double(r.y) + r.height);
    const double columns = columnsWithin(box.left(), box.right());
    return kStep * (kTransferSteps * areaWithin(box) + rowsWithin(box.top(), box.bottom()) + 2 * columns) +
           regionCost(2 * clipRects()) + decodedCost(r);
}

double Player::decodedCost(const Blit& r) const
{
    return kDecodedPixelCost * double(r.image.width()) * r.image.height();
}

// The box is cut to the clip and filled, each pixel with a raster operation.
double Player::drawingCost(const PatBlt& r) const
{
    const QRectF box = deviceBox(r.x, r.y, double(r.x) + r.width, double(r.y) + r.height);
    return regionCost(4 * clipRects() + 4) + kStep * kTransferSteps * areaWithin(box);
}

double Player::drawingCost(const SetPixel&) const
{
    return regionCost(2 * clipRects() + 2);
}

double measure(const Metafile& metafile)
{
    QImage none(1, 1, QImage::Format_RGB32);
    gdi::Dc dc(&none);
    Player player(dc, metafile, kMeasureSide);
    double work = player.startCost();
    for (const Record& record : metafile.records) {
        work += player.cost(record);
        std::visit([&](const auto& r) { player.follow(r); }, record);
    }
    return work / (double(kMeasureSide) * kMeasureSide);
}

} // namespace metafile
