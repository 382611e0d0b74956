#pragma once

// The start and end of the program around the shell's window tests.

#include "../AppTestSupport.h"

#include "ProgramPaths.h"
#include "frmButton.h"
#include "frmMain.h"
#include "modGeneral.h"

#include <QCoreApplication>
#include <QDir>
#include <QSize>

#include <memory>

namespace shelltest {

// A fresh start: the element libraries registered, the working folder made, no document
// window counted yet, and a main window of that size shown.
inline std::unique_ptr<qly::frmMain> startMainWindow(QSize size)
{
    apptest::registerControlLibraries();
    QDir().mkpath(qly::ProgramPaths::workingFolder());
    qly::gintButtonCount = 0;
    qly::gintOpenButtons = 0;
    auto main = std::make_unique<qly::frmMain>();
    main->resize(size);
    main->show();
    return main;
}

// The events so far handled, and the windows closed meanwhile deleted.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every document window closed without asking to save, and deleted.
inline void closeDocumentWindows(qly::frmMain& main)
{
    for (qly::frmButton* open : main.documentWindows()) {
        open->blnPromptSave = false;
        open->close();
    }
    settle();
}

} // namespace shelltest
