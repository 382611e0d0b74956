/*
 * Feeds Qt mouse and key events to controls derived from ControlSurface and compares what they
 * raise with an expected list. The recording control turns raised events into lines of text, so a
 * comparison covers order and count as well as arguments: an extra event fails a test just as a
 * missing one does. Input comes through QTest on the control or on a PictureBuffer inside it, or
 * by direct calls of the forward methods. Key codes have a table of their own, and the last test
 * lets a handler delete its control during a key press.
 */
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/ControlInput.h"
#include "toolkit/ControlSurface.h"
#include "toolkit/PictureBuffer.h"

namespace {

// A surface that writes down what it raises.
class Recorder : public toolkit::ControlSurface {
public:
    using ControlSurface::ControlSurface;
    std::vector<std::string> events;

    void onMouseDown(short b, short s, float x, float y) override { mouse("MouseDown", b, s, x, y); }
    void onMouseUp(short b, short s, float x, float y) override { mouse("MouseUp", b, s, x, y); }
    void onClick() override { events.push_back("Click"); }
    void onDblClick() override { events.push_back("DblClick"); }
    void onKeyDown(short k, short s) override { key("KeyDown", k, s); }
    void onKeyUp(short k, short s) override { key("KeyUp", k, s); }
    void onKeyPress(short a) override { events.push_back("KeyPress " + std::to_string(a)); }

private:
    // Gives lines such as "MouseDown 1 3 150 60": name, button, shift state, x, y. int() cuts off
    // fractions, so only whole twips are compared.
    void mouse(const char* name, short b, short s, float x, float y)
    {
        events.push_back(std::string(name) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                         std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    void key(const char* name, short k, short s)
    {
        events.push_back(std::string(name) + " " + std::to_string(k) + " " + std::to_string(s));
    }
};

using Events = std::vector<std::string>;

class ControlInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 40 by 20 pixels at 15 twips each. The pressed points must lie inside, and the expected
        // positions count on that ratio.
        surface.setSizeTwips(40 * 15, 20 * 15);
        surface.show();
    }
    Recorder surface;
};

TEST_F(ControlInput, MouseDownCarriesButtonShiftAndTwips)
{
    // Shift counts 1 and Ctrl 2, together 3; Alt counts 4. The pixel (10, 4) becomes 10 × 15 = 150
    // and 4 × 15 = 60 twips.
    QTest::mousePress(&surface, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(10, 4));
    QTest::mouseRelease(&surface, Qt::RightButton, Qt::AltModifier, QPoint(1, 2));
    QTest::mousePress(&surface, Qt::MiddleButton, Qt::NoModifier, QPoint(2, 1)); // (0, 0) would mean the centre
    EXPECT_EQ(surface.events, (Events{"MouseDown 1 3 150 60", "MouseUp 2 4 15 30", "Click", "MouseDown 4 0 30 15"}));
}

TEST_F(ControlInput, DoubleClickRaisesNoSecondMouseDownAndNoSecondClick)
{
    const QPoint at(3, 3);
    QTest::mousePress(&surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&surface, Qt::LeftButton, {}, at); // Qt 6 sends the double-click event alone
    // This release ends the double-click, so it gives a MouseUp without a Click. The next press
    // and release must click again: the suppression lasts for one release only.
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, at);
    QTest::mousePress(&surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, at);
    EXPECT_EQ(surface.events, (Events{"MouseDown 1 0 45 45", "MouseUp 1 0 45 45", "Click", "DblClick",
                                      "MouseUp 1 0 45 45", "MouseDown 1 0 45 45", "MouseUp 1 0 45 45", "Click"}));
}

TEST_F(ControlInput, KeysGiveVirtualKeyCodesAndCharacters)
{
    QTest::keyClick(&surface, Qt::Key_Delete);
    // KeyDown and KeyUp carry the code of the key, 65, while KeyPress carries the character typed,
    // 97 for a small a.
    QTest::keyClick(&surface, Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(&surface, Qt::Key_Return);
    EXPECT_EQ(surface.events, (Events{"KeyDown 46 0", "KeyUp 46 0", "KeyDown 65 0", "KeyPress 97", "KeyUp 65 0",
                                      "KeyDown 13 0", "KeyPress 13", "KeyUp 13 0"}));
}

TEST_F(ControlInput, DisabledControlRaisesNothing)
{
    auto* buffer = new toolkit::PictureBuffer(&surface);
    buffer->setWidth(40 * 15);
    buffer->setHeight(20 * 15);
    buffer->setVisible(true);
    surface.setEnabled(false);
    QTest::mousePress(buffer, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::keyClick(&surface, Qt::Key_Delete);
    // This call and forwardKeyEvent below enter the control directly, not through Qt's event
    // delivery, so the control itself has to refuse them while disabled.
    surface.forwardMouseEvent(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {}, QPointF(1, 1));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    surface.forwardKeyEvent(key);
    EXPECT_TRUE(surface.events.empty());
}

TEST_F(ControlInput, ShownBufferHandsItsInputToTheControl)
{
    auto* buffer = new toolkit::PictureBuffer(&surface);
    buffer->setLeft(2 * 15);
    buffer->setTop(1 * 15);
    buffer->setWidth(10 * 15);
    buffer->setHeight(10 * 15);
    buffer->setVisible(true);
    // The buffer starts at pixel (2, 1), so its pixel (1, 1) is (3, 2) of the control, which is 45
    // and 30 twips.
    QTest::mousePress(buffer, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_EQ(surface.events, (Events{"MouseDown 2 0 45 30"}));
}

struct KeyCase {
    int qtKey;
    short vk;
};

// The cases are numbered, not named, so this text tells which key failed. std::hex would stay set
// on the stream without the std::dec.
void PrintTo(const KeyCase& row, std::ostream* os)
{
    *os << "Qt key 0x" << std::hex << row.qtKey << std::dec;
}

class VirtualKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeys, MapToWindowsCodes)
{
    EXPECT_EQ(toolkit::virtualKeyCode(GetParam().qtKey), GetParam().vk);
}

// Letters, digits and function keys are tested at the ends of their ranges. Return and Enter share
// 13, and a key the mapping has no code for gives 0.
INSTANTIATE_TEST_SUITE_P(Table, VirtualKeys,
                         ::testing::Values(KeyCase{Qt::Key_A, 65}, KeyCase{Qt::Key_Z, 90}, KeyCase{Qt::Key_0, 48},
                                           KeyCase{Qt::Key_9, 57}, KeyCase{Qt::Key_Backspace, 8},
                                           KeyCase{Qt::Key_Tab, 9}, KeyCase{Qt::Key_Return, 13},
                                           KeyCase{Qt::Key_Enter, 13}, KeyCase{Qt::Key_Shift, 16},
                                           KeyCase{Qt::Key_Control, 17}, KeyCase{Qt::Key_Alt, 18},
                                           KeyCase{Qt::Key_Escape, 27}, KeyCase{Qt::Key_Space, 32},
                                           KeyCase{Qt::Key_PageUp, 33}, KeyCase{Qt::Key_PageDown, 34},
                                           KeyCase{Qt::Key_End, 35}, KeyCase{Qt::Key_Home, 36},
                                           KeyCase{Qt::Key_Left, 37}, KeyCase{Qt::Key_Up, 38},
                                           KeyCase{Qt::Key_Right, 39}, KeyCase{Qt::Key_Down, 40},
                                           KeyCase{Qt::Key_Insert, 45}, KeyCase{Qt::Key_Delete, 46},
                                           KeyCase{Qt::Key_F1, 112}, KeyCase{Qt::Key_F12, 123},
                                           KeyCase{Qt::Key_Exclam, 0}));

} // namespace

namespace {

// The host may unload an element from its own KeyDown; the KeyPress of the same key must not
// reach the dead control.
class SelfUnloading : public toolkit::ControlSurface {
public:
    explicit SelfUnloading(std::vector<std::string>& log) : log_(log) {}
    void onKeyDown(short, short) override
    {
        // Has to come before the delete: log_ is a member and may not be used once the object is
        // gone. The list itself belongs to the test and lives on.
        log_.push_back("KeyDown");
        delete this;
    }
    void onKeyPress(short) override { log_.push_back("KeyPress"); }

private:
    std::vector<std::string>& log_;
};

TEST(ControlInputLifetime, HandlerThatDestroysTheControlEndsTheInput)
{
    std::vector<std::string> log;
    // Must come from new, because its handler deletes it. After forwardKeyEvent the pointer
    // dangles, so the test neither uses nor deletes it.
    auto* surface = new SelfUnloading(log);
    // The key carries the text "a" so that a KeyPress would be due after the KeyDown.
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    surface->forwardKeyEvent(key);
    EXPECT_EQ(log, (Events{"KeyDown"}));
}

} // namespace
