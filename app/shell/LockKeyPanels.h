#pragma once

#include <QObject>

#include <cstdint>
#include <optional>

class QLabel;
class QStatusBar;
class QTimer;
struct xcb_connection_t;

namespace qly {

struct LockKeyState {
    bool numLock = false;
    bool capsLock = false;
};

// The keyboard's Num Lock and Caps Lock indicators as the X server's keyboard extension
// keeps them. Qt has no portable call for them, so on any other display (Wayland, offscreen)
// the reader is unavailable and reads nothing.
class LockKeyReader {
public:
    LockKeyReader();

    bool available() const { return connection_ != nullptr; }
    std::optional<LockKeyState> read() const;

private:
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t numLockAtom_ = 0;
    std::uint32_t capsLockAtom_ = 0;
};

// The status bar's two lock panels: "NUM" and "CAPS" while the lock is on, empty otherwise
// and wherever the indicators cannot be read. The indicators change on keys pressed in any
// program, so a timer catches what this program's key events do not.
class LockKeyPanels : public QObject {
    Q_OBJECT

public:
    static constexpr int kRefreshMilliseconds = 500;

    // Appends the two panels to the status bar's permanent area, which owns them.
    explicit LockKeyPanels(QStatusBar* statusBar);

    QLabel* numLockPanel() const { return numLock_; }
    QLabel* capsLockPanel() const { return capsLock_; }

    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LockKeyReader reader_;
    QLabel* numLock_;
    QLabel* capsLock_;
    QTimer* timer_ = nullptr;
};

} // namespace qly
