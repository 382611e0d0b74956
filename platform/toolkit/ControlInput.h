#pragma once

#include <QPointF>
#include <Qt>

class QKeyEvent;
class QObject;

namespace toolkit {

// Mouse buttons as the controls report them: 1 left, 2 right, 4 middle (or-ed for a move).
short vbButton(Qt::MouseButton button);
short vbButtons(Qt::MouseButtons buttons);
// Modifier keys: 1 Shift, 2 Ctrl, 4 Alt.
short vbShift(Qt::KeyboardModifiers modifiers);
// The Windows virtual-key code of a Qt key (letters 65-90, digits 48-57, Delete 46, ...);
// 0 for a key without one.
short virtualKeyCode(int qtKey);
// The character code a key press types (13 for Return, 8 for Backspace, 27 for Escape); 0
// when it types nothing.
short keyAscii(const QKeyEvent& event);

// What a control raises for its user's input. The element frame overrides these and turns
// them into the control's events. Coordinates are twips from the control's top-left corner.
class InputHooks {
public:
    virtual ~InputHooks() = default;
    virtual void onMouseDown(short Button, short Shift, float x, float y);
    virtual void onMouseMove(short Button, short Shift, float x, float y);
    virtual void onMouseUp(short Button, short Shift, float x, float y);
    virtual void onClick();
    virtual void onDblClick();
    virtual void onKeyDown(short KeyCode, short Shift);
    virtual void onKeyUp(short KeyCode, short Shift);
    virtual void onKeyPress(short KeyAscii);
};

// Turns Qt's input into the hooks, in the order a control's user expects. Qt delivers a
// double click as press, release, double-click, release; the controls raise MouseDown,
// MouseUp, Click, DblClick, MouseUp: the double-click is no second MouseDown, and the
// release that ends it raises no Click. Positions are pixels of the control; they become
// twips with the screen's scale. When one input raises two events (MouseUp and Click, KeyDown
// and KeyPress) and a handler of the first destroys owner, the second is not raised.
class InputTranslator {
public:
    explicit InputTranslator(InputHooks& hooks, QObject* owner = nullptr) : hooks_(hooks), owner_(owner) {}

    void mousePress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pixels);
    void mouseDoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pixels);
    void mouseRelease(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pixels);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pixels);
    void keyPress(const QKeyEvent& event);
    void keyRelease(const QKeyEvent& event);

private:
    InputHooks& hooks_;
    QObject* owner_;
    bool releaseEndsDoubleClick_ = false;
};

} // namespace toolkit
