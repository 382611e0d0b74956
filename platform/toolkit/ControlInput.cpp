/*
 * Turns Qt mouse and key events into calls on an InputHooks object, with positions in twips and
 * buttons, modifiers and keys as small integer codes. The translator keeps one piece of state
 * between mouse events, whether the next release belongs to a double click, so presses, double
 * clicks and releases must reach it in the order they happen. A handler may destroy the owner and
 * the translator with it, so methods that make two calls check in between that the owner is still
 * there.
 */
#include "ControlInput.h"

#include <QKeyEvent>
#include <QPointer>

#include "Screen.h"

namespace toolkit {
namespace {

struct KeyEntry {
    int qtKey;
    short vk;
};

// Keys whose virtual-key code is not their character code.
constexpr KeyEntry kKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Backtab, 9},   {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},   {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},
};

// Whether the owner outlives a handler; without an owner there is nothing to watch. Only
// locals are read afterwards: the translator itself dies with its owner.
class Survival {
public:
    explicit Survival(QObject* owner) : watched_(owner != nullptr), owner_(owner) {}
    bool alive() const { return !watched_ || !owner_.isNull(); }

private:
    // Tells a missing owner from a destroyed one, since the QPointer is null in both cases.
    bool watched_;
    QPointer<QObject> owner_;
};

float twipsX(QPointF pixels) { return Screen::pixelsToTwipsX(pixels.x()); }
float twipsY(QPointF pixels) { return Screen::pixelsToTwipsY(pixels.y()); }

} // namespace

short vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

short vbButtons(Qt::MouseButtons buttons)
{
    // The held buttons add up as bits: left and middle together give 1 | 4 = 5.
    return short((buttons.testFlag(Qt::LeftButton) ? 1 : 0) | (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
                 (buttons.testFlag(Qt::MiddleButton) ? 4 : 0));
}

short vbShift(Qt::KeyboardModifiers modifiers)
{
    return short((modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
                 (modifiers.testFlag(Qt::AltModifier) ? 4 : 0));
}

// Returns 0 for a key without a code, and the callers then skip the key hook. Letters give the
// same code with or without Shift, which is reported separately.
short virtualKeyCode(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return short(qtKey); // Qt's letter keys are the upper-case character codes 65-90
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return short(qtKey);
    // F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return short(112 + (qtKey - Qt::Key_F1));
    for (const KeyEntry& entry : kKeys) {
        if (entry.qtKey == qtKey)
            return entry.vk;
    }
    return 0;
}

short keyAscii(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    // Only the first UTF-16 unit counts. Units above 0x7FFF would turn negative in a short, so
    // they are reported as no character.
    const char16_t c = text.front().unicode();
    // Delete types nothing (some keyboards report it as the DEL character).
    if (c == 0x7F || c > 0x7FFF)
        return 0;
    return short(c);
}

void InputHooks::onMouseDown(short, short, float, float) {}
void InputHooks::onMouseMove(short, short, float, float) {}
void InputHooks::onMouseUp(short, short, float, float) {}
void InputHooks::onClick() {}
void InputHooks::onDblClick() {}
void InputHooks::onKeyDown(short, short) {}
void InputHooks::onKeyUp(short, short) {}
void InputHooks::onKeyPress(short) {}

void InputTranslator::mousePress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pixels)
{
    // Clears a mark left by a double click whose release never arrived, so this press can end in a
    // click again.
    releaseEndsDoubleClick_ = false;
    hooks_.onMouseDown(vbButton(button), vbShift(modifiers), twipsX(pixels), twipsY(pixels));
}

void InputTranslator::mouseDoubleClick(Qt::MouseButton, Qt::KeyboardModifiers, QPointF)
{
    // Set before the hook runs, because the handler may destroy this translator. Qt sends press,
    // release, double click, release, which becomes MouseDown, MouseUp, Click, DblClick, MouseUp:
    // the last release makes no second Click.
    releaseEndsDoubleClick_ = true;
    hooks_.onDblClick();
}

void InputTranslator::mouseRelease(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pixels)
{
    // The flag is read and reset before the first handler, after which members may no longer
    // exist.
    const bool click = !releaseEndsDoubleClick_;
    releaseEndsDoubleClick_ = false;
    const Survival survival(owner_);
    InputHooks& hooks = hooks_;
    hooks.onMouseUp(vbButton(button), vbShift(modifiers), twipsX(pixels), twipsY(pixels));
    if (click && survival.alive())
        hooks.onClick();
}

void InputTranslator::mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pixels)
{
    hooks_.onMouseMove(vbButtons(buttons), vbShift(modifiers), twipsX(pixels), twipsY(pixels));
}

void InputTranslator::keyPress(const QKeyEvent& event)
{
    // One press can make both calls, one or none: A without Shift gives KeyDown 65 and then
    // KeyPress 97, F5 has no text and gives only KeyDown, and a semicolon has no entry here and
    // gives only KeyPress 59.
    const Survival survival(owner_);
    InputHooks& hooks = hooks_;
    if (const short vk = virtualKeyCode(event.key()))
        hooks.onKeyDown(vk, vbShift(event.modifiers()));
    const short ascii = keyAscii(event);
    if (ascii && survival.alive())
        hooks.onKeyPress(ascii);
}

void InputTranslator::keyRelease(const QKeyEvent& event)
{
    // A held key repeats its KeyDown but lifts only once.
    if (event.isAutoRepeat())
        return;
    if (const short vk = virtualKeyCode(event.key()))
        hooks_.onKeyUp(vk, vbShift(event.modifiers()));
}

} // namespace toolkit
