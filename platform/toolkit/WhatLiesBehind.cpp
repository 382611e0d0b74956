#include "WhatLiesBehind.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "ControlSurface.h"
#include "PictureBuffer.h"

namespace toolkit {
namespace {

// A child below the control and the part of the area it shows in (container pixels).
struct Layer {
    QWidget* widget;
    QRegion shown;
};

// Whether the widget is painted among its siblings at all.
bool painted(const QWidget& widget)
{
    return !widget.isHidden() && !widget.isWindow() && widget.updatesEnabled();
}

// The part of region (the parent's pixels) that the widget shows in, in the parent's pixels.
QRegion shownPart(const QWidget& widget, const QRegion& region)
{
    QRegion part = region & widget.geometry();
    const QRegion mask = widget.mask();
    if (!mask.isEmpty())
        part &= mask.translated(widget.pos());
    return part;
}

// Surfaces and buffers show nothing but their pictures (their paint events are final), so they
// are drawn straight from them, children too, when every shown child is one of them.
bool drawnFromPictures(const QWidget& widget)
{
    if (!qobject_cast<const ControlSurface*>(&widget) && !qobject_cast<const PictureBuffer*>(&widget))
        return false;
    return std::all_of(widget.children().cbegin(), widget.children().cend(), [](const QObject* child) {
        const auto* childWidget = qobject_cast<const QWidget*>(child);
        return !childWidget || !painted(*childWidget) || drawnFromPictures(*childWidget);
    });
}

// Draws the widget's picture and then its shown children's, inside region (widget pixels), in
// the order their paints show them, through painter at the widget's origin.
void drawPictures(QPainter& painter, const QWidget& widget, const QRegion& region)
{
    painter.save();
    painter.setClipRegion(region);
    if (const auto* surface = qobject_cast<const ControlSurface*>(&widget))
        surface->drawPicture(painter);
    else if (const auto* buffer = qobject_cast<const PictureBuffer*>(&widget))
        buffer->drawPicture(painter);
    for (const QObject* child : widget.children()) {
        const auto* childWidget = qobject_cast<const QWidget*>(child);
        if (!childWidget || !painted(*childWidget))
            continue;
        const QRegion part = shownPart(*childWidget, region);
        if (part.isEmpty())
            continue;
        painter.save();
        painter.translate(childWidget->pos());
        drawPictures(painter, *childWidget, part.translated(-childWidget->pos()));
        painter.restore();
    }
    painter.restore();
}

// The children below control that show in the uncovered area, nearest first, until surfaces
// cover it. A surface paints every pixel it shows, so what lies under it there is left out;
// other widgets may leave pixels to what lies under them. What remains uncovered is the face's.
std::vector<Layer> layersBelow(const QWidget& control, QRegion& uncovered)
{
    std::vector<Layer> layers;
    const QObjectList& siblings = control.parentWidget()->children();
    const auto self = std::find(siblings.cbegin(), siblings.cend(), &control);
    for (auto it = std::make_reverse_iterator(self); it != siblings.crend() && !uncovered.isEmpty(); ++it) {
        auto* sibling = qobject_cast<QWidget*>(*it);
        if (!sibling || !painted(*sibling) || !sibling->geometry().intersects(uncovered.boundingRect()))
            continue;
        const QRegion shown = shownPart(*sibling, uncovered);
        if (shown.isEmpty())
            continue;
        layers.push_back({sibling, shown});
        if (qobject_cast<ControlSurface*>(sibling))
            uncovered -= shown;
    }
    return layers;
}

void drawFace(QImage& image, const QPoint& areaOrigin, QWidget& container, const QRegion& uncovered)
{
    if (uncovered.isEmpty())
        return;
    if (const auto* face = dynamic_cast<const ControlContainer*>(&container)) {
        QPainter painter(&image);
        painter.translate(-areaOrigin);
        painter.setClipRegion(uncovered);
        face->drawOwnFace(painter);
        return;
    }
    // Any other container renders its face alone: a walk of its window, but no child drawn.
    container.render(&image, uncovered.boundingRect().topLeft() - areaOrigin, uncovered,
                     QWidget::DrawWindowBackground | QWidget::IgnoreMask);
}

void drawLayer(QImage& image, const QPoint& areaOrigin, const Layer& layer)
{
    QWidget& widget = *layer.widget;
    const QRegion own = layer.shown.translated(-widget.pos());
    if (drawnFromPictures(widget)) {
        QPainter painter(&image);
        painter.translate(widget.pos() - areaOrigin);
        drawPictures(painter, widget, own);
        return;
    }
    // The rendered region's top left lands on the offset.
    widget.render(&image, layer.shown.boundingRect().topLeft() - areaOrigin, own, QWidget::DrawChildren);
}

} // namespace

QImage whatLiesBehind(const QWidget& control, const QRect& area)
{
    QWidget* container = control.parentWidget();
    if (!container || !area.intersects(container->rect()))
        return {};
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QRegion uncovered(area & container->rect());
    const std::vector<Layer> layers = layersBelow(control, uncovered);
    drawFace(image, area.topLeft(), *container, uncovered);
    for (auto layer = layers.crbegin(); layer != layers.crend(); ++layer)
        drawLayer(image, area.topLeft(), *layer);
    return image;
}

} // namespace toolkit
