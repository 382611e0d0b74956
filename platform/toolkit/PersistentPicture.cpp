/*
 * Paints on one lasting RGB32 image, either through the device context or through the drawing
 * members, so new drawing lands on top of old. The context is built on a pointer to that image,
 * which is why resizing has to hand the image over again. Lines, boxes, ellipses and pictures ask
 * the context for its current clip on each call. Clearing ignores that clip and replaces
 * everything with the back colour and the background picture.
 */
#include "PersistentPicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EllipseRings.h"
#include "PictureDraw.h"
#include "Screen.h"
#include "StdFont.h"

namespace toolkit {
namespace {

// The screen's resolution as the device context sees it.
double screenDpiX() { return 1440.0 / Screen::TwipsPerPixelX(); }
// There are 1440 twips to an inch, so 15 twips per pixel gives 96 dpi.
double screenDpiY() { return 1440.0 / Screen::TwipsPerPixelY(); }

QImage blank(QSize size, OLE_COLOR color)
{
    // Negative sides become 0; a size with an empty side gives a null image, which fill leaves
    // alone.
    QImage image(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    image.fill(toQRgb(color));
    return image;
}

// What the old picture showed stays in the top-left corner of the new one. Opaque pictures
// are copied row by row: a painter would cost more than the copy on every resize.
void keepCorner(const QImage& from, QImage& to)
{
    if (from.format() != QImage::Format_RGB32 || to.format() != QImage::Format_RGB32) {
        QPainter painter(&to);
        painter.drawImage(0, 0, from);
        return;
    }
    const int width = std::min(from.width(), to.width());
    const int height = std::min(from.height(), to.height());
    // Copied by row because the two images can differ in row length; the shorter width keeps both
    // reads and writes inside their rows.
    for (int y = 0; y < height; ++y)
        std::memcpy(to.scanLine(y), from.constScanLine(y), size_t(width) * sizeof(QRgb));
}

// The nearest pixel, as a mapping from twips rounds (2999 twips at 15 per pixel is pixel 200).
QPoint pixel(QPointF p) { return QPoint(int(std::nearbyint(p.x())), int(std::nearbyint(p.y()))); }

} // namespace

PersistentPicture::PersistentPicture(QSize size, OLE_COLOR backColor)
    : image_(blank(size, backColor)),
      dc_(std::make_unique<gdi::Dc>(&image_, screenDpiX(), screenDpiY())),
      backColor_(backColor)
{
    // Text drawn on a surface or buffer leaves its background alone.
    dc_->setBkMode(gdi::BkMode::Transparent);
}

// Members go in reverse order of declaration, so the context is destroyed before the image it
// points to.
PersistentPicture::~PersistentPicture() = default;

void PersistentPicture::setBackColor(OLE_COLOR color)
{
    backColor_ = color;
    clear();
}

void PersistentPicture::clear()
{
    // The back colour goes first, to show wherever the background is transparent or does not
    // reach.
    image_.fill(toQRgb(backColor_));
    if (!background_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, background_);
    }
}

void PersistentPicture::setBackground(const QImage& picture)
{
    background_ = picture;
    clear();
}

void PersistentPicture::resize(QSize size)
{
    size = size.expandedTo(QSize(0, 0));
    if (size == image_.size())
        return;
    // The background picture is not drawn into the added area; it appears there at the next clear.
    QImage grown = blank(size, backColor_);
    if (!image_.isNull() && !grown.isNull())
        keepCorner(image_, grown);
    image_ = std::move(grown);
    // The address is unchanged, but other pixels of another size now lie behind it.
    dc_->setImage(&image_);
}

void PersistentPicture::selectFont(const StdFont& font)
{
    dc_->selectFont(font.toGdiFont(dc_->dpiY()));
}

void PersistentPicture::line(QPointF from, QPointF to, OLE_COLOR color, int width)
{
    drawLineThroughClip(image_, dc_->clipRegion(), pixel(from), pixel(to), toQRgb(color), width);
}

void PersistentPicture::box(QPointF corner1, QPointF corner2, OLE_COLOR color, int width,
                            std::optional<OLE_COLOR> fill)
{
    const QRect rect = rectSpanning(pixel(corner1), pixel(corner2));
    // Filled first, so that the outline stays visible on top.
    if (fill)
        fillThroughClip(image_, dc_->clipRegion(), rect, toQRgb(*fill));
    drawBoxThroughClip(image_, dc_->clipRegion(), rect, toQRgb(color), width);
}

void PersistentPicture::ellipse(const EllipseOutline& outline, OLE_COLOR color, int width,
                                std::optional<OLE_COLOR> fill)
{
    QPainter painter(&image_);
    setUpOutlinePainter(painter, toQColor(color), width);
    if (const std::optional<gdi::Region> clip = dc_->clipRegion())
        painter.setClipRegion(clip->pixels());
    // Has to follow setUpOutlinePainter, which leaves the painter without a brush.
    if (fill)
        painter.setBrush(QBrush(toQColor(*fill)));
    drawEllipseOutline(painter, outline);
}

void PersistentPicture::paintPicture(const QImage& picture, const QRectF& target, const QRectF& source)
{
    const QRect src = source.isNull() ? picture.rect() : source.toRect();
    // Position and size are rounded separately: x 10.4 with width 5.4 covers 5 pixels from 10,
    // though the exact right edge, 15.8, is nearer to 16.
    const QRect dst(QPoint(int(std::nearbyint(target.x())), int(std::nearbyint(target.y()))),
                    QSize(int(std::nearbyint(target.width())), int(std::nearbyint(target.height()))));
    drawPictureThroughClip(image_, dc_->clipRegion(), dst, picture, src);
}

} // namespace toolkit
