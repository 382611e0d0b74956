#include "../AppTestSupport.h"

#include "LockKeyPanels.h"
#include "XServerKeyboard.h"
#include "frmMain.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using qly::LockKeyPanels;

bool onPlatform(const char* name)
{
    return QGuiApplication::platformName() == QLatin1String(name);
}

// Keeps what Qt logs while it is alive.
class MessageLog {
public:
    MessageLog() : previous_(qInstallMessageHandler(&MessageLog::keep)) { messages().clear(); }
    ~MessageLog() { qInstallMessageHandler(previous_); }
    static QStringList& messages()
    {
        static QStringList kept;
        return kept;
    }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) { messages().append(message); }
    QtMessageHandler previous_;
};

TEST(LockKeyPanelsOffscreen, PanelsStayEmptyAndNothingIsReported)
{
    if (!onPlatform("offscreen"))
        GTEST_SKIP() << "this display has lock indicators";
    apptest::ScriptedUi ui;
    MessageLog log;
    QStatusBar bar; // not shown: the offscreen platform has its own remarks on showing windows
    auto* panels = new LockKeyPanels(&bar);
    QTest::keyClick(&bar, Qt::Key_CapsLock);
    QTest::keyClick(&bar, Qt::Key_NumLock);
    QTest::qWait(LockKeyPanels::kRefreshMilliseconds + 100);
    panels->refresh();

    EXPECT_EQ(panels->numLockPanel()->parentWidget(), &bar);
    EXPECT_EQ(panels->capsLockPanel()->parentWidget(), &bar);
    EXPECT_EQ(panels->numLockPanel()->text(), QString());
    EXPECT_EQ(panels->capsLockPanel()->text(), QString());
    EXPECT_TRUE(MessageLog::messages().isEmpty()) << MessageLog::messages().join('\n').toStdString();
    EXPECT_TRUE(ui.reports.isEmpty());
    EXPECT_TRUE(ui.prompts.isEmpty());
}

TEST(MainWindowStatusBar, NameLockPanelsAndClockStandInThatOrder)
{
    apptest::ScriptedUi ui;
    qly::frmMain main;
    main.show();
    auto* bar = main.findChild<QStatusBar*>(QStringLiteral("staBottom"));
    ASSERT_NE(bar, nullptr);
    QList<QLabel*> panels = bar->findChildren<QLabel*>();
    std::sort(panels.begin(), panels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });

    ASSERT_EQ(panels.size(), 4);
    EXPECT_EQ(panels[0]->text(), QStringLiteral("Quillory"));
    EXPECT_EQ(panels[0]->toolTip(), QStringLiteral("Quillory"));
    EXPECT_EQ(panels[1]->objectName(), QStringLiteral("numLockPanel"));
    EXPECT_EQ(panels[2]->objectName(), QStringLiteral("capsLockPanel"));
    EXPECT_FALSE(panels[3]->text().isEmpty()) << "the clock";
}

struct LockKey {
    const char* name;
    const char* keysym;
    Qt::Key qtKey;
    const char* indicator;
    const char* panel;
    const char* text;
};

void PrintTo(const LockKey& key, std::ostream* out)
{
    *out << key.name;
}

class LockKeysOnX11 : public ::testing::TestWithParam<LockKey> {};

// Runs under the test script's own X server: another client moves the lock the way a
// keyboard would, and the panel follows.
TEST_P(LockKeysOnX11, PanelFollowsTheKeyboard)
{
    if (!onPlatform("xcb"))
        GTEST_SKIP() << "needs an X server";
    const LockKey& key = GetParam();
    xtest::XServerKeyboard keyboard;
    ASSERT_TRUE(keyboard.usable());
    const bool wasOn = keyboard.indicatorOn(key.indicator);
    // Whatever fails, the server's keyboard is left as it was found.
    const auto restore = qScopeGuard([&] {
        if (keyboard.indicatorOn(key.indicator) != wasOn)
            keyboard.tap(key.keysym);
    });

    QStatusBar bar;
    bar.winId(); // a window of its own, never mapped, so the server sends it no keys
    auto* panels = new LockKeyPanels(&bar);
    auto* panel = bar.findChild<QLabel*>(QLatin1String(key.panel));
    ASSERT_NE(panel, nullptr);
    const auto shows = [&](bool on) { return panel->text() == (on ? QLatin1String(key.text) : QLatin1String()); };
    EXPECT_TRUE(shows(wasOn));

    // A lock moved while another program has the keyboard: the timer catches it.
    keyboard.tap(key.keysym);
    ASSERT_NE(keyboard.indicatorOn(key.indicator), wasOn);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(!wasOn); }, 1000));

    // A lock key this program receives: the panel follows before the timer runs again.
    keyboard.tap(key.keysym);
    ASSERT_EQ(keyboard.indicatorOn(key.indicator), wasOn);
    QKeyEvent press(QEvent::KeyPress, key.qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.windowHandle(), &press);
    EXPECT_TRUE(shows(wasOn));
    EXPECT_EQ(panels->numLockPanel()->text().isEmpty(), !keyboard.indicatorOn("Num Lock"));
    EXPECT_EQ(panels->capsLockPanel()->text().isEmpty(), !keyboard.indicatorOn("Caps Lock"));
}

INSTANTIATE_TEST_SUITE_P(LockKeys, LockKeysOnX11,
                         ::testing::Values(LockKey{"CapsLock", "Caps_Lock", Qt::Key_CapsLock, "Caps Lock",
                                                   "capsLockPanel", "CAPS"},
                                           LockKey{"NumLock", "Num_Lock", Qt::Key_NumLock, "Num Lock",
                                                   "numLockPanel", "NUM"}),
                         [](const ::testing::TestParamInfo<LockKey>& info) { return info.param.name; });

} // namespace
