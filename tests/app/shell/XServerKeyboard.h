#pragma once

// The X server's keyboard as a second client sees it: it presses keys through the server's
// test extension and reads the lock indicators back, so a test can move the locks the way a
// user's keyboard would. Kept apart from the tests because Xlib's macros clash with Qt's names.

#include <memory>

namespace xtest {

class XServerKeyboard {
public:
    // Connects to the display the environment names; unusable when there is none.
    XServerKeyboard();
    ~XServerKeyboard();
    XServerKeyboard(const XServerKeyboard&) = delete;
    XServerKeyboard& operator=(const XServerKeyboard&) = delete;

    bool usable() const;
    // Presses and releases the key with that keysym name ("Caps_Lock") and waits until the
    // server has handled both.
    void tap(const char* keysymName);
    // Holds the modifier key down ("Alt_L", "Control_L") while it taps the other.
    void chord(const char* modifierName, const char* keysymName);
    // Whether the indicator of that name ("Caps Lock") is on.
    bool indicatorOn(const char* indicatorName);
    // The window the server sends the keys to now (0: none).
    unsigned long focusedWindow();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace xtest
