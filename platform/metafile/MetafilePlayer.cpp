#include "Player.h"

#include "BitmapColors.h"
#include "MetafilePlayer.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace metafile {

namespace {

// Device coordinates beyond this are clamped: far outside any page, and well inside the
// integer range the context works in. The clamp depends on the coordinates alone, never on
// what can show, so a play cut to part of its box draws there what a whole play draws.
constexpr double kCoordinateLimit = 1 << 22;
constexpr int kFontHeightLimit = 4096;
constexpr double kWidestPen = 300;

int32_t toPixel(double v) { return int32_t(std::nearbyint(std::clamp(v, -kCoordinateLimit, kCoordinateLimit))); }

std::vector<gdi::Point> toPixels(const std::vector<QPointF>& points)
{
    std::vector<gdi::Point> out;
    out.reserve(points.size());
    for (QPointF p : points)
        out.push_back({toPixel(p.x()), toPixel(p.y())});
    return out;
}

// Windows-1252, the code page the text records of our pictures are written in.
QString fromWindows1252(const QByteArray& bytes)
{
    static constexpr char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                           0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (char c : bytes) {
        const uchar b = uchar(c);
        *to++ = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

// Restores every state of the context that playing touches.
class SavedDc {
public:
    explicit SavedDc(gdi::Dc& dc)
        : dc_(dc), pen_(dc, dc.pen()), brush_(dc, dc.brush()), font_(dc, dc.font()), fill_(dc, dc.polyFillMode()),
          clip_(dc), mapMode_(dc.mapMode()), bkMode_(dc.bkMode()), textColor_(dc.textColor()), rop2_(dc.rop2()),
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
        dc_.setRop2(rop2_);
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
    int rop2_;
    gdi::Point position_;
};

} // namespace

Player::Player(gdi::Dc& dc, const Metafile& m, const gdi::Rect& target) : dc_(dc), slots_(m.objectCount)
{
    start(m, target);
    const QSize size = dc.size();
    page_ = size;
    const QRect box = QRectF(QPointF(deviceX_, deviceY_), QSizeF(deviceCx_, deviceCy_)).normalized().toRect() &
                      QRect(QPoint(0, 0), size);
    // A box's pixels as a region straight away: no rows scanned.
    gdi::Region reach{QRegion(box)};
    if (state_.clip.region)
        reach = gdi::Region::combine(reach, *state_.clip.region, gdi::CombineMode::And);
    state_.clip.region = reach;
    const gdi::Rect clipBox = reach.box();
    drawable_ = QRectF(QPointF(clipBox.Left, clipBox.Top), QPointF(clipBox.Right, clipBox.Bottom))
                    .intersected(QRectF(0, 0, size.width(), size.height()));
    // What pricing takes a page's clip to be: a band a row (a button's circle), at most.
    state_.clip.bands = drawable_.height() + 1;
}

Player::Player(gdi::Dc& dc, const Metafile& m, int side) : dc_(dc), slots_(m.objectCount)
{
    start(m, {0, 0, side, side});
    page_ = QSize(side, side);
    drawable_ = QRectF(0, 0, side, side);
    state_.clip.bands = side + 1;
}

void Player::start(const Metafile& m, const gdi::Rect& target)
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
    state_.clip.region = dc_.clipRegion();
    dc_.setMapMode(gdi::MapMode::Text); // from here on we draw in device pixels
}

gdi::Point Player::map(LogicalPoint p) const
{
    const QPointF d = mapF(p.x, p.y);
    return {toPixel(d.x()), toPixel(d.y())};
}

gdi::Rect Player::mapBox(const Box& b) const
{
    const gdi::Point p = map({b.left, b.top}), q = map({b.right, b.bottom});
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

std::vector<QPointF> Player::mapF(const std::vector<LogicalPoint>& points) const
{
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (LogicalPoint p : points)
        out.push_back(mapF(p.x, p.y));
    return out;
}

QRect Player::drawablePart(const gdi::Rect& box) const
{
    const int left = std::min(box.Left, box.Right), right = std::max(box.Left, box.Right);
    const int top = std::min(box.Top, box.Bottom), bottom = std::max(box.Top, box.Bottom);
    if (left == right || top == bottom)
        return {};
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & drawable_.toAlignedRect();
}

QRect Player::transferTarget(int16_t x, int16_t y, int16_t width, int16_t height) const
{
    const gdi::Point p = map({x, y});
    const QPointF q = mapF(double(x) + width, double(y) + height);
    return QRect(p.x, p.y, toPixel(q.x()) - p.x, toPixel(q.y()) - p.y);
}

// A wider pen costs far more to stroke and shows no more on this page: pens stay within a
// page's width and a quarter inch at 1200 dpi.
double Player::widestPen() const
{
    return std::min(kWidestPen, std::hypot(page_.width(), page_.height()));
}

// Letters taller than a few pages show nothing more and cost a great deal to draw.
int Player::tallestFont() const
{
    return std::clamp(int(4 * std::hypot(page_.width(), page_.height())), 16, kFontHeightLimit);
}

int Player::penPixels() const
{
    constexpr uint16_t kNullPen = 5;
    if ((state_.pen.style & 0x0F) == kNullPen)
        return 0;
    return state_.pen.width == 0 ? 1 : std::max(1, toPixel(std::min(std::abs(state_.pen.width * scaleX()), widestPen())));
}

void Player::applyPenAndBrush()
{
    useClip();
    gdi::Pen pen;
    const int width = penPixels();
    pen.style = width == 0 ? gdi::PenStyle::Null : gdi::PenStyle::Solid;
    pen.width = state_.pen.width == 0 ? 0 : width;
    pen.color = state_.pen.color;
    dc_.selectPen(pen);
    gdi::Brush brush;
    brush.style = hasBrush() ? gdi::BrushStyle::Solid : gdi::BrushStyle::Null;
    brush.color = state_.brush.color;
    dc_.selectBrush(brush);
    dc_.setPolyFillMode(state_.fillMode);
    dc_.setRop2(state_.rop2);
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
    case SetState::Rop2:
        if (r.value >= uint32_t(gdi::kFirstMix) && r.value <= uint32_t(gdi::kLastMix))
            state_.rop2 = int(r.value);
        break;
    }
}

void Player::operator()(const LineTo& r)
{
    applyPenAndBrush();
    drawSegment(mapF(state_.position.x, state_.position.y), mapF(r.to.x, r.to.y));
    state_.position = r.to;
}

// Shapes are drawn whole, wherever they reach: the device scans only the rows it can show
// and walks only the part of a line it can show, so what the page cuts costs nothing, and a
// shape that the page or the clip cuts shows there the pixels it shows uncut.
void Player::operator()(const Shape& r)
{
    applyPenAndBrush();
    gdi::Rect b = mapBox(r.box);
    switch (r.kind) {
    case Shape::Rectangle:
        dc_.rectangle(b.Left, b.Top, b.Right, b.Bottom);
        break;
    case Shape::Ellipse:
        dc_.ellipse(b.Left, b.Top, b.Right, b.Bottom);
        break;
    case Shape::RoundRect:
        dc_.roundRect(b.Left, b.Top, b.Right, b.Bottom, toPixel(std::abs(r.cornerWidth * scaleX())),
                      toPixel(std::abs(r.cornerHeight * scaleY())));
        break;
    }
}

ArcPath arcPath(const gdi::Rect& box, QPointF start, QPointF end)
{
    ArcPath arc;
    arc.cx = (double(box.Left) + box.Right) / 2.0;
    arc.cy = (double(box.Top) + box.Bottom) / 2.0;
    arc.rx = std::max(0.5, (double(box.Right) - box.Left) / 2.0);
    arc.ry = std::max(0.5, (double(box.Bottom) - box.Top) / 2.0);
    const auto angle = [&](QPointF p) { return std::atan2(-(p.y() - arc.cy) / arc.ry, (p.x() - arc.cx) / arc.rx); };
    arc.start = angle(start);
    arc.sweep = angle(end) - arc.start;
    while (arc.sweep <= 0)
        arc.sweep += 2 * std::numbers::pi;
    arc.steps = std::clamp(int(arc.sweep * std::max(arc.rx, arc.ry) / 2), 8, 720);
    return arc;
}

namespace {

std::vector<QPointF> arcPoints(const ArcPath& arc)
{
    std::vector<QPointF> points;
    points.reserve(size_t(arc.steps) + 2);
    for (int i = 0; i <= arc.steps; ++i) {
        const double a = arc.start + arc.sweep * i / arc.steps;
        points.emplace_back(arc.cx + arc.rx * std::cos(a), arc.cy - arc.ry * std::sin(a));
    }
    return points;
}

} // namespace

void Player::operator()(const ArcShape& r)
{
    applyPenAndBrush();
    const ArcPath arc = arcPath(mapBox(r.box), mapF(r.start.x, r.start.y), mapF(r.end.x, r.end.y));
    std::vector<QPointF> points = arcPoints(arc);
    switch (r.kind) {
    case ArcShape::Arc: drawPolyline(points); break;
    case ArcShape::Pie:
        points.emplace_back(arc.cx, arc.cy);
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
// mode), then each is outlined; under a mix mode that reads what is there, each pixel changes
// once. The device scans only the rows that can show.
void Player::operator()(const PolyPolygon& r)
{
    applyPenAndBrush();
    std::vector<std::vector<gdi::Point>> rings;
    for (const auto& polygon : r.polygons) {
        std::vector<gdi::Point> ring = toPixels(mapF(polygon));
        if (!ring.empty())
            rings.push_back(std::move(ring));
    }
    dc_.polyPolygon(rings);
}

void Player::drawPolygon(const std::vector<QPointF>& polygon)
{
    const std::vector<gdi::Point> points = toPixels(polygon);
    if (!points.empty())
        dc_.polygon(points);
}

void Player::drawPolyline(const std::vector<QPointF>& points)
{
    dc_.polyline(toPixels(points));
}

void Player::drawSegment(QPointF a, QPointF b)
{
    dc_.moveTo(toPixel(a.x()), toPixel(a.y()));
    dc_.lineTo(toPixel(b.x()), toPixel(b.y()));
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
    constexpr uint16_t kUpdateCp = 1, kRight = 2, kCenter = 6, kBottom = 8, kBaseline = 24;
    useClip();
    const QString text = fromWindows1252(r.bytes);
    if (const gdi::Font font = deviceFont(); !(dc_.font() == font))
        dc_.selectFont(font);
    dc_.setTextColor(state_.textColor);
    dc_.setBkColor(state_.bkColor);
    dc_.setBkMode(state_.opaqueBk ? gdi::BkMode::Opaque : gdi::BkMode::Transparent);
    gdi::ClipGuard clip(dc_);
    if (r.rect && (r.options & (Text::kOpaque | Text::kClipped))) {
        // The box cut to what can show: the same pixels there, and no rows scanned beyond.
        const QRect part = drawablePart(mapBox(*r.rect));
        gdi::Region area{QRegion(part)};
        if (state_.clip.region)
            area = gdi::Region::combine(area, *state_.clip.region, gdi::CombineMode::And);
        if (r.options & Text::kOpaque)
            dc_.fillRegion(area, state_.bkColor);
        if (r.options & Text::kClipped)
            dc_.selectClipRegion(area);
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

// Bitmaps and pattern transfers combine with what is there by their raster operation, the
// selected brush being the pattern.
void Player::operator()(const Blit& r)
{
    useClip();
    const QRect source = QRect(r.srcX, r.srcY, r.srcWidth, r.srcHeight).normalized() & r.image.rect();
    if (source.isEmpty())
        return;
    const QRect target = transferTarget(r.x, r.y, r.width, r.height);
    if (target.width() == 0 || target.height() == 0)
        return;
    applyPenAndBrush();
    const std::vector<QRgb> colors = bitmapColors(r, state_.textColor, state_.bkColor, state_.palette.get());
    const gdi::Dc::TransferSource from{r.image, source, r.colors == Blit::Own ? nullptr : &colors};
    dc_.transfer(target, &from, gdi::RasterOp(r.rop));
}

void Player::operator()(const PatBlt& r)
{
    applyPenAndBrush();
    dc_.transfer(transferTarget(r.x, r.y, r.width, r.height), nullptr, gdi::RasterOp(r.rop));
}

void Player::operator()(const SetPixel& r)
{
    useClip();
    const gdi::Point p = map(r.at);
    dc_.setPixel(p.x, p.y, r.color);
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

void Player::operator()(const DeleteObject& r)
{
    slots_.release(r.index);
    if (r.index < objects_.size())
        objects_[r.index].reset();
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

void Player::operator()(const SelectPalette& r)
{
    if (r.index >= objects_.size() || !objects_[r.index])
        return;
    if (const auto* palette = std::get_if<LogPalette>(&*objects_[r.index]))
        state_.palette = palette->entries;
}

bool play(gdi::Dc& dc, const Metafile& metafile, const gdi::Rect& target)
{
    SavedDc saved(dc);
    Player player(dc, metafile, target);
    double work = player.startCost();
    for (const Record& record : metafile.records) {
        work += player.cost(record);
        if (work > kPlayBudget)
            return false;
        player.play(record);
    }
    return true;
}

} // namespace metafile
