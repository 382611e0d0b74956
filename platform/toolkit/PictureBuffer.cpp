/*
 * Wraps a persistent picture in a child widget whose place is set in twips. Each change of place
 * goes through one routine that moves the widget and resizes the picture to match, so the two stay
 * pixel for pixel alike. The graphics members convert ScaleMode units to pixels, draw into the
 * picture and request a repaint; painting then just copies the picture out. Mouse and key events
 * go to the parent if it is a ControlSurface, which is also told when a shown buffer changes its
 * area.
 */
#include "PictureBuffer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "ControlSurface.h"
#include "Screen.h"
#include "StdFont.h"

namespace toolkit {

PictureBuffer::PictureBuffer(QWidget* parent)
    : QWidget(parent), picture_(QSize(0, 0), 0x8000000F), font_(new StdFont(this))
{
    // Hiding explicitly keeps the buffer hidden when its parent is shown. The base member is
    // called because the override would also notify the container.
    QWidget::setVisible(false);
    // Without tracking, moves with no button held would not arrive to be forwarded.
    setMouseTracking(true);
    // Clicks give the focus to the control, whose keys the buffer does not take.
    setFocusPolicy(Qt::NoFocus);
    // The picture is opaque and as large as the widget, so Qt need not erase beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(font_, &StdFont::changed, this, [this] { picture_.selectFont(*font_); });
    // The connection serves later changes; the initial font has to be selected here.
    picture_.selectFont(*font_);
    place();
}

PictureBuffer::~PictureBuffer()
{
    // A shown buffer leaves its area in the control's visible area; take it out again.
    if (!isHidden()) {
        // Hidden before notifying, so that the container already finds the buffer hidden when it
        // is told.
        QWidget::setVisible(false);
        notifyContainer();
    }
}

void PictureBuffer::place()
{
    const QRect geometry(Screen::twipsToPixelsX(left_), Screen::twipsToPixelsY(top_),
                         std::max(0, Screen::twipsToPixelsX(width_)), std::max(0, Screen::twipsToPixelsY(height_)));
    setGeometry(geometry);
    // Must use the widget's own pixel size, since painting copies the picture unscaled from the
    // corner.
    picture_.resize(geometry.size());
    // Only a shown buffer is part of its container's mask.
    if (Visible())
        notifyContainer();
}

void PictureBuffer::notifyContainer()
{
    // The cast gives null for no parent or another kind of widget, and then nobody is told.
    if (auto* surface = qobject_cast<ControlSurface*>(parentWidget()))
        surface->childBufferChanged();
}

// Each setter takes effect at once, so setting width and then height can resize the picture twice.
// Shrinking cuts off what no longer fits, and growing back does not restore it.
void PictureBuffer::setLeft(float twips) { left_ = twips; place(); }
void PictureBuffer::setTop(float twips) { top_ = twips; place(); }
void PictureBuffer::setWidth(float twips) { width_ = twips; place(); }
void PictureBuffer::setHeight(float twips) { height_ = twips; place(); }

float PictureBuffer::ScaleWidth() const
{
    // Measured from the widget's whole pixels rather than width_, so in twips it can differ
    // slightly from Width.
    return scaleMode_ == 1 ? Screen::pixelsToTwipsX(width()) : float(width());
}

float PictureBuffer::ScaleHeight() const
{
    return scaleMode_ == 1 ? Screen::pixelsToTwipsY(height()) : float(height());
}

void PictureBuffer::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Sent for hiding as well as showing, after the state has changed; place() by itself stays
    // silent for a hidden buffer.
    notifyContainer();
}

void PictureBuffer::setBackColor(OLE_COLOR color)
{
    picture_.setBackColor(color);
    update();
}

void PictureBuffer::Cls()
{
    picture_.clear();
    update();
}

void PictureBuffer::setPicture(const QImage& picture)
{
    picture_.setBackground(picture);
    update();
}

void PictureBuffer::assignFont(const StdFont& font)
{
    // Assigns into the existing font object, so the constructor's connection and references
    // obtained from Font() stay valid.
    font_->assign(font);
}

void PictureBuffer::setScaleMode(int mode)
{
    // Any mode other than 1 is stored as 3, so the conversions need to test only for 1.
    scaleMode_ = mode == 1 ? 1 : 3;
}

void PictureBuffer::setDrawWidth(int pixels)
{
    drawWidth_ = std::max(1, pixels);
}

double PictureBuffer::toPixelsX(double v) const
{
    // Keeps the fraction; rounding to a pixel is left to the picture.
    return scaleMode_ == 1 ? v / Screen::TwipsPerPixelX() : v;
}

double PictureBuffer::toPixelsY(double v) const
{
    return scaleMode_ == 1 ? v / Screen::TwipsPerPixelY() : v;
}

PictureBuffer::PixelMapping PictureBuffer::pixelMapping() const
{
    // In pixel mode a unit is a pixel, and the scale of 1 leaves just the rounding of fractions.
    if (scaleMode_ != 1)
        return {PixelScale(1.0), PixelScale(1.0)};
    return {PixelScale(Screen::TwipsPerPixelX()), PixelScale(Screen::TwipsPerPixelY())};
}

void PictureBuffer::Line(float x1, float y1, float x2, float y2, OLE_COLOR color, bool box)
{
    const QPointF a(toPixelsX(x1), toPixelsY(y1));
    const QPointF b(toPixelsX(x2), toPixelsY(y2));
    // FillStyle matters only to the box; a plain line ignores it.
    if (box)
        picture_.box(a, b, color, drawWidth_, fillStyle_ == 0 ? std::optional(fillColor_) : std::nullopt);
    else
        picture_.line(a, b, color, drawWidth_);
    update();
}

EllipseOutline PictureBuffer::PixelMapping::circle(float cx, float cy, float r, float aspect) const
{
    // Both semi-axes come from the horizontal scale, and unlike the centre they are not rounded.
    // At 15 twips per pixel, r = 150 gives 10 pixels: aspect 0.5 makes the radii 10 by 5, aspect 2
    // makes them 5 by 10.
    const double radius = r / x.unitsPerPixel();
    const double rx = aspect <= 1.0f ? radius : radius / aspect;
    const double ry = aspect <= 1.0f ? radius * aspect : radius;
    return {at(cx, cy), rx, ry};
}

void PictureBuffer::Circle(float cx, float cy, float r, OLE_COLOR color, float aspect)
{
    picture_.ellipse(pixelMapping().circle(cx, cy, r, aspect), color, drawWidth_,
                     fillStyle_ == 0 ? std::optional(fillColor_) : std::nullopt);
    update();
}

void PictureBuffer::PaintPicture(const QImage& picture, float x, float y, std::optional<float> width,
                                 std::optional<float> height, std::optional<float> sourceX,
                                 std::optional<float> sourceY, std::optional<float> sourceWidth,
                                 std::optional<float> sourceHeight)
{
    // Given values are in ScaleMode units, but the defaults are the picture's own pixels and must
    // not be converted.
    const QRectF source(sourceX ? toPixelsX(*sourceX) : 0, sourceY ? toPixelsY(*sourceY) : 0,
                        sourceWidth ? toPixelsX(*sourceWidth) : picture.width(),
                        sourceHeight ? toPixelsY(*sourceHeight) : picture.height());
    // source is already in pixels here, so an omitted width or height draws that side unstretched.
    const QRectF target(toPixelsX(x), toPixelsY(y), width ? toPixelsX(*width) : source.width(),
                        height ? toPixelsY(*height) : source.height());
    picture_.paintPicture(picture, target, source);
    update();
}

void PictureBuffer::drawPicture(QPainter& painter) const
{
    painter.drawImage(0, 0, picture_.image());
}

void PictureBuffer::paintEvent(QPaintEvent*)
{
    // An exception must not escape from an event handler into Qt's event loop.
    try {
        QPainter painter(this);
        drawPicture(painter);
    } catch (...) {
        // Showing the picture again later is all a paint can do.
    }
}

void PictureBuffer::forwardMouse(QMouseEvent* e)
{
    // The position is relative to the buffer; mapToParent adds the buffer's offset, so a click at
    // (3, 4) in a buffer placed at (10, 20) reaches the control as (13, 24).
    if (auto* surface = qobject_cast<ControlSurface*>(parentWidget()))
        surface->forwardMouseEvent(e->type(), e->button(), e->buttons(), e->modifiers(), mapToParent(e->position()));
}

void PictureBuffer::mousePressEvent(QMouseEvent* e) { forwardMouse(e); }
void PictureBuffer::mouseDoubleClickEvent(QMouseEvent* e) { forwardMouse(e); }
void PictureBuffer::mouseReleaseEvent(QMouseEvent* e) { forwardMouse(e); }
void PictureBuffer::mouseMoveEvent(QMouseEvent* e) { forwardMouse(e); }

void PictureBuffer::keyPressEvent(QKeyEvent* e)
{
    // Keys carry no position, so the event is passed on as it is.
    if (auto* surface = qobject_cast<ControlSurface*>(parentWidget()))
        surface->forwardKeyEvent(*e);
}

void PictureBuffer::keyReleaseEvent(QKeyEvent* e)
{
    if (auto* surface = qobject_cast<ControlSurface*>(parentWidget()))
        surface->forwardKeyEvent(*e);
}

} // namespace toolkit
