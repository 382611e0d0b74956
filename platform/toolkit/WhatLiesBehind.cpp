#include "WhatLiesBehind.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <vector>

#include "ControlSurface.h"
#include "PictureBuffer.h"
#include "PlaceBounds.h"
#include "runtime/VbNumber.h"

namespace toolkit {
namespace {

// A child below the control and the part of the area it shows in (container pixels).
struct Layer {
    QWidget* widget = nullptr;
    QRegion shown;
};

// What a walk down the stacking below one control found in its area (container pixels): the
// children that show there, by their place among the container's children, back-most first,
// and where the face shows.
struct Found {
    QRegion area;
    std::map<int, Layer> layers;
    QRegion face;

    void add(int place, QWidget* widget, const QRegion& shown)
    {
        Layer& layer = layers[place];
        layer.widget = widget;
        layer.shown += shown;
    }
};

// Whether the widget is painted among its siblings at all.
bool painted(const QWidget& widget)
{
    return !widget.isHidden() && !widget.isWindow() && widget.updatesEnabled();
}

// Whether the child of a container that draws face (or of another container, for a null
// face) is painted and shows behind the controls in front of it.
bool behindControls(const ControlContainer* face, const QWidget& child)
{
    return painted(child) && (!face || face->showsBehindControls(child));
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

qint64 pixelsOf(const QRegion& region)
{
    qint64 pixels = 0;
    for (const QRect& rect : region)
        pixels += qint64(rect.width()) * rect.height();
    return pixels;
}

BehindWorkProbe& workProbe()
{
    static BehindWorkProbe probe;
    return probe;
}

} // namespace

// The walks of the copies taken below one container while a repaint goes on, kept by the
// place of the control copied, and the events that make them stale.
class RepaintFromTheBack::Walks : public QObject {
public:
    explicit Walks(QWidget& container) : container_(&container)
    {
        active().push_back(this);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Walks() override { active().erase(std::find(active().begin(), active().end(), this)); }
    Walks(const Walks&) = delete;
    Walks& operator=(const Walks&) = delete;

    static Walks* of(const QWidget& container)
    {
        for (Walks* walks : active()) {
            if (walks->container_ == &container)
                return walks;
        }
        return nullptr;
    }

    // The child's place among the container's children, the back-most first; -1 for none.
    int placeOf(const QObject& child)
    {
        const QObjectList& children = container_->children();
        int place = places_.value(&child, -1);
        // Places are known until a restack or a child added or removed, which clear them; one
        // that no longer holds the child is found again, and what was kept with it goes.
        if (place < 0 || place >= children.size() || children.at(place) != &child) {
            forgetAll();
            const auto* face = dynamic_cast<const ControlContainer*>(container_.data());
            std::vector<QRect> boxes;
            boxes.reserve(std::size_t(children.size()));
            places_.reserve(children.size());
            for (qsizetype i = 0; i < children.size(); ++i) {
                places_.insert(children.at(i), int(i));
                const auto* widget = qobject_cast<const QWidget*>(children.at(i));
                boxes.push_back(widget && behindControls(face, *widget) ? widget->geometry() : QRect());
            }
            bounds_ = PlaceBounds(boxes);
            place = places_.value(&child, -1);
        }
        return place;
    }

    // The front-most place below before where a child shows, or a walk kept starts, that
    // meets region (container pixels); -1 when no child below before can show there.
    int nearestBelow(int before, const QRegion& region) const { return bounds_.nearestBelow(before, region); }

    const Found* foundBelow(int place) const
    {
        const auto kept = found_.find(place);
        return kept == found_.end() ? nullptr : &kept->second;
    }

    void keep(int place, Found found)
    {
        if (place < 0)
            return;
        bounds_.widen(place, found.area.boundingRect());
        found_[place] = std::move(found);
    }

    // The child changed where it shows: every walk that passed it, from a control above it, is
    // stale; those of the child itself and of controls below it never looked at it. Its place
    // now bounds where it shows as well.
    void changedBelow(const QWidget& child)
    {
        const int place = placeOf(child);
        if (place < 0)
            return forgetAll();
        found_.erase(found_.upper_bound(place), found_.end());
        bounds_.widen(place, child.geometry());
    }

    void forgetAll()
    {
        found_.clear();
        places_.clear();
        bounds_ = PlaceBounds();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (watched->parent() == container_ && watched->isWidgetType())
                changedBelow(*static_cast<QWidget*>(watched));
            break;
        case QEvent::ZOrderChange:
            if (watched->parent() == container_)
                forgetAll();
            break;
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            if (watched == container_)
                forgetAll();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static std::vector<Walks*>& active()
    {
        static std::vector<Walks*> walks;
        return walks;
    }

    QPointer<QWidget> container_;
    QHash<const QObject*, int> places_;
    PlaceBounds bounds_;
    std::map<int, Found> found_;
};

namespace {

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

// What an earlier walk below a child found in the part of the uncovered area it walked: the
// same children show there now, unless one of them has changed since (which forgot the walk).
void takeFrom(const Found& below, QRegion& uncovered, Found& found)
{
    const QRegion part = uncovered & below.area;
    if (part.isEmpty())
        return;
    for (const auto& [place, layer] : below.layers) {
        const QRegion shown = layer.shown & part;
        if (!shown.isEmpty())
            found.add(place, layer.widget, shown);
    }
    found.face += below.face & part;
    uncovered -= part;
}

// The children below control that show in area, nearest first, until surfaces cover it. A
// surface paints every pixel it shows, so what lies under it there is left out; other widgets
// may leave pixels to what lies under them. What remains uncovered is the face's. Below a
// child that an earlier walk of the repaint started from, that walk is taken for its area.
Found walkBelow(const QWidget& control, const QRegion& area, RepaintFromTheBack::Walks* walks,
                BehindWork& work)
{
    const QObjectList& siblings = control.parentWidget()->children();
    const auto* face = dynamic_cast<const ControlContainer*>(control.parentWidget());
    const int self = walks ? walks->placeOf(control) : int(siblings.indexOf(&control));
    Found found{area, {}, {}};
    QRegion uncovered = area;
    const auto next = [&](int place) {
        return walks ? walks->nearestBelow(place, uncovered) : place - 1;
    };
    for (int place = next(self); place >= 0 && !uncovered.isEmpty(); place = next(place)) {
        auto* sibling = qobject_cast<QWidget*>(siblings.at(place));
        if (!sibling)
            continue;
        ++work.childrenVisited;
        if (behindControls(face, *sibling) && sibling->geometry().intersects(uncovered.boundingRect())) {
            const QRegion shown = shownPart(*sibling, uncovered);
            if (!shown.isEmpty()) {
                found.add(place, sibling, shown);
                if (qobject_cast<ControlSurface*>(sibling))
                    uncovered -= shown;
            }
        }
        if (const Found* below = walks ? walks->foundBelow(place) : nullptr)
            takeFrom(*below, uncovered, found);
    }
    found.face += uncovered;
    return found;
}

void drawFace(QImage& image, const QPoint& areaOrigin, QWidget& container, const QRegion& face)
{
    if (face.isEmpty())
        return;
    if (const auto* drawsItself = dynamic_cast<const ControlContainer*>(&container)) {
        QPainter painter(&image);
        painter.translate(-areaOrigin);
        painter.setClipRegion(face);
        drawsItself->drawOwnFace(painter);
        return;
    }
    // Any other container renders its face alone: a walk of its window, but no child drawn.
    container.render(&image, face.boundingRect().topLeft() - areaOrigin, face,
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
    RepaintFromTheBack::Walks* walks = RepaintFromTheBack::Walks::of(*container);
    BehindWork work;
    Found found = walkBelow(control, QRegion(area & container->rect()), walks, work);
    drawFace(image, area.topLeft(), *container, found.face);
    work.pixelsDrawn = pixelsOf(found.face);
    for (const auto& [place, layer] : found.layers) {
        drawLayer(image, area.topLeft(), layer);
        work.pixelsDrawn += pixelsOf(layer.shown);
    }
    if (walks)
        walks->keep(walks->placeOf(control), std::move(found));
    if (const BehindWorkProbe& probe = workProbe())
        probe(work);
    return image;
}

QRect placeBehind(double left, double top, double width, double height)
{
    constexpr double kTwipsPerPixel = 15.0;
    return QRect(vb::N(left / kTwipsPerPixel), vb::N(top / kTwipsPerPixel), vb::N(width / kTwipsPerPixel),
                 vb::N(height / kTwipsPerPixel));
}

RepaintFromTheBack::RepaintFromTheBack(QWidget* container)
{
    if (container && QCoreApplication::instance() && !Walks::of(*container))
        walks_ = std::make_unique<Walks>(*container);
}

RepaintFromTheBack::~RepaintFromTheBack() = default;

void shownAreaChanged(const QWidget& widget)
{
    if (const QWidget* container = widget.parentWidget()) {
        if (RepaintFromTheBack::Walks* walks = RepaintFromTheBack::Walks::of(*container))
            walks->changedBelow(widget);
    }
}

void setBehindWorkProbe(BehindWorkProbe probe)
{
    workProbe() = std::move(probe);
}

} // namespace toolkit
