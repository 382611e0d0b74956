#include "Dc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Raster.h"

// Bit-block transfers and pictures: every destination pixel takes the source pixel under its
// centre (nearest neighbour), through the clip. Boxes are an origin and signed extents; a
// negative extent mirrors.
namespace gdi {

namespace {

struct Box {
    double x, y, w, h;
};

QRect pixelsOf(const Box& b)
{
    const int x0 = int(std::lround(std::min(b.x, b.x + b.w)));
    const int y0 = int(std::lround(std::min(b.y, b.y + b.h)));
    return QRect(x0, y0, int(std::lround(std::abs(b.w))), int(std::lround(std::abs(b.h))));
}

// The source column under each destination column of a box, worked out once per transfer
// rather than per row; -1 outside the source.
class SourceColumns {
public:
    SourceColumns(const QRect& box, const Box& dest, const Box& source, int sourceWidth)
        : left_(box.left()), columns_(size_t(std::max(box.width(), 0))), runEnds_(columns_.size())
    {
        for (int x = box.left(); x <= box.right(); ++x) {
            const int sx = int(std::floor(source.x + (x + 0.5 - dest.x) / dest.w * source.w));
            columns_[size_t(x - left_)] = sx >= 0 && sx < sourceWidth ? sx : -1;
        }
        for (size_t i = columns_.size(); i-- > 0;) {
            const bool continues = i + 1 < columns_.size() && columns_[i] >= 0 && columns_[i + 1] == columns_[i] + 1;
            runEnds_[i] = continues ? runEnds_[i + 1] : left_ + int(i);
        }
    }
    int at(int x) const { return columns_[size_t(x - left_)]; }
    // The last destination column of the run from x whose source columns follow each other,
    // as an unstretched transfer's do: that run is copied as a whole.
    int runEnd(int x) const { return runEnds_[size_t(x - left_)]; }

private:
    int left_;
    std::vector<int> columns_;
    std::vector<int> runEnds_;
};

// Every destination pixel of area with the source pixel under its centre: put(y, sy, first,
// last, columns) for each run of a row.
template <typename PutRun>
void forEachSampleRun(const QRegion& area, const Box& dest, const Box& source, const QSize& sourceSize, PutRun put)
{
    const SourceColumns columns(area.boundingRect(), dest, source, sourceSize.width());
    work::tally().steps += 2 * int64_t(area.boundingRect().width());
    for (const QRect& r : area) {
        work::tally().steps += int64_t(r.width()) * r.height() + r.height();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const int sy = int(std::floor(source.y + (y + 0.5 - dest.y) / dest.h * source.h));
            if (sy >= 0 && sy < sourceSize.height())
                put(y, sy, r.left(), r.right(), columns);
        }
    }
}

// Pixels kept as they are read: a row is read and written through its line.
bool rawRows(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

uint32_t applyRop(RasterOp op, uint32_t dest, uint32_t src)
{
    switch (op) {
    case RasterOp::SrcCopy:
        return src;
    case RasterOp::SrcPaint:
        return dest | src;
    case RasterOp::SrcAnd:
        return dest & src;
    case RasterOp::SrcInvert:
        return dest ^ src;
    case RasterOp::NotSrcCopy:
        return ~src;
    case RasterOp::MergePaint:
        return dest | ~src;
    case RasterOp::Blackness:
        return 0;
    case RasterOp::Whiteness:
        return 0xFFFFFF;
    }
    return dest;
}

void copyOpaque(QRgb* out, const QRgb* in, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = in[i] | 0xFF000000u;
}

void writePixel(QImage& image, int x, int y, QRgb rgb)
{
    if (raster::isDirect32(image.format()))
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = rgb | 0xFF000000u;
    else
        image.setPixelColor(x, y, QColor(rgb));
}

} // namespace

void Dc::bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Dc& source, int32_t sx, int32_t sy, RasterOp rop)
{
    stretchBlt(x, y, w, h, source, sx, sy, w, h, rop);
}

void Dc::stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Dc& source, int32_t sx, int32_t sy,
                    int32_t sw, int32_t sh, RasterOp rop)
{
    if (!image_ || w == 0 || h == 0 || sw == 0 || sh == 0)
        return;
    const QPointF d0 = devicePoint(x, y), d1 = devicePoint(double(x) + w, double(y) + h);
    const Box dest{d0.x(), d0.y(), d1.x() - d0.x(), d1.y() - d0.y()};
    const QRegion area = paintableArea(pixelsOf(dest));
    if (rop == RasterOp::Blackness || rop == RasterOp::Whiteness) {
        paintRegion(area, applyRop(rop, 0, 0));
        return;
    }
    if (!source.image_)
        return;
    const QPointF s0 = source.devicePoint(sx, sy), s1 = source.devicePoint(double(sx) + sw, double(sy) + sh);
    const Box from{s0.x(), s0.y(), s1.x() - s0.x(), s1.y() - s0.y()};
    // A shared copy: when the source is this very image, writing detaches the target and
    // the source keeps the pixels as they were before the transfer.
    const QImage pixels = *source.image_;
    const bool raw = rawRows(*image_) && rawRows(pixels);
    forEachSampleRun(area, dest, from, pixels.size(), [&](int dy, int py, int first, int last, const SourceColumns& columns) {
        if (raw) {
            auto* out = reinterpret_cast<QRgb*>(image_->scanLine(dy));
            const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(py));
            if (rop == RasterOp::SrcCopy) { // the colour passes unchanged, run by run of columns
                for (int dx = first; dx <= last;) {
                    const int px = columns.at(dx);
                    const int end = std::min(columns.runEnd(dx), last);
                    if (px >= 0)
                        copyOpaque(out + dx, in + px, end - dx + 1);
                    dx = end + 1;
                }
                return;
            }
            for (int dx = first; dx <= last; ++dx) {
                if (const int px = columns.at(dx); px >= 0)
                    out[dx] = toQRgb(applyRop(rop, fromQRgb(out[dx]), fromQRgb(in[px]))) | 0xFF000000u;
            }
            return;
        }
        for (int dx = first; dx <= last; ++dx) {
            if (const int px = columns.at(dx); px >= 0) {
                const uint32_t result = applyRop(rop, fromQRgb(image_->pixel(dx, dy)), fromQRgb(pixels.pixel(px, py)));
                writePixel(*image_, dx, dy, toQRgb(result));
            }
        }
    });
}

void Dc::drawImage(const QRect& target, const QImage& picture, const QRect& source, std::optional<Color> transparentKey)
{
    if (!image_ || picture.isNull() || target.width() == 0 || target.height() == 0 || source.width() == 0 ||
        source.height() == 0)
        return;
    const QPointF d0 = devicePoint(target.x(), target.y());
    const QPointF d1 = devicePoint(double(target.x()) + target.width(), double(target.y()) + target.height());
    const Box dest{d0.x(), d0.y(), d1.x() - d0.x(), d1.y() - d0.y()};
    const Box from{double(source.x()), double(source.y()), double(source.width()), double(source.height())};
    const QRegion area = paintableArea(pixelsOf(dest));
    // Rows of 32-bit pictures are read through their lines, as the picture's own reading
    // gives them: opaque without an alpha channel.
    const bool raw = rawRows(picture) && raster::isDirect32(image_->format());
    const QRgb opaque = picture.format() == QImage::Format_RGB32 ? 0xFF000000u : 0;
    forEachSampleRun(area, dest, from, picture.size(), [&](int dy, int py, int first, int last, const SourceColumns& columns) {
        auto* out = raw ? reinterpret_cast<QRgb*>(image_->scanLine(dy)) : nullptr;
        const auto* in = raw ? reinterpret_cast<const QRgb*>(picture.constScanLine(py)) : nullptr;
        for (int dx = first; dx <= last; ++dx) {
            const int px = columns.at(dx);
            if (px < 0)
                continue;
            const QRgb value = raw ? in[px] | opaque : picture.pixel(px, py);
            // A fully transparent picture pixel has no colour to draw.
            if (qAlpha(value) == 0 || (transparentKey && fromQRgb(value) == (*transparentKey & 0xFFFFFF)))
                continue;
            if (raw)
                out[dx] = value | 0xFF000000u;
            else
                writePixel(*image_, dx, dy, value);
        }
    });
}

} // namespace gdi
