/*
 * Plays key presses into the X server through XTest and reads indicator and focus state back, all
 * over one Xlib connection opened at construction and closed at destruction. Every method except
 * usable() hands that connection to Xlib unchecked, so usable() has to return true before the
 * others are called.
 */
#include "XServerKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace xtest {

struct XServerKeyboard::Connection {
    Display* display = nullptr;
};

XServerKeyboard::XServerKeyboard() : connection_(std::make_unique<Connection>())
{
    connection_->display = XOpenDisplay(nullptr);
}

XServerKeyboard::~XServerKeyboard()
{
    if (connection_->display)
        XCloseDisplay(connection_->display);
}

bool XServerKeyboard::usable() const
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // The null test comes first because XTestQueryExtension needs an open connection.
    return connection_->display && XTestQueryExtension(connection_->display, &event, &error, &major, &minor);
}

void XServerKeyboard::tap(const char* keysymName)
{
    Display* display = connection_->display;
    // The server is sent a keycode, not a symbol, so the result depends on the modifiers held at
    // that moment, which chord() relies on.
    const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XSync(display, False);
}

void XServerKeyboard::chord(const char* modifierName, const char* keysymName)
{
    Display* display = connection_->display;
    const KeyCode modifier = XKeysymToKeycode(display, XStringToKeysym(modifierName));
    XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    tap(keysymName);
    XTestFakeKeyEvent(display, modifier, False, CurrentTime);
    XSync(display, False);
}

bool XServerKeyboard::indicatorOn(const char* indicatorName)
{
    Display* display = connection_->display;
    int on = 0;
    const Atom name = XInternAtom(display, indicatorName, False);
    return XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr) && on;
}

unsigned long XServerKeyboard::focusedWindow()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(connection_->display, &focus, &revert);
    return focus;
}

} // namespace xtest
