#include "PictureDraw.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/Raster.h"
#include "runtime/VbNumber.h"

namespace toolkit {
namespace {

// The pixels a drawing may touch: the image, narrowed by the clip when there is one.
QRegion allowedArea(const QImage& image, const std::optional<gdi::Region>& clip)
{
    const QRegion all(image.rect());
    return clip ? all.intersected(clip->pixels()) : all;
}

void ensureRgb32(QImage& image)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
}

// Source pixel under the centre of target pixel i of n, for a span of sourceLength from
// sourceStart; a negative target length mirrors.
int sourceIndex(int i, int n, double sourceStart, double sourceLength)
{
    return int(std::floor(sourceStart + (i + 0.5) * sourceLength / n));
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

// The last pixel a line from a to b draws: one step short of b along its longer axis.
QPointF lastPixelOfLine(QPoint a, QPoint b)
{
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    const QPointF last(a.x() + (b.x() - a.x()) * double(steps - 1) / steps,
                       a.y() + (b.y() - a.y()) * double(steps - 1) / steps);
    return QPointF(vb::nearestEven(last.x()), vb::nearestEven(last.y()));
}

} // namespace

QRect rectSpanning(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void drawPictureThroughClip(QImage& image, const std::optional<gdi::Region>& clip, const QRect& target,
                            const QImage& picture, const QRect& source, std::optional<QRgb> key)
{
    if (picture.isNull() || target.width() == 0 || target.height() == 0 || source.isEmpty())
        return;
    ensureRgb32(image);
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    // A negative width or height mirrors: normalise the target and walk the source backwards.
    const QRect box = target.normalized();
    const double sx = target.width() < 0 ? source.left() + source.width() : source.left();
    const double sy = target.height() < 0 ? source.top() + source.height() : source.top();
    const double sw = target.width() < 0 ? -source.width() : source.width();
    const double sh = target.height() < 0 ? -source.height() : source.height();
    const QRegion area = allowedArea(image, clip).intersected(box);
    if (area.isEmpty())
        return;
    // The source column of every target column drawn, worked out once: -1 where the source
    // has none.
    const QRect drawn = area.boundingRect();
    std::vector<int> columns(size_t(drawn.width()));
    for (int x = drawn.left(); x <= drawn.right(); ++x) {
        const int px = sourceIndex(x - box.left(), box.width(), sx, sw);
        columns[size_t(x - drawn.left())] = px >= 0 && px < src.width() ? px : -1;
    }
    const QRgb keyRgb = key ? (*key & 0x00FFFFFFu) : 0;
    uchar* bits = image.bits();
    for (const QRect& r : area) {
        const int* column = columns.data() + (r.left() - drawn.left());
        const int n = r.width();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const int py = sourceIndex(y - box.top(), box.height(), sy, sh);
            if (py < 0 || py >= src.height())
                continue;
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(py));
            QRgb* out = reinterpret_cast<QRgb*>(bits + qsizetype(y) * image.bytesPerLine()) + r.left();
            for (int i = 0; i < n; ++i) {
                if (column[i] < 0)
                    continue;
                const QRgb pixel = in[column[i]];
                if (key && (pixel & 0x00FFFFFFu) == keyRgb)
                    continue;
                out[i] = pixel | 0xFF000000u;
            }
        }
    }
}

void fillThroughClip(QImage& image, const std::optional<gdi::Region>& clip, const QRect& rect, QRgb color)
{
    ensureRgb32(image);
    // Without a clip no region is needed: the rectangle is cut to the image.
    if (!clip) {
        gdi::raster::fillRect32(image, rect.normalized() & image.rect(), color | 0xFF000000u);
        return;
    }
    const QRegion area = allowedArea(image, clip).intersected(rect.normalized());
    for (const QRect& r : area)
        gdi::raster::fillRect32(image, r, color | 0xFF000000u);
}

void drawLineThroughClip(QImage& image, const std::optional<gdi::Region>& clip, QPoint a, QPoint b, QRgb color,
                         int width)
{
    if (a == b)
        return;
    ensureRgb32(image);
    // A level or upright line one pixel wide is the run of pixels from a to the one before b.
    if (width <= 1 && (a.x() == b.x() || a.y() == b.y())) {
        const QPoint last = b - QPoint(sign(b.x() - a.x()), sign(b.y() - a.y()));
        fillThroughClip(image, clip, rectSpanning(a, last), color);
        return;
    }
    if (width <= 1) {
        // The pixels of the line between the two points, as a device context's pen draws
        // them: the same inside the picture whether or not the line runs past it, so that
        // lines a pixel apart meet without gaps.
        std::optional<gdi::raster::RowSpans> spans;
        if (clip)
            spans.emplace(clip->pixels());
        gdi::raster::RunWriter(image, spans ? &*spans : nullptr, color | 0xFF000000u).line(a, b);
        return;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (clip)
        painter.setClipRegion(clip->pixels());
    QPen pen(QColor::fromRgb(color), width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(a), lastPixelOfLine(a, b));
}

void drawBoxThroughClip(QImage& image, const std::optional<gdi::Region>& clip, const QRect& rect, QRgb color,
                        int width)
{
    const int w = std::max(1, width);
    const int across = std::min(w, rect.height());
    const int down = std::min(w, rect.width());
    fillThroughClip(image, clip, QRect(rect.left(), rect.top(), rect.width(), across), color);
    fillThroughClip(image, clip, QRect(rect.left(), rect.bottom() - across + 1, rect.width(), across), color);
    fillThroughClip(image, clip, QRect(rect.left(), rect.top(), down, rect.height()), color);
    fillThroughClip(image, clip, QRect(rect.right() - down + 1, rect.top(), down, rect.height()), color);
}

QRegion regionOfNonKeyPixels(const QImage& picture, QRgb key)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb keyRgb = key & 0x00FFFFFFu;
    std::vector<QRect> runs;
    const int width = img.width(), height = img.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int x = 0;
        while (x < width) {
            if ((row[x] & 0x00FFFFFFu) == keyRgb) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && (row[x] & 0x00FFFFFFu) != keyRgb)
                ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), int(runs.size()));
    return region;
}

} // namespace toolkit
