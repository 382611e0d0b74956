/*
 * Drives the one shared DragController with mouse events in a real window and compares the calls
 * it makes with a log. A press on the source starts the drag; from then on the controller takes
 * the mouse events, turns moves into calls to the drop target under the pointer, and ends with a
 * drop or the cancelled signal. Both the targets' handlers and that signal write to the same log,
 * so their order is checked too. The source counts the moves and releases that still reach it.
 */
#include "toolkit/DragController.h"
#include "toolkit/Screen.h"

#include "../../support/WindowMouse.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using toolkit::DragController;

// A control that begins dragging itself when pressed and counts what reaches it after.
class Source : public QWidget {
public:
    using QWidget::QWidget;
    int movesSeen = 0;
    int releasesSeen = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { DragController::instance().Drag(this, 1); }
    void mouseMoveEvent(QMouseEvent*) override { ++movesSeen; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releasesSeen; }
};

using Log = std::vector<std::string>;

class Drag : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the ratio so that the expected twips do not depend on the screen. The setting
        // outlives the fixture, so TearDown resets it.
        toolkit::Screen::setTwipsPerPixel(15, 15);
        window.resize(300, 200);
        source = new Source(&window);
        source->setGeometry(10, 10, 20, 20);
        first = target("first", QRect(100, 10, 50, 50));
        second = target("second", QRect(100, 100, 80, 80));
        // A widget inside a target without handlers of its own: its target takes the drop.
        inner = new QWidget(second);
        inner->setGeometry(10, 10, 20, 20);
        // The window is the connection's context, so the connection ends with it. Otherwise the
        // shared controller would call this lambda, with a dangling this, in later tests.
        QObject::connect(&DragController::instance(), &DragController::cancelled, &window,
                         [this](QWidget* dragged) { log.push_back(dragged == source ? "cancelled" : "?"); });
        window.show();
        // A failure here skips the test body, but googletest still runs TearDown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override
    {
        // The controller outlives each test. A drag left over by a test that stopped early must
        // end while the source still exists, or it would run on into the next test.
        DragController::instance().Drag(nullptr, 2);
        toolkit::Screen::resetTwipsPerPixel();
    }

    QWidget* target(const std::string& name, QRect box)
    {
        auto* widget = new QWidget(&window);
        widget->setGeometry(box);
        // The lambdas copy the name, since the parameter may be gone by the time they run. The
        // state logged by the first one is 0 when the pointer enters, 2 when it moves within the
        // target and 1 when it leaves.
        DragController::setDropTarget(
            widget, {[this, name](QWidget* dragged, float x, float y, int state) {
                         log.push_back(name + " over " + fmt(dragged, x, y) + " " + std::to_string(state));
                     },
                     [this, name](QWidget* dragged, float x, float y) {
                         log.push_back(name + " drop " + fmt(dragged, x, y));
                     }});
        return widget;
    }

    std::string fmt(QWidget* dragged, float x, float y) const
    {
        // A wrong widget shows as "?" and so fails the comparison of the log.
        return std::string(dragged == source ? "source" : "?") + " " + std::to_string(int(x)) + "," +
               std::to_string(int(y));
    }

    QWidget window;
    Source* source = nullptr;
    QWidget* first = nullptr;
    QWidget* second = nullptr;
    QWidget* inner = nullptr;
    Log log;
};

TEST_F(Drag, MovesBecomeDragOverAndTheReleaseADropInTheTargetsTwips)
{
    qlytest::mousePress(source, QPoint(5, 5));
    ASSERT_TRUE(DragController::instance().dragging());
    qlytest::mouseMove(&window, QPoint(102, 11));
    qlytest::mouseMove(&window, QPoint(104, 12));
    // Window point (111, 112). It is (11, 12) in the second target, so 165,180 twips, though inner
    // received the event. The first target is told of the leaving in its own coordinates, (11,
    // 102) or 165,1530, which lie outside its box.
    qlytest::mouseMove(inner, QPoint(1, 2));
    qlytest::mouseRelease(inner, QPoint(1, 2));
    EXPECT_EQ(log, (Log{"first over source 30,15 0", "first over source 60,30 2", "first over source 165,1530 1",
                        "second over source 165,180 0", "second drop source 165,180"}));
    EXPECT_FALSE(DragController::instance().dragging());
    EXPECT_EQ(source->movesSeen, 0);
    EXPECT_EQ(source->releasesSeen, 0);
}

TEST_F(Drag, PressAndReleaseInPlaceDropsOnTheSourcesTargetOrNowhere)
{
    // The source becomes a target with no handler for moves. A release without any move must still
    // drop, at 5 × 15 = 75 and 6 × 15 = 90 twips.
    DragController::setDropTarget(source, {nullptr, [this](QWidget* dragged, float x, float y) {
                                               log.push_back("self drop " + fmt(dragged, x, y));
                                           }});
    qlytest::mousePress(source, QPoint(5, 6));
    qlytest::mouseRelease(source, QPoint(5, 6));
    EXPECT_EQ(log, (Log{"self drop source 75,90"}));
}

TEST_F(Drag, ReleaseOverNoTargetCancels)
{
    qlytest::mousePress(source, QPoint(5, 5));
    qlytest::mouseMove(&window, QPoint(102, 11));
    qlytest::mouseRelease(&window, QPoint(250, 20));
    // The release at another place comes after a move there: the pointer leaves the target.
    EXPECT_EQ(log, (Log{"first over source 30,15 0", "first over source 2250,150 1", "cancelled"}));
    EXPECT_FALSE(DragController::instance().dragging());
}

// A message box shown while the press that began the drag is handled holds the mouse from
// then on: its button takes its click, and the drag ends there as cancelled instead of
// dropping the source where that click was.
TEST_F(Drag, ClickInAnotherWindowIsThatWindowsAndCancelsTheDrag)
{
    qlytest::mousePress(source, QPoint(5, 5));
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    auto* button = new QPushButton("Close", &box);
    button->setGeometry(10, 10, 80, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // A button clicks only if it gets both the press and the release, so one click shows that the
    // drag took neither.
    qlytest::mousePress(button, QPoint(40, 15));
    qlytest::mouseRelease(button, QPoint(40, 15));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Log{"cancelled"}));
    EXPECT_FALSE(DragController::instance().dragging());
}

TEST_F(Drag, EndingTheDragLetsTheMouseReachTheSourceAgain)
{
    qlytest::mousePress(source, QPoint(5, 5));
    // Ends the drag without a drop or a cancelled signal, hence the empty log. The release below
    // then counts in the source again.
    DragController::instance().Drag(source, 2);
    qlytest::mouseMove(source, QPoint(6, 6));
    qlytest::mouseRelease(source, QPoint(6, 6));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(source->releasesSeen, 1);
}

} // namespace
