#pragma once

// A command run through the real modal dialog it opens, with the test playing the user's part.

#include "frmButton.h"

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace apptest {

// Runs command while script plays the user's part in the modal Dialog it opens; true when the
// dialog showed and script played. The command may run events before its dialog shows, so the
// dialog is waited for; with untilActive, until it is the active window too.
template <typename Dialog>
bool modalPlaying(const std::function<void()>& command, const std::function<void(Dialog&)>& script,
                  bool untilActive = false)
{
    bool played = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || (untilActive && !dialog->isActiveWindow()))
            return;
        poll.stop();
        script(*dialog);
        played = true;
    });
    poll.start();
    command();
    return played;
}

// Runs the window's insert command of type (0: its scan command) while script plays the user's
// part in the modal Dialog the command opens; true when the dialog showed and script played.
template <typename Dialog>
bool insertPlaying(qly::frmButton& window, int32_t type, const std::function<void(Dialog&)>& script)
{
    return modalPlaying<Dialog>(
        [&] {
            if (type == 0)
                window.ProcessScanCommand();
            else
                window.ProcessInsertCommand(type);
        },
        script);
}

} // namespace apptest
