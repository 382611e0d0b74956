#pragma once

// The start and end of the program around the shell's window tests, and the fixtures they
// share.

#include "../AppTestSupport.h"

#include "ElementArray.h"
#include "FolderBrowser.h"
#include "ProgramPaths.h"
#include "clsButton.h"
#include "frmButton.h"
#include "frmClipBoard.h"
#include "frmImageLoad.h"
#include "frmMain.h"
#include "modGeneral.h"

#include "toolkit/DragController.h"
#include "toolkit/Screen.h"

#include "SaneTestConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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

// One new document window of the started main window, which is made active. Null when the
// main window does not show.
inline qly::frmButton* activeDocumentWindow(qly::frmMain& main)
{
    qly::frmButton* window = qly::NewButton();
    if (!window || !QTest::qWaitForWindowExposed(&main))
        return nullptr;
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main) ? window : nullptr;
}

// One new document window of the started main window, which is made active with the keyboard
// on the face, and the window restored at geometry: a face of a known size, whatever the work
// area's layout makes of a maximised window. Null when the main window does not show.
inline qly::frmButton* restoredDocumentWindow(qly::frmMain& main, const QRect& geometry)
{
    qly::frmButton* window = activeDocumentWindow(main);
    if (!window)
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

// A main window with one document window, active, the clipboard window and the tests' scanner;
// the picture dialog opens in a folder that holds a 20 x 10 blue picture, blue.bmp.
class DocumentWindowWithDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = startMainWindow({900, 700});
        clipboard = std::make_unique<qly::frmClipBoard>();
        window = activeDocumentWindow(*main);
        ASSERT_TRUE(window);
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(folder.filePath("blue.bmp"), "BMP"));
        qly::frmImageLoad::LastFolder = folder.path();
        qly::frmImageLoad::LastDrive = qly::DriveOf(folder.path());
    }

    void TearDown() override
    {
        qly::frmImageLoad::LastFolder.clear();
        qly::frmImageLoad::LastDrive.clear();
        closeDocumentWindows(*main);
        clipboard.reset();
        main.reset();
    }

    apptest::ScriptedUi ui;
    std::unique_ptr<qly::frmMain> main;
    std::unique_ptr<qly::frmClipBoard> clipboard;
    qly::frmButton* window = nullptr;
    QTemporaryDir folder;
    qlytest::SaneTestConfig scanner;
};

// A main window with one document window restored at 700 x 620 pixels, the keyboard on its
// face; 15 twips to the pixel, so twips and pixels convert exactly.
class FaceOfKnownSize : public ::testing::Test {
public:
    qly::clsButton& document() const { return window->document(); }
    QWidget* face() const { return window->canvas(); }

protected:
    void SetUp() override
    {
        toolkit::Screen::setTwipsPerPixel(15, 15);
        main = startMainWindow({900, 800});
        window = restoredDocumentWindow(*main, {0, 0, 700, 620});
        ASSERT_TRUE(window);
    }

    void TearDown() override
    {
        toolkit::DragController::instance().Drag(nullptr, 2);
        closeDocumentWindows(*main);
        toolkit::Screen::resetTwipsPerPixel();
    }

    apptest::ScriptedUi ui;
    std::unique_ptr<qly::frmMain> main;
    qly::frmButton* window = nullptr;
    QTemporaryDir folder;
};

} // namespace shelltest
