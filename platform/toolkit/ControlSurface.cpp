#include "ControlSurface.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtDebug>

#include <cstring>

#include "PictureBuffer.h"
#include "PictureDraw.h"
#include "Screen.h"
#include "StdFont.h"
#include "WhatLiesBehind.h"

namespace toolkit {
namespace {

// Qt takes an empty mask for "no mask" and shows the whole widget; a pixel outside the
// widget is a mask that shows and hits nothing.
const QRegion kNothingVisible(-1, -1, 1, 1);

// QImage compares RGB32 pictures pixel by pixel, as their fourth byte is no part of the
// colour; the same pixels again, as most refreshes hand over, are settled line by line.
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.format() != QImage::Format_RGB32 || b.format() != a.format() || a.size() != b.size())
        return a == b;
    const size_t bytes = size_t(a.width()) * sizeof(QRgb);
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0)
            return a == b;
    }
    return true;
}

} // namespace

ControlSurface::ControlSurface(QWidget* parent)
    : QWidget(parent), picture_(QSize(0, 0), 0x8000000F), font_(new StdFont(this)), input_(*this, this)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(font_, &StdFont::changed, this, [this] { picture_.selectFont(*font_); });
    picture_.selectFont(*font_);
    followWidgetSize();
}

ControlSurface::~ControlSurface() = default;

template <typename F>
void ControlSurface::guarded(F&& action)
{
    try {
        action();
    } catch (...) {
        try {
            onEventFailure(std::current_exception());
        } catch (...) {
            qWarning("ControlSurface: a failure report failed in turn");
        }
    }
}

void ControlSurface::Cls()
{
    picture_.clear();
    update();
}

void ControlSurface::setBackColor(OLE_COLOR color)
{
    picture_.setBackColor(color);
    update();
}

void ControlSurface::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void ControlSurface::assignFont(const StdFont& font)
{
    font_->assign(font);
}

float ControlSurface::Width() const { return Screen::pixelsToTwipsX(width()); }
float ControlSurface::Height() const { return Screen::pixelsToTwipsY(height()); }
float ControlSurface::ScaleWidth() const { return Width(); }
float ControlSurface::ScaleHeight() const { return Height(); }
void ControlSurface::setWidth(float twips) { setSizeTwips(twips, Height()); }
void ControlSurface::setHeight(float twips) { setSizeTwips(Width(), twips); }

void ControlSurface::setSizeTwips(float width, float height)
{
    resize(Screen::pixelBox(0, 0, width, height).size());
    // A hidden widget gets its resize event only when shown; the picture follows now, and so
    // do the copies of what lies behind the controls in front of it.
    followWidgetSize();
    shownAreaChanged(*this);
}

void ControlSurface::followWidgetSize()
{
    if (picture_.size() == size())
        return;
    picture_.resize(size());
    applyMask();
    onResize();
}

void ControlSurface::PaintPicture(const QImage& picture, float x, float y, std::optional<float> width,
                                  std::optional<float> height, std::optional<float> sourceX,
                                  std::optional<float> sourceY, std::optional<float> sourceWidth,
                                  std::optional<float> sourceHeight)
{
    const double tx = Screen::TwipsPerPixelX();
    const double ty = Screen::TwipsPerPixelY();
    const QRectF source(sourceX.value_or(0) / tx, sourceY.value_or(0) / ty,
                        sourceWidth ? *sourceWidth / tx : picture.width(),
                        sourceHeight ? *sourceHeight / ty : picture.height());
    const QRectF target(x / tx, y / ty, width ? *width / tx : source.width(), height ? *height / ty : source.height());
    picture_.paintPicture(picture, target, source);
    update();
}

void ControlSurface::setBackStyle(int style)
{
    backStyle_ = style;
    applyMask();
}

void ControlSurface::setMaskColor(OLE_COLOR color)
{
    maskColor_ = color;
}

void ControlSurface::setMaskPicture(const QImage& picture)
{
    // Most refreshes hand over the same picture again: its area is still the one worked out.
    // The picture held is then kept rather than shared with the one handed over, which would
    // have to copy itself when it is next drawn on.
    if (maskAreaKey_ != maskColor_ || !samePixels(picture, maskPicture_)) {
        maskPicture_ = picture;
        maskArea_ = picture.isNull() ? QRegion() : regionOfNonKeyPixels(picture, toQRgb(maskColor_));
        maskAreaKey_ = maskColor_;
    }
    applyMask();
}

QRegion ControlSurface::visibleArea() const
{
    if (backStyle_ != 0)
        return QRegion(rect());
    QRegion area = maskArea_;
    for (const PictureBuffer* buffer : findChildren<PictureBuffer*>(Qt::FindDirectChildrenOnly)) {
        if (buffer->Visible())
            area += buffer->geometry();
    }
    return area.intersected(rect());
}

void ControlSurface::applyMask()
{
    if (backStyle_ != 0) {
        if (shownMask_) {
            clearMask();
            shownAreaChanged(*this);
        }
        shownMask_.reset();
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        return;
    }
    const QRegion area = visibleArea();
    const QRegion mask = area.isEmpty() ? kNothingVisible : area;
    // Regions compare by their rectangles: the same pixels built another way are set again,
    // which is harmless.
    if (shownMask_ != mask) {
        setMask(mask);
        shownMask_ = mask;
        shownAreaChanged(*this);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, area.isEmpty());
}

void ControlSurface::childBufferChanged()
{
    applyMask();
}

void ControlSurface::onResize() {}
void ControlSurface::onShow() {}

void ControlSurface::onEventFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        qWarning("ControlSurface: %s", e.what());
    } catch (...) {
        qWarning("ControlSurface: unknown failure in an event handler");
    }
}

void ControlSurface::drawPicture(QPainter& painter) const
{
    painter.drawImage(0, 0, picture_.image());
    if (borderStyle_ == 1) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ControlSurface::paintEvent(QPaintEvent*)
{
    try {
        QPainter painter(this);
        drawPicture(painter);
    } catch (...) {
        // Showing the picture again later is all a paint can do.
    }
}

void ControlSurface::resizeEvent(QResizeEvent*)
{
    guarded([this] { followWidgetSize(); });
}

void ControlSurface::showEvent(QShowEvent*)
{
    guarded([this] {
        followWidgetSize();
        onShow();
    });
}

void ControlSurface::forwardMouseEvent(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                                       Qt::KeyboardModifiers modifiers, QPointF surfacePixels)
{
    if (!isEnabled())
        return;
    guarded([&] {
        switch (type) {
        case QEvent::MouseButtonPress: input_.mousePress(button, modifiers, surfacePixels); break;
        case QEvent::MouseButtonDblClick: input_.mouseDoubleClick(button, modifiers, surfacePixels); break;
        case QEvent::MouseButtonRelease: input_.mouseRelease(button, modifiers, surfacePixels); break;
        case QEvent::MouseMove: input_.mouseMove(buttons, modifiers, surfacePixels); break;
        default: break;
        }
    });
}

void ControlSurface::forwardKeyEvent(const QKeyEvent& event)
{
    if (!isEnabled())
        return;
    guarded([&] {
        if (event.type() == QEvent::KeyPress)
            input_.keyPress(event);
        else if (event.type() == QEvent::KeyRelease)
            input_.keyRelease(event);
    });
}

void ControlSurface::mousePressEvent(QMouseEvent* e)
{
    forwardMouseEvent(e->type(), e->button(), e->buttons(), e->modifiers(), e->position());
}

void ControlSurface::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
}

void ControlSurface::mouseDoubleClickEvent(QMouseEvent* e)
{
    forwardMouseEvent(e->type(), e->button(), e->buttons(), e->modifiers(), e->position());
}

void ControlSurface::mouseReleaseEvent(QMouseEvent* e)
{
    forwardMouseEvent(e->type(), e->button(), e->buttons(), e->modifiers(), e->position());
}

void ControlSurface::mouseMoveEvent(QMouseEvent* e)
{
    forwardMouseEvent(e->type(), e->button(), e->buttons(), e->modifiers(), e->position());
}

void ControlSurface::keyPressEvent(QKeyEvent* e)
{
    forwardKeyEvent(*e);
}

void ControlSurface::keyReleaseEvent(QKeyEvent* e)
{
    forwardKeyEvent(*e);
}

} // namespace toolkit
