#include "Dc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Raster.h"

// Bit-block transfers and pictures: every destination pixel takes the source pixel under its
// centre (nearest neighbour), through the clip. Boxes are an origin and signed extents (a
// QRectF as it is made, never normalised); a negative extent mirrors.
namespace gdi {

namespace {

QRect pixelsOf(const QRectF& b)
{
    const int x0 = int(std::lround(std::min(b.x(), b.x() + b.width())));
    const int y0 = int(std::lround(std::min(b.y(), b.y() + b.height())));
    return QRect(x0, y0, int(std::lround(std::abs(b.width()))), int(std::lround(std::abs(b.height()))));
}

// The source column under each destination column of a box, worked out once per transfer
// rather than per row; -1 outside the source.
class SourceColumns {
public:
    SourceColumns(const QRect& box, const QRectF& dest, const QRectF& source, int sourceWidth)
        : left_(box.left()), columns_(size_t(std::max(box.width(), 0))), runEnds_(columns_.size())
    {
        for (int x = box.left(); x <= box.right(); ++x) {
            const int sx = int(std::floor(source.x() + (x + 0.5 - dest.x()) / dest.width() * source.width()));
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
void forEachSampleRun(const QRegion& area, const QRectF& dest, const QRectF& source, const QSize& sourceSize, PutRun put)
{
    const SourceColumns columns(area.boundingRect(), dest, source, sourceSize.width());
    work::tally().steps += 2 * int64_t(area.boundingRect().width());
    for (const QRect& r : area) {
        work::tally().steps += int64_t(r.width()) * r.height() + r.height();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const int sy = int(std::floor(source.y() + (y + 0.5 - dest.y()) / dest.height() * source.height()));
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

// The colour of each source pixel: 32-bit pixels as they are, 8-bit ones through their
// colours (every index has one, black past those given).
class SourcePixels {
public:
    SourcePixels(const QImage& image, const std::vector<QRgb>* colors) : image_(image), indexed_(colors != nullptr)
    {
        if (indexed_) {
            colors_.assign(256, 0xFF000000u);
            std::copy_n(colors->begin(), std::min<size_t>(colors->size(), 256), colors_.begin());
        }
    }
    bool indexed() const { return indexed_; }
    // Through the line of row y (rawRows or 8-bit).
    QRgb fromLine(const uchar* line, int x) const
    {
        return indexed_ ? colors_[line[x]] : reinterpret_cast<const QRgb*>(line)[x];
    }
    bool rawLines() const { return indexed_ ? image_.format() == QImage::Format_Indexed8 : rawRows(image_); }
    QRgb at(int x, int y) const { return indexed_ ? colors_[image_.pixelIndex(x, y) & 0xFF] : image_.pixel(x, y); }

private:
    const QImage& image_;
    bool indexed_;
    std::vector<QRgb> colors_;
};

enum class RunCopy { Runs, Pixels, Operation };

// The pixels first..last of a destination row from its source row, on 32-bit lines.
void transferRun(QRgb* out, const uchar* line, int first, int last, const SourceColumns& columns, const SourcePixels& in,
                 const TernaryOp& op, RunCopy how)
{
    const auto* line32 = reinterpret_cast<const QRgb*>(line);
    switch (how) {
    case RunCopy::Runs:
        for (int dx = first; dx <= last;) {
            const int px = columns.at(dx);
            const int end = std::min(columns.runEnd(dx), last);
            if (px >= 0)
                copyOpaque(out + dx, line32 + px, end - dx + 1);
            dx = end + 1;
        }
        return;
    case RunCopy::Pixels:
        for (int dx = first; dx <= last; ++dx) {
            if (const int px = columns.at(dx); px >= 0)
                out[dx] = line32[px] | 0xFF000000u;
        }
        return;
    case RunCopy::Operation:
        for (int dx = first; dx <= last; ++dx) {
            if (const int px = columns.at(dx); px >= 0)
                out[dx] = op(in.fromLine(line, px), out[dx]) | 0xFF000000u;
        }
        return;
    }
}

} // namespace

void Dc::transfer(const QRect& target, const TransferSource* source, RasterOp rop)
{
    if (!image_ || target.width() == 0 || target.height() == 0)
        return;
    if (source && (source->rect.width() == 0 || source->rect.height() == 0))
        return;
    transferBoxes(deviceBox(target.x(), target.y(), target.width(), target.height()), source, source ? QRectF(source->rect) : QRectF(), ropIndex(uint32_t(rop)));
}

void Dc::bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Dc& source, int32_t sx, int32_t sy, RasterOp rop)
{
    stretchBlt(x, y, w, h, source, sx, sy, w, h, rop);
}

void Dc::stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Dc& source, int32_t sx, int32_t sy,
                    int32_t sw, int32_t sh, RasterOp rop)
{
    if (!image_ || w == 0 || h == 0 || sw == 0 || sh == 0)
        return;
    // A shared copy: when the source is this very image, writing detaches the target and
    // the source keeps the pixels as they were before the transfer.
    const QImage pixels = source.image_ ? *source.image_ : QImage();
    const TransferSource from{pixels, pixels.rect()};
    transferBoxes(deviceBox(x, y, w, h), source.image_ ? &from : nullptr, source.deviceBox(sx, sy, sw, sh),
                  ropIndex(uint32_t(rop)));
}

void Dc::transferBoxes(const QRectF& dest, const TransferSource* source, const QRectF& from, uint8_t index)
{
    if ((usesSource(index) && !source) || (usesPattern(index) && brush_.style == BrushStyle::Null))
        return;
    const QRegion area = paintableArea(pixelsOf(dest));
    if (!usesSource(index)) {
        paintArea(area, index, toQRgb(brush_.color));
        return;
    }
    const TernaryOp op(index, toQRgb(brush_.color));
    // A shared copy: the image stays as it is while this one is written.
    const QImage pixels = source->image;
    const SourcePixels in(pixels, source->colors);
    const bool raw = rawRows(*image_) && in.rawLines();
    const bool copy = index == ropIndex(uint32_t(RasterOp::SrcCopy)) && !in.indexed();
    // Columns that follow each other in the source are copied as runs, except where the source
    // is spread wider than it is: its runs are a pixel or two.
    const bool stretched = std::abs(dest.width()) > std::abs(from.width()) + 0.5;
    const RunCopy how = !copy ? RunCopy::Operation : stretched ? RunCopy::Pixels : RunCopy::Runs;
    forEachSampleRun(area, dest, from, pixels.size(), [&](int dy, int py, int first, int last, const SourceColumns& columns) {
        if (!raw) {
            for (int dx = first; dx <= last; ++dx) {
                if (const int px = columns.at(dx); px >= 0)
                    writePixel(*image_, dx, dy, op(in.at(px, py), image_->pixel(dx, dy)));
            }
            return;
        }
        transferRun(reinterpret_cast<QRgb*>(image_->scanLine(dy)), pixels.constScanLine(py), first, last, columns, in,
                    op, how);
    });
}

void Dc::drawImage(const QRect& target, const QImage& picture, const QRect& source, std::optional<Color> transparentKey)
{
    if (!image_ || picture.isNull() || target.width() == 0 || target.height() == 0 || source.width() == 0 ||
        source.height() == 0)
        return;
    const QRectF dest = deviceBox(target.x(), target.y(), target.width(), target.height());
    const QRectF from(source);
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
