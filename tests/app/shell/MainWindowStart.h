#pragma once

// The start and end of the program around the shell's window tests.

#include "../AppTestSupport.h"

#include "ElementArray.h"
#include "ProgramPaths.h"
#include "clsButton.h"
#include "frmButton.h"
#include "frmMain.h"
#include "modGeneral.h"

#include <QCoreApplication>
#include <QDir>
#include <QRect>
#include <QSize>
#include <QTest>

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

// One new document window of the started main window, which is made active with the keyboard
// on the face, and the window restored at geometry: a face of a known size, whatever the work
// area's layout makes of a maximised window. Null when the main window does not show.
inline qly::frmButton* restoredDocumentWindow(qly::frmMain& main, const QRect& geometry)
{
    qly::frmButton* window = qly::NewButton();
    if (!window || !QTest::qWaitForWindowExposed(&main))
        return nullptr;
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main))
        return nullptr;
    window->canvas()->setFocus();
    window->showNormal();
    window->setGeometry(geometry);
    return window;
}

// An element of the kind in front of those already in the window, shown but not painted.
inline qly::Element* addInFront(qly::frmButton& window, qly::ElementKind kind, float left, float top, float width,
                                float height)
{
    qly::ElementArray& elements = window.array(kind);
    qly::Element* element = elements.Load(int16_t(elements.UBound() + 1));
    element->Move(left, top, width, height);
    element->setVisible(true);
    window.document().ZOrderAdd(element, qly::clsButton::kFront);
    element->ZOrder(0);
    return element;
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
