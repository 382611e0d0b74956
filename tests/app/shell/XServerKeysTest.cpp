#include "../AppTestSupport.h"

#include "ButtonMenus.h"
#include "MainWindowStart.h"
#include "XServerKeyboard.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTest>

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

} // namespace
