/*
 * Carries the state, mapping, pixel and clipping work of a device context. Logical coordinates go
 * through devicePoint to whole device pixels; paintRegion then cuts them to image and clip and has
 * paintArea apply the mix. On 32-bit images, paths and thin lines skip the region step and write
 * through a RunWriter, which takes the clip as cached row spans. Selecting a font or changing the
 * map mode or an extent ends in fontChanged, because the font engine belongs to font and mapping
 * together. A mutex-guarded table shared by all contexts turns integer handles back into pointers.
 */
#include "Dc.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "FontEngine.h"
#include "Raster.h"
#include "WorkTally.h"
#include "runtime/VbNumber.h"

namespace gdi {

namespace {

constexpr Color kInvalidColor = 0xFFFFFFFF;

// Handles stay unique while their context lives and are not handed out again soon after, so
// a stale number finds nothing rather than another context.
struct HandleTable {
    // Held for every access to contexts and next. It covers the lookup only, so a caller of
    // fromHandle must itself keep the context alive while using the pointer.
    std::mutex mutex;
    std::unordered_map<int32_t, Dc*> contexts;
    int32_t next = 1;
};

HandleTable& handles()
{
    static auto* table = new HandleTable; // outlives every static context
    return *table;
}

double ratio(int viewport, int window)
{
    // A zero divisor gives scale 1 instead of a division by zero. Signs are kept, so extents of
    // opposite sign mirror the axis.
    return window == 0 ? 1.0 : double(viewport) / double(window);
}

} // namespace

int32_t Font::heightForPoints(double points, double dpiY)
{
    // Points are 1/72 inch: 12 points at 96 dpi give 12 * 96 / 72 = 16, returned as -16. A
    // negative height means the character height without internal leading.
    return -vb::N(points * dpiY / 72.0);
}

Dc::Dc(QImage* image, double dpiX, double dpiY) : image_(image), dpiX_(dpiX), dpiY_(dpiY)
{
    registerHandle();
}

Dc::Dc(QSize size, double dpiX, double dpiY) : size_(size), dpiX_(dpiX), dpiY_(dpiY)
{
    registerHandle();
}

Dc::~Dc()
{
    HandleTable& table = handles();
    const std::lock_guard lock(table.mutex);
    table.contexts.erase(handle_);
}

void Dc::registerHandle()
{
    HandleTable& table = handles();
    const std::lock_guard lock(table.mutex);
    // next moves on at every try, so a freed number returns only after the counter has wrapped.
    // After the wrap, numbers still held are skipped. Counting restarts at 1, so 0 is never a
    // valid handle.
    do {
        handle_ = table.next;
        table.next = table.next == INT32_MAX ? 1 : table.next + 1;
    } while (table.contexts.count(handle_) != 0);
    table.contexts[handle_] = this;
}

Dc* Dc::fromHandle(int32_t handle)
{
    HandleTable& table = handles();
    const std::lock_guard lock(table.mutex);
    const auto it = table.contexts.find(handle);
    return it == table.contexts.end() ? nullptr : it->second;
}

void Dc::setImage(QImage* image)
{
    image_ = image;
}

QSize Dc::size() const
{
    return image_ ? image_->size() : size_;
}

Pen Dc::selectPen(const Pen& pen)
{
    return std::exchange(pen_, pen);
}

Brush Dc::selectBrush(const Brush& brush)
{
    return std::exchange(brush_, brush);
}

Font Dc::selectFont(const Font& font)
{
    Font previous = std::exchange(font_, font);
    // Must follow the exchange, so that the new font is already in place when it runs.
    fontChanged();
    return previous;
}

PolyFillMode Dc::setPolyFillMode(PolyFillMode mode)
{
    return std::exchange(fillMode_, mode);
}

BkMode Dc::setBkMode(BkMode mode)
{
    return std::exchange(bkMode_, mode);
}

Color Dc::setBkColor(Color color)
{
    return std::exchange(bkColor_, color);
}

Color Dc::setTextColor(Color color)
{
    return std::exchange(textColor_, color);
}

int Dc::setRop2(int mode)
{
    // Previous modes lie within the accepted range, so a returned 0 can only mean refusal.
    if (mode < kFirstMix || mode > kLastMix)
        return 0;
    return std::exchange(rop2_, mode);
}

bool Dc::mixReadsDestination() const
{
    return usesDestination(mixIndex(rop2_));
}

// --- mapping ---

MapMode Dc::setMapMode(MapMode mode)
{
    const MapMode previous = std::exchange(mapMode_, mode);
    fontChanged();
    return previous;
}

void Dc::setWindowOrg(int x, int y)
{
    // An origin shifts coordinates without changing the scale, so fontChanged is not needed here,
    // unlike for the extents.
    windowOrg_ = QPoint(x, y);
}

void Dc::setWindowExt(int cx, int cy)
{
    windowExt_ = QSize(cx, cy);
    fontChanged();
}

void Dc::setViewportOrg(int x, int y)
{
    viewportOrg_ = QPoint(x, y);
}

void Dc::setViewportExt(int cx, int cy)
{
    viewportExt_ = QSize(cx, cy);
    fontChanged();
}

QPointF Dc::toDevice(double x, double y) const
{
    // Text ignores origins and extents alike; they stay stored and take effect once another mode
    // is set.
    if (mapMode_ == MapMode::Text)
        return QPointF(x, y);
    // With window origin 10, window extent 100, viewport extent 200 and viewport origin 5, x = 30
    // becomes (30 - 10) * 2 + 5 = 45. toLogical swaps the roles and brings 45 back to 30.
    return QPointF((x - windowOrg_.x()) * ratio(viewportExt_.width(), windowExt_.width()) + viewportOrg_.x(),
                   (y - windowOrg_.y()) * ratio(viewportExt_.height(), windowExt_.height()) + viewportOrg_.y());
}

QPointF Dc::toLogical(QPointF device) const
{
    if (mapMode_ == MapMode::Text)
        return device;
    return QPointF((device.x() - viewportOrg_.x()) * ratio(windowExt_.width(), viewportExt_.width()) + windowOrg_.x(),
                   (device.y() - viewportOrg_.y()) * ratio(windowExt_.height(), viewportExt_.height()) + windowOrg_.y());
}

QPointF Dc::devicePoint(double x, double y) const
{
    const QPointF p = toDevice(x, y);
    return QPointF(vb::N(p.x()), vb::N(p.y()));
}

std::vector<QPointF> Dc::devicePoints(const std::vector<Point>& points) const
{
    std::vector<QPointF> device;
    device.reserve(points.size());
    for (const Point& p : points)
        device.push_back(devicePoint(p.x, p.y));
    return device;
}

QRectF Dc::deviceBox(double x, double y, double w, double h) const
{
    // Both corners are rounded, not the size, so boxes that share a logical edge share a device
    // edge. At scale 1.4, boxes 0 to 1 and 1 to 2 become 0 to 1 and 1 to 3: unequal widths, but no
    // gap.
    return QRectF(devicePoint(x, y), devicePoint(x + w, y + h));
}

double Dc::scaleX() const
{
    // A length has no direction, so the sign of a mirrored axis is dropped.
    return mapMode_ == MapMode::Text ? 1.0 : std::abs(ratio(viewportExt_.width(), windowExt_.width()));
}

double Dc::scaleY() const
{
    return mapMode_ == MapMode::Text ? 1.0 : std::abs(ratio(viewportExt_.height(), windowExt_.height()));
}

int Dc::devicePenWidth(const Pen& pen) const
{
    if (pen.width <= 0)
        return 1; // width 0 is one pixel at any mapping
    const double width = pen.width * scaleX();
    // The cap keeps the conversion to int in range. Halves go to the even number under the default
    // rounding mode: width 5 at scale 0.5 is 2.5 and gives 2. Only the horizontal scale counts.
    return std::max(1, int(std::nearbyint(std::min(width, 1e6))));
}

int Dc::toLogicalX(double deviceLength) const
{
    return vb::N(deviceLength / scaleX());
}

int Dc::toLogicalY(double deviceLength) const
{
    return vb::N(deviceLength / scaleY());
}

// --- pixels ---

QRegion Dc::paintableArea(const QRegion& device) const
{
    if (!image_)
        return {};
    QRegion area = device.intersected(QRect(QPoint(0, 0), image_->size()));
    // An empty clip leaves nothing to paint, while no clip leaves the whole image.
    if (clip_)
        area = area.intersected(clip_->pixels());
    work::tally().rects += (clip_ ? clip_->pixels().rectCount() : 0) + area.rectCount();
    return area;
}

void Dc::paintRegion(const QRegion& device, Color color, int mix)
{
    if (!image_ || device.isEmpty())
        return;
    work::tally().rects += device.rectCount();
    paintArea(paintableArea(device), mixIndex(mix), toQRgb(color));
}

void Dc::paintArea(const QRegion& area, uint8_t index, QRgb pattern)
{
    if (area.isEmpty())
        return;
    const TernaryOp op(index, pattern);
    // The rectangles of a QRegion do not overlap, so each pixel is combined once. A second pass
    // would undo an exclusive-or.
    if (usesDestination(index)) {
        for (const QRect& r : area)
            raster::combineRect(*image_, r, op);
        return;
    }
    // An operation that ignores the pixels there paints one colour (the pattern's, its
    // inverse, black or white).
    const QRgb value = op(0) | 0xFF000000u;
    if (raster::isDirect32(image_->format())) {
        for (const QRect& r : area)
            raster::fillRect32(*image_, r, value);
        return;
    }
    QPainter painter(image_);
    // Source mode replaces the old pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : area)
        painter.fillRect(r, QColor(value));
}

void Dc::fillRegion(const Region& region, Color color)
{
    paintRegion(region.pixels(), color);
}

Color Dc::getPixel(int32_t x, int32_t y) const
{
    if (!image_)
        return kInvalidColor;
    const QPointF p = devicePoint(x, y);
    const QPoint pixel(int(p.x()), int(p.y()));
    // Tested after mapping, on the device pixel. The clip plays no part in reading, though it does
    // limit setPixel.
    if (!image_->rect().contains(pixel))
        return kInvalidColor;
    return fromQRgb(image_->pixel(pixel));
}

void Dc::setPixel(int32_t x, int32_t y, Color color)
{
    const QPointF p = devicePoint(x, y);
    // Goes the way of any region, so a point outside the image or the clip is dropped silently.
    // The selected mix mode is not used.
    paintRegion(QRegion(int(p.x()), int(p.y()), 1, 1), color);
}

// --- clipping ---

void Dc::selectClipRegion(const std::optional<Region>& region)
{
    setClip(region);
}

void Dc::setClip(std::optional<Region> clip)
{
    clip_ = std::move(clip);
    // clipSpans rebuilds only when this is null; without the reset, lines and paths would keep to
    // the old clip.
    clipSpans_.reset();
}

const raster::RowSpans& Dc::clipSpans() const
{
    if (!clipSpans_)
        clipSpans_ = std::make_unique<raster::RowSpans>(clip_ ? clip_->pixels() : QRegion());
    return *clipSpans_;
}

raster::RunWriter Dc::runWriter(Color color, int mix) const
{
    // image_ is dereferenced below without a test, so callers first make sure that it exists and
    // is 32-bit, as paintPath and drawThinLine do.
    const TernaryOp op(mixIndex(mix), toQRgb(color));
    // Null stands for no clip. Otherwise this points into the cache that the next setClip frees.
    const raster::RowSpans* clip = clip_ ? &clipSpans() : nullptr;
    if (usesDestination(mixIndex(mix)))
        return raster::RunWriter(*image_, clip, 0, op);
    return raster::RunWriter(*image_, clip, op(0) | 0xFF000000u);
}

void Dc::paintPath(const QPainterPath& device, PolyFillMode mode, Color color, int mix)
{
    if (!image_)
        return;
    // Other formats take the slower way through a region, where area_ limits the scan.
    if (!raster::isDirect32(image_->format())) {
        paintRegion(rasterise(device, mode, area_), color, mix);
        return;
    }
    // Row by row as the scan finds them: the region of all the rows would only be filled.
    const raster::RunWriter writer = runWriter(color, mix);
    raster::scanPathRows(
        device, mode == PolyFillMode::Winding,
        [&](int y, const std::vector<raster::RegionBuilder::Span>& spans) {
            for (const auto& [first, last] : spans)
                writer.cutRun(y, first, last);
        },
        paintBounds());
}

bool Dc::drawThinLine(QPoint a, QPoint b, const Pen& pen)
{
    // False sends the caller to the general path with nothing drawn; true means the line is dealt
    // with, even if no pixel changed.
    if (!image_ || !raster::isDirect32(image_->format()) || devicePenWidth(pen) > 1)
        return false;
    if (pen.style == PenStyle::Null)
        return true;
    // Only the part of the line inside the image and the clip's box is walked: the long
    // diagonals of a translucent fill lie mostly outside a small surface.
    const raster::RunWriter writer = runWriter(pen.color, rop2_);
    const QRect& bounds = writer.bounds();
    if (a.x() == b.x() && a.y() != b.y()) { // upright: one column, the end pixel left out
        // Steps back one pixel from b towards a. From y = 2 to 6 the end is 5 and rows 2 to 5 are
        // drawn; from 6 to 2 it is 3, and rows 3 to 6 are drawn.
        const int end = b.y() + (a.y() < b.y() ? -1 : 1);
        const int top = std::max(std::min(a.y(), end), bounds.top());
        const int bottom = std::min(std::max(a.y(), end), bounds.bottom());
        // top exceeds bottom when the line lies wholly above or below the bounds.
        if (a.x() >= bounds.left() && a.x() <= bounds.right() && top <= bottom)
            writer.column(a.x(), top, bottom);
        return true;
    }
    writer.line(a, b);
    return true;
}

void Dc::extSelectClipRegion(const Region& region, CombineMode mode)
{
    // Intersecting the whole surface with the region would give the region cut to the surface, and
    // painting cuts to the image anyway, so it can be selected directly.
    if (mode == CombineMode::Copy || (!clip_ && mode == CombineMode::And)) {
        setClip(region);
        return;
    }
    // Without a clip the whole surface is drawable; that is what the region combines with.
    const Region current = clip_ ? *clip_ : Region(QRegion(QRect(QPoint(0, 0), size())));
    // If there was no clip, the surface size of this moment goes into the result; a later setImage
    // does not recompute it.
    setClip(Region::combine(current, region, mode));
}

} // namespace gdi
