#include "MetafilePlayer.h"

#include "ClipToPage.h"
#include "ObjectSlots.h"
#include "gdi/WorkTally.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace metafile {

namespace {

// Device coordinates beyond this are clamped: far outside any page, and well inside the
// integer range the context works in.
constexpr double kCoordinateLimit = 1 << 24;
constexpr int kFontHeightLimit = 4096;
constexpr double kWidestPen = 300;

// The work one play may do, in units of about one pixel filled. Each record costs a share for
// itself and for each of its points, and what it draws costs the pixels of its box on the
// page (a line the box's width and height, times the pen). Clip art takes a small part of
// this; a file of a million records or of thousands of page-sized fills would hold the
// window for minutes, so playing stops here.
constexpr double kRecordCost = 10000;
constexpr double kPointCost = 50;
// A fill scans each row an edge crosses and sorts the crossings of the row, so a polygon of
// thousands of tall edges (a zigzag) costs far more than its box: each row an edge crosses
// costs this, times the logarithm of the polygon's points. The shares were measured against
// fills on this machine: a record about as much as 10000 pixels filled.
constexpr double kEdgeRowCost = 8;

int32_t toPixel(double v) { return int32_t(std::nearbyint(std::clamp(v, -kCoordinateLimit, kCoordinateLimit))); }

// Windows-1252, the code page the text records of our pictures are written in.
QString fromWindows1252(const QByteArray& bytes)
{
    static constexpr char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                           0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const uchar b = uchar(c);
        out += (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

// Restores every state of the context that playing touches.
class SavedDc {
public:
    explicit SavedDc(gdi::Dc& dc)
        : dc_(dc), pen_(dc, dc.pen()), brush_(dc, dc.brush()), font_(dc, dc.font()), fill_(dc, dc.polyFillMode()),
          clip_(dc), mapMode_(dc.mapMode()), bkMode_(dc.bkMode()), textColor_(dc.textColor()),
          position_(dc.currentPosition())
    {
        bkColor_ = dc.setBkColor(0);
        dc.setBkColor(bkColor_);
    }
    ~SavedDc()
    {
        dc_.setMapMode(mapMode_);
        dc_.setBkMode(bkMode_);
        dc_.setBkColor(bkColor_);
        dc_.setTextColor(textColor_);
        dc_.moveTo(position_.x, position_.y);
    }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    gdi::Dc& dc_;
    gdi::PenGuard pen_;
    gdi::BrushGuard brush_;
    gdi::FontGuard font_;
    gdi::FillModeGuard fill_;
    gdi::ClipGuard clip_;
    gdi::MapMode mapMode_;
    gdi::BkMode bkMode_;
    gdi::Color bkColor_ = 0;
    gdi::Color textColor_;
    gdi::Point position_;
};

// What the metafile's records set, in the metafile's terms; SaveDC keeps copies of it.
struct PlayState {
    double winX = 0, winY = 0, winCx = 1, winCy = 1;
    LogPen pen{0, 0, 0};
    LogBrush brush{0, 0xFFFFFF};
    std::optional<LogFont> font;
    gdi::Color bkColor = 0xFFFFFF;
    gdi::Color textColor = 0;
    bool opaqueBk = true;
    uint16_t textAlign = 0;
    gdi::PolyFillMode fillMode = gdi::PolyFillMode::Alternate;
    LogicalPoint position;
    std::optional<gdi::Region> clip;
};

class Player {
public:
    // Plays onto dc. Drawing is cut to the target's box as well as to the context's clip and
    // the page: a picture shows only inside its element, on screen (whose surface is the
    // element) and on paper alike, and no record costs more than the pixels it can reach.
    Player(gdi::Dc& dc, const Metafile& m, const gdi::Rect& target) : dc_(dc), slots_(m.objectCount)
    {
        start(m, target);
        const QSize size = dc.size();
        page_ = size;
        const QRect box = QRectF(QPointF(deviceX_, deviceY_), QSizeF(deviceCx_, deviceCy_)).normalized().toRect();
        gdi::Region reach = gdi::Region::rect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        if (state_.clip)
            reach = gdi::Region::combine(reach, *state_.clip, gdi::CombineMode::And);
        state_.clip = reach;
        const gdi::Rect clipBox = reach.box();
        drawable_ = QRectF(QPointF(clipBox.Left, clipBox.Top), QPointF(clipBox.Right, clipBox.Bottom))
                        .intersected(QRectF(0, 0, size.width(), size.height()));
        applyClip();
    }

    // Only follows the records' state, onto a frame of side x side pixels that is all
    // drawable: what measure() needs to price each record, and no pixel drawn.
    Player(gdi::Dc& dc, const Metafile& m, int side) : dc_(dc), slots_(m.objectCount)
    {
        start(m, {0, 0, side, side});
        page_ = QSize(side, side);
        drawable_ = QRectF(0, 0, side, side);
    }

    void operator()(const SetState& r);
    void operator()(const SetWindowOrg& r) { state_.winX = r.x, state_.winY = r.y; }
    void operator()(const SetWindowExt& r) { state_.winCx = r.cx, state_.winCy = r.cy; }
    void operator()(const OffsetWindowOrg& r) { state_.winX += r.dx, state_.winY += r.dy; }
    void operator()(const ScaleWindowExt& r)
    {
        state_.winCx = state_.winCx * r.xNum / r.xDenom;
        state_.winCy = state_.winCy * r.yNum / r.yDenom;
    }
    void operator()(const MoveTo& r) { state_.position = r.to; }
    void operator()(const LineTo& r);
    void operator()(const Shape& r);
    void operator()(const ArcShape& r);
    void operator()(const Poly& r);
    void operator()(const PolyPolygon& r);
    void operator()(const Text& r);
    void operator()(const Blit& r);
    void operator()(const PatBlt& r);
    void operator()(const SetPixel& r)
    {
        const gdi::Point p = map(r.at);
        dc_.setPixel(p.x, p.y, r.color);
    }
    void operator()(const ClipRect& r);
    void operator()(const SaveDc&) { saved_.push_back(state_); }

    // What playing the record may cost, in the units of kPlayBudget.
    double cost(const Record& record) const
    {
        return kRecordCost + std::visit([this](const auto& r) { return drawingCost(r); }, record);
    }
    // Takes what the record changes of the state (window, objects, saved levels, current
    // position) without drawing it.
    template <typename R>
    void follow(const R& r)
    {
        if constexpr (std::is_same_v<R, LineTo>)
            state_.position = r.to;
        else if constexpr (!draws<R>)
            (*this)(r);
    }
    void operator()(const RestoreDc& r);
    void operator()(const CreateObject& r);
    void operator()(const SelectObject& r);
    void operator()(const DeleteObject& r)
    {
        slots_.release(r.index);
        if (r.index < objects_.size())
            objects_[r.index].reset();
    }

private:
    // Records that put pixels on the device or change its clip.
    template <typename R>
    static constexpr bool draws = std::is_same_v<R, LineTo> || std::is_same_v<R, Shape> || std::is_same_v<R, ArcShape> ||
                                  std::is_same_v<R, Poly> || std::is_same_v<R, PolyPolygon> || std::is_same_v<R, Text> ||
                                  std::is_same_v<R, Blit> || std::is_same_v<R, PatBlt> || std::is_same_v<R, SetPixel> ||
                                  std::is_same_v<R, ClipRect>;

    void start(const Metafile& m, const gdi::Rect& target)
    {
        // The target's corners on the device; mapping through them keeps whatever turn or
        // mirror the context's own mapping applies.
        const QPointF a = dc_.toDevice(target.Left, target.Top);
        const QPointF b = dc_.toDevice(target.Right, target.Bottom);
        deviceX_ = a.x();
        deviceY_ = a.y();
        deviceCx_ = b.x() - a.x();
        deviceCy_ = b.y() - a.y();
        state_.winX = m.frame.x;
        state_.winY = m.frame.y;
        state_.winCx = m.frame.cx;
        state_.winCy = m.frame.cy;
        state_.clip = dc_.clipRegion();
        dc_.setMapMode(gdi::MapMode::Text); // from here on we draw in device pixels
    }

    double scaleX() const { return deviceCx_ / state_.winCx; }
    double scaleY() const { return deviceCy_ / state_.winCy; }
    QPointF mapF(double x, double y) const
    {
        return {deviceX_ + (x - state_.winX) * scaleX(), deviceY_ + (y - state_.winY) * scaleY()};
    }
    gdi::Point map(LogicalPoint p) const
    {
        const QPointF d = mapF(p.x, p.y);
        return {toPixel(d.x()), toPixel(d.y())};
    }
    // A box on the device with its corners in order.
    gdi::Rect mapBox(const Box& b) const
    {
        const gdi::Point p = map({b.left, b.top}), q = map({b.right, b.bottom});
        return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    }
    std::vector<QPointF> mapF(const std::vector<LogicalPoint>& points) const
    {
        std::vector<QPointF> out;
        out.reserve(points.size());
        for (LogicalPoint p : points)
            out.push_back(mapF(p.x, p.y));
        return out;
    }
    static std::vector<gdi::Point> toPixels(const std::vector<QPointF>& points)
    {
        std::vector<gdi::Point> out;
        out.reserve(points.size());
        for (QPointF p : points)
            out.push_back({toPixel(p.x()), toPixel(p.y())});
        return out;
    }
    // A wider pen costs far more to stroke and shows no more on this page: pens stay within
    // a page's width and a quarter inch at 1200 dpi.
    double widestPen() const { return std::min(kWidestPen, std::hypot(page_.width(), page_.height())); }
    // Letters taller than a few pages show nothing more and cost a great deal to draw.
    int tallestFont() const
    {
        return std::clamp(int(4 * std::hypot(page_.width(), page_.height())), 16, kFontHeightLimit);
    }
    // Records that draw nothing cost only their share.
    template <typename R>
    double drawingCost(const R&) const
    {
        return 0;
    }
    double drawingCost(const LineTo& r) const { return lineCost(boundsOf({state_.position, r.to})); }
    double drawingCost(const Shape& r) const { return areaCost(boundsOf(r.box)); }
    double drawingCost(const ArcShape& r) const
    {
        return r.kind == ArcShape::Arc ? lineCost(boundsOf(r.box)) : areaCost(boundsOf(r.box));
    }
    double drawingCost(const Poly& r) const
    {
        const double points = kPointCost * double(r.points.size());
        if (r.kind == Poly::Polygon)
            return points + areaCost(boundsOf(r.points)) + edgeCost(r.points);
        return points + segmentsCost(r.points);
    }
    double drawingCost(const PolyPolygon& r) const
    {
        double cost = 0;
        for (const auto& polygon : r.polygons)
            cost += kPointCost * double(polygon.size()) + areaCost(boundsOf(polygon)) + edgeCost(polygon);
        return cost;
    }
    // The rows the polygon's edges cross on the drawable box, weighted by how many crossings
    // a row may have to sort.
    double edgeCost(const std::vector<LogicalPoint>& polygon) const
    {
        double rows = 0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const LogicalPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            rows += std::min(std::abs((double(b.y) - a.y) * scaleY()), drawable_.height());
        }
        return rows * kEdgeRowCost * std::log2(2.0 + double(polygon.size()));
    }
    // Each segment of a polyline is walked on its own: its length on the drawable box.
    double segmentsCost(const std::vector<LogicalPoint>& points) const
    {
        double cost = 0;
        for (size_t i = 1; i < points.size(); ++i)
            cost += lineCost(boundsOf({points[i - 1], points[i]}));
        return cost;
    }
    double drawingCost(const Text& r) const
    {
        const LogicalPoint ref = (state_.textAlign & 1) ? state_.position : r.at;
        const QPointF at = mapF(ref.x, ref.y);
        const double height = std::max(1, std::abs(deviceFont().height));
        const double cost = areaCost(QRectF(at, QSizeF(height * double(r.bytes.size()), height)));
        return r.rect ? cost + areaCost(boundsOf(*r.rect)) : cost;
    }
    double drawingCost(const Blit& r) const
    {
        return areaCost(deviceBox(r.x, r.y, double(r.x) + r.width, double(r.y) + r.height)) +
               double(r.image.width()) * r.image.height();
    }
    double drawingCost(const PatBlt& r) const
    {
        return areaCost(deviceBox(r.x, r.y, double(r.x) + r.width, double(r.y) + r.height));
    }
    // The device box around the points.
    QRectF boundsOf(const std::vector<LogicalPoint>& points) const
    {
        QRectF box;
        for (LogicalPoint p : points)
            box = box.united(QRectF(mapF(p.x, p.y), QSizeF(1, 1)));
        return box;
    }
    QRectF boundsOf(const Box& b) const { return deviceBox(b.left, b.top, b.right, b.bottom); }
    QRectF deviceBox(double x0, double y0, double x1, double y1) const
    {
        return QRectF(mapF(x0, y0), mapF(x1, y1)).normalized();
    }
    QRectF onPageOf(const QRectF& box) const { return box.normalized().intersected(drawable_); }
    double areaCost(const QRectF& box) const
    {
        const QRectF part = onPageOf(box);
        return part.width() * part.height();
    }
    double lineCost(const QRectF& box) const
    {
        const QRectF part = onPageOf(box);
        return (part.width() + part.height()) * std::clamp(std::abs(state_.pen.width * scaleX()), 1.0, widestPen());
    }

    // The drawable box with a margin wider than the pen: drawing is cut to it.
    QRectF pageBounds() const;
    std::vector<QPointF> onPage(std::vector<QPointF> polygon) const;
    void drawPolygon(const std::vector<QPointF>& polygon);
    void drawPolyline(const std::vector<QPointF>& points);
    void drawSegment(QPointF a, QPointF b);
    void applyPenAndBrush();
    gdi::Font deviceFont() const;
    void applyClip() { dc_.selectClipRegion(state_.clip); }

    gdi::Dc& dc_;
    double deviceX_ = 0, deviceY_ = 0, deviceCx_ = 1, deviceCy_ = 1;
    // What the page lets pens and letters grow to, and the box that drawing can reach.
    QSize page_;
    QRectF drawable_;
    PlayState state_;
    std::vector<PlayState> saved_;
    // The objects by slot, as far as the highest slot taken: the header may promise a table of
    // 65,535 slots that a picture never fills.
    ObjectSlots slots_;
    std::vector<std::optional<ObjectDef>> objects_;
};

void Player::applyPenAndBrush()
{
    constexpr uint16_t kNullPen = 5;
    constexpr uint16_t kNullBrush = 1;
    gdi::Pen pen;
    pen.style = (state_.pen.style & 0x0F) == kNullPen ? gdi::PenStyle::Null : gdi::PenStyle::Solid;
    pen.width = state_.pen.width == 0 ? 0 : std::max(1, toPixel(std::min(std::abs(state_.pen.width * scaleX()), widestPen())));
    pen.color = state_.pen.color;
    dc_.selectPen(pen);
    gdi::Brush brush;
    brush.style = state_.brush.style == kNullBrush ? gdi::BrushStyle::Null : gdi::BrushStyle::Solid;
    brush.color = state_.brush.color;
    dc_.selectBrush(brush);
    dc_.setPolyFillMode(state_.fillMode);
}

void Player::operator()(const SetState& r)
{
    switch (r.kind) {
    case SetState::BkColor: state_.bkColor = r.value; break;
    case SetState::TextColor: state_.textColor = r.value; break;
    case SetState::BkMode: state_.opaqueBk = r.value == 2; break;
    case SetState::TextAlign: state_.textAlign = uint16_t(r.value); break;
    case SetState::PolyFillMode:
        state_.fillMode = r.value == 2 ? gdi::PolyFillMode::Winding : gdi::PolyFillMode::Alternate;
        break;
    case SetState::MapMode: break; // the frame decides the mapping
    }
}

void Player::operator()(const LineTo& r)
{
    applyPenAndBrush();
    drawSegment(mapF(state_.position.x, state_.position.y), mapF(r.to.x, r.to.y));
    state_.position = r.to;
}

void Player::operator()(const Shape& r)
{
    applyPenAndBrush();
    gdi::Rect b = mapBox(r.box);
    const QRectF page = pageBounds();
    const bool onPage = page.contains(QRectF(QPointF(b.Left, b.Top), QPointF(b.Right, b.Bottom)));
    switch (r.kind) {
    case Shape::Rectangle:
        // Edges beyond the page can move to its bounds: what shows does not change.
        b = {std::max(b.Left, int32_t(page.left())), std::max(b.Top, int32_t(page.top())),
             std::min(b.Right, int32_t(page.right())), std::min(b.Bottom, int32_t(page.bottom()))};
        if (b.Left < b.Right && b.Top < b.Bottom)
            dc_.rectangle(b.Left, b.Top, b.Right, b.Bottom);
        break;
    case Shape::Ellipse:
    case Shape::RoundRect: {
        const double cw = std::abs(r.cornerWidth * scaleX()), ch = std::abs(r.cornerHeight * scaleY());
        if (onPage && r.kind == Shape::Ellipse) {
            dc_.ellipse(b.Left, b.Top, b.Right, b.Bottom);
        } else if (onPage) {
            dc_.roundRect(b.Left, b.Top, b.Right, b.Bottom, toPixel(cw), toPixel(ch));
        } else {
            QPainterPath outline;
            const QRectF box(QPointF(b.Left, b.Top), QPointF(b.Right, b.Bottom));
            if (r.kind == Shape::Ellipse)
                outline.addEllipse(box);
            else
                outline.addRoundedRect(box, cw / 2, ch / 2);
            const QPolygonF flat = outline.toFillPolygon();
            drawPolygon(std::vector<QPointF>(flat.begin(), flat.end()));
        }
        break;
    }
    }
}

// Points of the elliptic arc from the radial through start to the radial through end,
// counter-clockwise as the device shows it (the same start and end: the whole ellipse).
std::vector<QPointF> arcPoints(const gdi::Rect& box, QPointF start, QPointF end)
{
    const double cx = (double(box.Left) + box.Right) / 2.0, cy = (double(box.Top) + box.Bottom) / 2.0;
    const double rx = std::max(0.5, (double(box.Right) - box.Left) / 2.0);
    const double ry = std::max(0.5, (double(box.Bottom) - box.Top) / 2.0);
    const auto angle = [&](QPointF p) { return std::atan2(-(p.y() - cy) / ry, (p.x() - cx) / rx); };
    const double a0 = angle(start);
    double sweep = angle(end) - a0;
    while (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    const int steps = std::clamp(int(sweep * std::max(rx, ry) / 2), 8, 720);
    std::vector<QPointF> points;
    points.reserve(size_t(steps) + 2);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + sweep * i / steps;
        points.emplace_back(cx + rx * std::cos(a), cy - ry * std::sin(a));
    }
    return points;
}

void Player::operator()(const ArcShape& r)
{
    applyPenAndBrush();
    const gdi::Rect box = mapBox(r.box);
    std::vector<QPointF> points = arcPoints(box, mapF(r.start.x, r.start.y), mapF(r.end.x, r.end.y));
    switch (r.kind) {
    case ArcShape::Arc: drawPolyline(points); break;
    case ArcShape::Pie:
        points.emplace_back((double(box.Left) + box.Right) / 2, (double(box.Top) + box.Bottom) / 2);
        drawPolygon(points);
        break;
    case ArcShape::Chord: drawPolygon(points); break;
    }
}

void Player::operator()(const Poly& r)
{
    applyPenAndBrush();
    if (r.kind == Poly::Polygon)
        drawPolygon(mapF(r.points));
    else
        drawPolyline(mapF(r.points));
}

// The polygons fill as one figure (a ring inside another is a hole under the alternate
// mode), then each is outlined.
void Player::operator()(const PolyPolygon& r)
{
    applyPenAndBrush();
    QPainterPath path;
    std::vector<std::vector<gdi::Point>> rings;
    for (const auto& polygon : r.polygons) {
        const std::vector<gdi::Point> ring = toPixels(onPage(mapF(polygon)));
        if (ring.empty())
            continue;
        path.moveTo(ring.front().x, ring.front().y);
        for (const gdi::Point& p : ring)
            path.lineTo(p.x, p.y);
        path.closeSubpath();
        rings.push_back(ring);
        rings.back().push_back(ring.front());
    }
    if (dc_.brush().style != gdi::BrushStyle::Null) {
        gdi::Region fill = gdi::Region::fromPath(path, state_.fillMode);
        if (state_.clip)
            fill = gdi::Region::combine(fill, *state_.clip, gdi::CombineMode::And);
        dc_.fillRegion(fill, state_.brush.color);
    }
    if (dc_.pen().style != gdi::PenStyle::Null)
        for (const auto& ring : rings)
            dc_.polyline(ring);
}

QRectF Player::pageBounds() const
{
    const double margin = dc_.pen().width + 4.0;
    return drawable_.adjusted(-margin, -margin, margin, margin);
}

std::vector<QPointF> Player::onPage(std::vector<QPointF> polygon) const
{
    const QRectF page = pageBounds();
    if (std::all_of(polygon.begin(), polygon.end(), [&](QPointF p) { return page.contains(p); }))
        return polygon;
    return clipPolygon(polygon, page);
}

void Player::drawPolygon(const std::vector<QPointF>& polygon)
{
    const std::vector<gdi::Point> points = toPixels(onPage(polygon));
    if (!points.empty())
        dc_.polygon(points);
}

void Player::drawPolyline(const std::vector<QPointF>& points)
{
    const QRectF page = pageBounds();
    if (std::all_of(points.begin(), points.end(), [&](QPointF p) { return page.contains(p); })) {
        dc_.polyline(toPixels(points));
        return;
    }
    for (size_t i = 1; i < points.size(); ++i)
        drawSegment(points[i - 1], points[i]);
}

void Player::drawSegment(QPointF a, QPointF b)
{
    const auto part = clipSegment(a, b, pageBounds());
    if (!part)
        return;
    dc_.moveTo(toPixel(part->first.x()), toPixel(part->first.y()));
    dc_.lineTo(toPixel(part->second.x()), toPixel(part->second.y()));
}

gdi::Font Player::deviceFont() const
{
    gdi::Font f;
    if (!state_.font)
        return f;
    const LogFont& lf = *state_.font;
    if (!lf.faceName.isEmpty())
        f.faceName = lf.faceName;
    if (lf.height != 0) {
        const int h = std::clamp(toPixel(std::abs(lf.height * scaleY())), 1, tallestFont());
        f.height = lf.height < 0 ? -h : h;
    }
    f.width = std::clamp(toPixel(std::abs(lf.width * scaleX())), 0, kFontHeightLimit);
    // A drawing turned half round turns its text with it.
    const bool turned = scaleX() < 0 && scaleY() < 0;
    f.escapement = (lf.escapement + (turned ? 1800 : 0)) % 3600;
    f.weight = lf.weight > 0 ? lf.weight : 400;
    f.italic = lf.italic;
    f.underline = lf.underline;
    f.strikeOut = lf.strikeOut;
    f.charset = lf.charset;
    return f;
}

void Player::operator()(const Text& r)
{
    constexpr uint16_t kOpaque = 0x0002, kClipped = 0x0004;
    constexpr uint16_t kUpdateCp = 1, kRight = 2, kCenter = 6, kBottom = 8, kBaseline = 24;
    const QString text = fromWindows1252(r.bytes);
    dc_.selectFont(deviceFont());
    dc_.setTextColor(state_.textColor);
    dc_.setBkColor(state_.bkColor);
    dc_.setBkMode(state_.opaqueBk ? gdi::BkMode::Opaque : gdi::BkMode::Transparent);
    gdi::ClipGuard clip(dc_);
    if (r.rect) {
        const gdi::Rect box = mapBox(*r.rect);
        const gdi::Region area = gdi::Region::rect(box.Left, box.Top, box.Right, box.Bottom);
        if (r.options & kOpaque)
            dc_.fillRegion(state_.clip ? gdi::Region::combine(area, *state_.clip, gdi::CombineMode::And) : area,
                           state_.bkColor);
        if (r.options & kClipped)
            dc_.selectClipRegion(state_.clip ? gdi::Region::combine(area, *state_.clip, gdi::CombineMode::And) : area);
    }
    // The reference point moves from the alignment's corner to the top left of the text,
    // along the text's own direction.
    const QSize extent = dc_.textExtent(text);
    const double ox = (state_.textAlign & kCenter) == kCenter ? -extent.width() / 2.0
                      : (state_.textAlign & kRight)           ? -extent.width()
                                                              : 0.0;
    const double oy = (state_.textAlign & kBaseline) == kBaseline ? -dc_.ascent()
                      : (state_.textAlign & kBottom)              ? -(dc_.ascent() + dc_.descent())
                                                                  : 0.0;
    const double a = dc_.font().escapement * std::numbers::pi / 1800.0;
    // With the current position in use the record's own point is ignored: the text starts at
    // the position, which then moves past the text (back over it when aligned right).
    const bool updateCp = state_.textAlign & kUpdateCp;
    const LogicalPoint ref = updateCp ? state_.position : r.at;
    const QPointF at = mapF(ref.x, ref.y);
    dc_.textOut(toPixel(at.x() + ox * std::cos(a) + oy * std::sin(a)),
                toPixel(at.y() - ox * std::sin(a) + oy * std::cos(a)), text);
    if (updateCp && (state_.textAlign & kCenter) != kCenter) {
        const double run = (state_.textAlign & kRight) ? -extent.width() : extent.width();
        const auto clampTo16 = [](double v) { return int16_t(std::clamp(std::lround(v), -32768L, 32767L)); };
        state_.position = {clampTo16(ref.x + run * std::cos(a) / scaleX()),
                           clampTo16(ref.y - run * std::sin(a) / scaleY())};
    }
}

void Player::operator()(const Blit& r)
{
    const QRect source = QRect(r.srcX, r.srcY, r.srcWidth, r.srcHeight).normalized() & r.image.rect();
    if (source.isEmpty())
        return;
    const gdi::Point p = map({r.x, r.y});
    const QPointF q = mapF(double(r.x) + r.width, double(r.y) + r.height);
    const QRect target(p.x, p.y, toPixel(q.x()) - p.x, toPixel(q.y()) - p.y);
    if (target.width() == 0 || target.height() == 0)
        return;
    dc_.drawImage(target, r.image, source);
}

void Player::operator()(const PatBlt& r)
{
    constexpr uint32_t kPatCopy = 0x00F00021, kBlackness = 0x00000042, kWhiteness = 0x00FF0062;
    std::optional<gdi::Color> color;
    if (r.rop == kPatCopy && state_.brush.style != 1)
        color = state_.brush.color;
    else if (r.rop == kBlackness)
        color = 0x000000;
    else if (r.rop == kWhiteness)
        color = 0xFFFFFF;
    if (!color)
        return;
    const gdi::Point p = map({r.x, r.y});
    const QPointF q = mapF(double(r.x) + r.width, double(r.y) + r.height);
    gdi::Region area = gdi::Region::rect(p.x, p.y, toPixel(q.x()), toPixel(q.y()));
    if (state_.clip)
        area = gdi::Region::combine(area, *state_.clip, gdi::CombineMode::And);
    dc_.fillRegion(area, *color);
}

void Player::operator()(const ClipRect& r)
{
    const gdi::Rect b = mapBox(r.box);
    const gdi::Region box = gdi::Region::rect(b.Left, b.Top, b.Right, b.Bottom);
    if (r.kind == ClipRect::Intersect) {
        state_.clip = state_.clip ? gdi::Region::combine(*state_.clip, box, gdi::CombineMode::And) : box;
    } else {
        const QSize size = dc_.size();
        const gdi::Region all = state_.clip.value_or(gdi::Region::rect(0, 0, size.width(), size.height()));
        state_.clip = gdi::Region::combine(all, box, gdi::CombineMode::Diff);
    }
    applyClip();
}

void Player::operator()(const RestoreDc& r)
{
    // -n: n levels back; n > 0: the level SaveDC numbered n (the first save is 1).
    const qsizetype level = r.which < 0 ? qsizetype(saved_.size()) + r.which : qsizetype(r.which) - 1;
    if (r.which == 0 || level < 0 || level >= qsizetype(saved_.size()))
        return;
    state_ = saved_[size_t(level)];
    saved_.resize(size_t(level));
    applyClip();
}

void Player::operator()(const CreateObject& r)
{
    const std::optional<uint16_t> slot = slots_.take();
    if (!slot)
        return;
    if (*slot >= objects_.size())
        objects_.resize(size_t(*slot) + 1);
    objects_[*slot] = r.object;
}

void Player::operator()(const SelectObject& r)
{
    if (r.index >= objects_.size() || !objects_[r.index])
        return;
    const ObjectDef& object = *objects_[r.index];
    if (const auto* pen = std::get_if<LogPen>(&object))
        state_.pen = *pen;
    else if (const auto* brush = std::get_if<LogBrush>(&object))
        state_.brush = *brush;
    else if (const auto* font = std::get_if<LogFont>(&object))
        state_.font = *font;
}

} // namespace

bool play(gdi::Dc& dc, const Metafile& metafile, const gdi::Rect& target)
{
    SavedDc saved(dc);
    Player player(dc, metafile, target);
    double work = 0;
    for (const Record& record : metafile.records) {
        work += player.cost(record);
        if (work > kPlayBudget)
            return false;
        std::visit(player, record);
    }
    return true;
}

double measure(const Metafile& metafile)
{
    QImage none(1, 1, QImage::Format_RGB32);
    gdi::Dc dc(&none);
    Player player(dc, metafile, kMeasureSide);
    double work = 0;
    for (const Record& record : metafile.records) {
        work += player.cost(record);
        std::visit([&](const auto& r) { player.follow(r); }, record);
    }
    return work / (double(kMeasureSide) * kMeasureSide);
}

} // namespace metafile
