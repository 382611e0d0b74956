#pragma once

// An insert command run through its real dialog, with the test playing the user's part.

#include "frmButton.h"

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace apptest {

// Runs the window's insert command of type (0: its scan command) while script plays the user's
// part in the modal Dialog the command opens; true when the dialog showed and script played.
// The command may run events before its dialog shows, so the dialog is waited for.
template <typename Dialog>
bool insertPlaying(qly::frmButton& window, int32_t type, const std::function<void(Dialog&)>& script)
{
    bool played = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        script(*dialog);
        played = true;
    });
    poll.start();
    if (type == 0)
        window.ProcessScanCommand();
    else
        window.ProcessInsertCommand(type);
    return played;
}

} // namespace apptest
