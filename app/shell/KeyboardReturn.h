#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace qly {

// Gives the keyboard back when a modal window closes: to the modal window beneath it, or,
// when none is left, to home (the main window, whose active document window then has it).
// Where the keyboard goes when a window closes is the window manager's to decide, and some
// leave it with no window at all when two close at once (a question and the file dialog it
// was asked from), so the program asks for it back itself.
class KeyboardReturn : public QObject {
public:
    // Watches every window of the application for as long as home lives.
    explicit KeyboardReturn(QWidget* home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveBack();

    QPointer<QWidget> home_;
    bool queued_ = false;
};

} // namespace qly
