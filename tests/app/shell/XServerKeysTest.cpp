#include "../AppTestSupport.h"

#include "ButtonMenus.h"
#include "MainWindowStart.h"
#include "XServerKeyboard.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using qly::frmButton;

constexpr int kWaitMilliseconds = 5000;

// A main window with one document window whose face has the focus, on a real X server with
// a window manager; the keys come from a second X client, as a user's keyboard would send
// them, so they take the window system's road to the focused window.
class XServerKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        if (!keyboard.usable())
            GTEST_SKIP() << "the X server has no test extension";
        main = shelltest::startMainWindow({900, 700});
        window = qly::NewButton();
        ASSERT_TRUE(window);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        main->mdiArea()->setActiveSubWindow(window);
        focusFace();
    }

    void TearDown() override
    {
        if (!main)
            return;
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->close();
        shelltest::closeDocumentWindows(*main);
        main.reset();
    }

    void focusFace()
    {
        window->canvas()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->canvas()->hasFocus(); }, kWaitMilliseconds));
    }

    static bool shows(QMenu* menu)
    {
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, kWaitMilliseconds);
    }

    // Escape closes the open menu, a second one leaves the menu bar.
    void closeMenu(QMenu* menu)
    {
        keyboard.tap("Escape");
        keyboard.tap("Escape");
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, kWaitMilliseconds));
    }

    xtest::XServerKeyboard keyboard;
    apptest::ScriptedUi ui;
    std::unique_ptr<qly::frmMain> main;
    frmButton* window = nullptr;
};

TEST_F(XServerKeys, AltAccessKeysOpenTheBarMenusFromAFocusedDocumentWindow)
{
    const qly::ButtonMenus& menus = window->menus();
    const std::pair<const char*, QMenu*> keys[] = {{"f", menus.mnuFile},   {"e", menus.mnuEdit},
                                                   {"i", menus.mnuInsert}, {"w", menus.mnuWindow},
                                                   {"h", menus.mnuHelp}};
    for (const auto& [key, menu] : keys) {
        focusFace();
        keyboard.chord("Alt_L", key);
        EXPECT_TRUE(shows(menu)) << "Alt+" << key;
        closeMenu(menu);
    }
    // File and Format share their access key: the second press goes on to Format.
    focusFace();
    keyboard.chord("Alt_L", "f");
    ASSERT_TRUE(shows(menus.mnuFile));
    keyboard.chord("Alt_L", "f");
    EXPECT_TRUE(shows(menus.mnuFormat));
    closeMenu(menus.mnuFormat);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(XServerKeys, CtrlF4ExitsFromAFocusedDocumentWindow)
{
    QPointer<frmButton> closing = window;
    keyboard.chord("Control_L", "F4");
    EXPECT_TRUE(QTest::qWaitFor([this] { return !main->isVisible(); }, kWaitMilliseconds));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Ctrl+Tab from a focused face steps the frame to the other document window, as the
// window system delivers it: the Ctrl press first, then Tab, then both releases.
TEST_F(XServerKeys, CtrlTabStepsToTheOtherDocumentWindow)
{
    frmButton* second = qly::NewButton();
    ASSERT_TRUE(second);
    main->mdiArea()->setActiveSubWindow(window);
    focusFace();
    keyboard.chord("Control_L", "Tab");
    EXPECT_TRUE(QTest::qWaitFor([this, second] { return main->mdiArea()->activeSubWindow() == second; },
                                kWaitMilliseconds));
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Save As onto a button that exists: the file dialog asks whether to replace it, and after
// Yes the question and the file dialog close at once. The keyboard is the document window's
// again, without a click: Ctrl+F4 reaches it.
TEST_F(XServerKeys, TheKeyboardReturnsToTheDocumentWindowAfterTheReplaceQuestion)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath("kept.btn");
    QFile button(existing);
    ASSERT_TRUE(button.open(QIODevice::WriteOnly));
    button.write("1.0.2\r\nkept.btn\r\n16777215\r\n0\r\n0\r\n0\r\n0\r\n");
    button.close();

    // The user's part, played on the real dialogs once the X server sends each the keys (the
    // toolkit's own idea of the active window runs ahead of the window manager's).
    int answered = 0;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || keyboard.focusedWindow() != modal->winId())
            return;
        if (auto* files = qobject_cast<QFileDialog*>(modal); files && answered == 0) {
            // The file name box has the keyboard; the name goes in as typed.
            auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!name || name->window() != files)
                return;
            name->setText(existing);
            keyboard.tap("Return");
            answered = 1;
        } else if (qobject_cast<QMessageBox*>(modal) && answered == 1) {
            keyboard.chord("Alt_L", "y");
            answered = 2;
            user.stop();
        }
    });
    user.start();
    std::unique_ptr<qly::DialogBackend> scripted = qly::setDialogBackend(std::make_unique<qly::QtDialogBackend>());
    window->ProcessSaveAsCommand();
    qly::setDialogBackend(std::move(scripted));
    ASSERT_EQ(answered, 2);
    EXPECT_EQ(window->windowTitle(), "kept.btn");

    EXPECT_TRUE(QTest::qWaitFor([this] { return keyboard.focusedWindow() == main->winId(); }, kWaitMilliseconds));
    keyboard.chord("Control_L", "F4");
    EXPECT_TRUE(QTest::qWaitFor([this] { return !main->isVisible(); }, kWaitMilliseconds));
    EXPECT_TRUE(ui.reports.isEmpty());
}

} // namespace
