#pragma once

#include <QObject>
#include <QPointer>
#include <QPointF>

#include <functional>

class QMouseEvent;
class QWidget;

namespace toolkit {

// The states a drag-over notification carries.
enum DragState { vbEnter = 0, vbLeave = 1, vbOver = 2 };

// What a widget does when something is dragged over it or dropped on it. Coordinates are
// twips from the receiving widget's top-left corner.
struct DropHandlers {
    std::function<void(QWidget* source, float x, float y, int state)> dragOver;
    std::function<void(QWidget* source, float x, float y)> dragDrop;
};

// Manual dragging of controls inside one window: `Drag` 1 makes a control the drag source,
// after which the moves of the mouse (on the implicit grab of whatever widget took the
// press) become drag-over notifications to the drop target under the pointer, and the
// release a drop on it; `Drag` 2 ends the drag. It is the program's own, not the desktop's
// drag and drop, so it behaves alike on every platform plugin. The source's own mouse
// moves and release are not delivered while it is dragged. A release over no drop target
// (outside the source's window) drops nothing and reports the drag as cancelled, and so
// does mouse input that reaches another window, which keeps that input.
class DragController : public QObject {
    Q_OBJECT

public:
    static DragController& instance();

    // 1 begins dragging source, 2 ends it (whatever is dragged); other actions do nothing.
    void Drag(QWidget* source, int action);
    QWidget* source() const { return source_; }
    bool dragging() const { return !source_.isNull(); }

    // Makes target a drop target; the handlers end with the target. The nearest target
    // above the widget under the pointer receives the notifications.
    static void setDropTarget(QWidget* target, DropHandlers handlers);
    // Keeps the drags of the controls inside scope to the targets inside it; a drag without
    // a scope above its source reaches the targets of the source's window.
    static void setDragScope(QWidget* scope);

signals:
    // The drag ended by a release over no drop target or by input to another window.
    void cancelled(QWidget* source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DragController() = default;
    // The target under the pointer and the pointer in its pixels, and in the scope's.
    struct Hit {
        QWidget* target = nullptr;
        QPointF pixels;
        QWidget* scope = nullptr;
        QPointF inScope;
    };
    QWidget* scope() const;
    Hit targetAt(QWidget* receiver, const QMouseEvent& event) const;
    void over(const Hit& hit);
    void drop(const Hit& hit);
    void stop();

    QPointer<QWidget> source_;
    QPointer<QWidget> lastTarget_;
};

} // namespace toolkit
