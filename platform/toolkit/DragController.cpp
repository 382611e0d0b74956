#include "DragController.h"

#include "Screen.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace toolkit {

namespace {

const QString kHookName = QStringLiteral("qlyDropTarget");

// The handlers of a drop target, living as a child of the target so they end with it; found
// by its name, the class has no type information of its own.
class DropTargetHook : public QObject {
public:
    DropTargetHook(QWidget* target, DropHandlers handlers) : QObject(target), handlers(std::move(handlers))
    {
        setObjectName(kHookName);
    }
    DropHandlers handlers;
};

DropTargetHook* hookOf(const QWidget* widget)
{
    QObject* hook = widget ? widget->findChild<QObject*>(kHookName, Qt::FindDirectChildrenOnly) : nullptr;
    return static_cast<DropTargetHook*>(hook);
}

constexpr const char* kScopeProperty = "qlyDragScope";

float twipsX(QPointF pixels) { return Screen::pixelsToTwipsX(pixels.x()); }
float twipsY(QPointF pixels) { return Screen::pixelsToTwipsY(pixels.y()); }

} // namespace

DragController& DragController::instance()
{
    static DragController* controller = new DragController;
    return *controller;
}

void DragController::setDropTarget(QWidget* target, DropHandlers handlers)
{
    delete hookOf(target);
    new DropTargetHook(target, std::move(handlers));
}

void DragController::setDragScope(QWidget* scope)
{
    scope->setProperty(kScopeProperty, true);
}

QWidget* DragController::scope() const
{
    for (QWidget* widget = source_; widget; widget = widget->parentWidget()) {
        if (widget->property(kScopeProperty).toBool() || widget->isWindow())
            return widget;
    }
    return nullptr;
}

void DragController::Drag(QWidget* source, int action)
{
    if (action == 1 && source) {
        if (!dragging())
            QCoreApplication::instance()->installEventFilter(this);
        source_ = source;
        lastTarget_ = nullptr;
    } else if (action == 2) {
        stop();
    }
}

void DragController::stop()
{
    if (dragging() || lastTarget_)
        QCoreApplication::instance()->removeEventFilter(this);
    source_ = nullptr;
    lastTarget_ = nullptr;
}

DragController::Hit DragController::targetAt(QWidget* receiver, const QMouseEvent& event) const
{
    QWidget* window = scope();
    if (!window)
        return {};
    const QPointF inWindow = receiver == window || window->isAncestorOf(receiver)
                                 ? receiver->mapTo(window, event.position())
                                 : window->mapFromGlobal(event.globalPosition());
    if (!window->rect().contains(inWindow.toPoint()))
        return {nullptr, {}, window, inWindow};
    QWidget* under = window->childAt(inWindow.toPoint());
    for (QWidget* widget = under ? under : window; widget; widget = widget->parentWidget()) {
        if (hookOf(widget))
            return {widget, widget == window ? inWindow : widget->mapFrom(window, inWindow), window, inWindow};
        if (widget == window)
            break;
    }
    return {nullptr, {}, window, inWindow};
}

void DragController::over(const Hit& hit)
{
    QPointer<QWidget> source = source_;
    if (lastTarget_ && lastTarget_ != hit.target) {
        QWidget* left = lastTarget_;
        lastTarget_ = nullptr;
        if (DropTargetHook* hook = hookOf(left); hook && hook->handlers.dragOver && hit.scope) {
            const QPointF pixels = left == hit.scope ? hit.inScope : left->mapFrom(hit.scope, hit.inScope);
            hook->handlers.dragOver(source, twipsX(pixels), twipsY(pixels), vbLeave);
        }
    }
    if (!hit.target || !source)
        return;
    const int state = lastTarget_ == hit.target ? vbOver : vbEnter;
    lastTarget_ = hit.target;
    if (DropTargetHook* hook = hookOf(hit.target); hook && hook->handlers.dragOver)
        hook->handlers.dragOver(source, twipsX(hit.pixels), twipsY(hit.pixels), state);
}

void DragController::drop(const Hit& hit)
{
    QWidget* source = source_;
    // The drag is over before the drop runs: a drop handler may begin another.
    stop();
    if (!hit.target) {
        emit cancelled(source);
        return;
    }
    if (DropTargetHook* hook = hookOf(hit.target); hook && hook->handlers.dragDrop)
        hook->handlers.dragDrop(source, twipsX(hit.pixels), twipsY(hit.pixels));
}

bool DragController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    // Only widgets: the window below them keeps its own record of the implicit grab.
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver)
        return false;
    if (!source_) {
        stop();
        return false;
    }
    // The mouse reaches another window only when one came up since the press (a message box
    // reporting a failure of the press, say): its input is its own, and the drag ends there.
    if (QWidget* window = scope(); window && receiver->window() != window->window()) {
        QWidget* source = source_;
        stop();
        emit cancelled(source);
        return false;
    }
    const Hit hit = targetAt(receiver, *static_cast<QMouseEvent*>(event));
    try {
        if (type == QEvent::MouseButtonRelease)
            drop(hit);
        else if (type == QEvent::MouseMove)
            over(hit);
    } catch (...) {
        // The handlers report their own failures; nothing may leave an event filter.
    }
    return true;
}

} // namespace toolkit
