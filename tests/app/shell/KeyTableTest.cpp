/*
 * Checks how a key press becomes a command, and which keys the table claims at all. A
 * parameterised test hands each row's key code, modifier mask, selection flag and enabled states
 * to qly::keyAction and compares the action that comes back. A plain test puts key code and
 * modifiers alone to qly::keyTableUses, which can therefore say yes to a key that keyAction
 * answers with an empty action.
 */
#include "KeyTable.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using qly::KeyAction;
using qly::KeyCommand;

// One row of the table. The name also becomes the suffix of the test's name, so GoogleTest needs
// it unique and made of letters and digits.
struct KeyCase {
    const char* name;
    short keyCode;
    short shift;
    bool selected;
    qly::KeyStates enabled;
    // Empty braces mean that nothing happens. Members left out keep their defaults, so a Delete
    // row also rejects a stray step.
    KeyAction action;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Each modifier is a bit of its own, so they combine with |: Shift and Ctrl give 3, all three give
// 7.
constexpr short kShift = 1;
constexpr short kCtrl = 2;
constexpr short kAlt = 4;
// Rows that expect a command under kNoneEnabled prove that it ignores these states: Ctrl+S still
// saves, while Ctrl+X yields nothing.
const qly::KeyStates kAllEnabled{true, true, true, true};
const qly::KeyStates kNoneEnabled{false, false, false, false};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, MapsTheKeyToItsCommand)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(qly::keyAction(c.keyCode, c.shift, c.selected, c.enabled), c.action);
}

// The arrow rows fix how modifiers combine: Shift raises the step from 15 to 150, but Ctrl with
// Shift brings it back to 15. Left and up are negative.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyTable,
    ::testing::Values(
        KeyCase{"DeleteRemovesTheSelection", 46, 0, true, kAllEnabled, {KeyCommand::Delete}},
        KeyCase{"BackspaceRemovesTheSelection", 8, kCtrl, true, kAllEnabled, {KeyCommand::Delete}},
        KeyCase{"DeleteWithoutSelectionDoesNothing", 46, 0, false, kAllEnabled, {}},
        KeyCase{"LeftSteps15", 37, 0, true, kAllEnabled, {KeyCommand::Move, -15, 0}},
        KeyCase{"ShiftRightSteps150", 39, kShift, true, kAllEnabled, {KeyCommand::Move, 150, 0}},
        KeyCase{"CtrlShiftRightSteps15", 39, kShift | kCtrl, true, kAllEnabled, {KeyCommand::Move, 15, 0}},
        KeyCase{"ShiftUpSteps150", 38, kShift, true, kAllEnabled, {KeyCommand::Move, 0, -150}},
        KeyCase{"CtrlUpMovesLikeTheOtherArrows", 38, kCtrl, true, kAllEnabled, {KeyCommand::Move, 0, -15}},
        KeyCase{"AltDownSteps15", 40, kAlt, true, kAllEnabled, {KeyCommand::Move, 0, 15}},
        KeyCase{"ArrowWithoutSelectionDoesNothing", 37, 0, false, kAllEnabled, {}},
        KeyCase{"ShiftCtrlAltEIsTheTestError", 69, kShift | kCtrl | kAlt, false, kAllEnabled, {KeyCommand::TestError}},
        KeyCase{"CtrlEIsNothing", 69, kCtrl, true, kAllEnabled, {}},
        KeyCase{"CtrlNWithoutSelection", 78, kCtrl, false, kNoneEnabled, {KeyCommand::NewWindow}},
        KeyCase{"CtrlO", 79, kCtrl, false, kNoneEnabled, {KeyCommand::OpenWindow}},
        KeyCase{"CtrlS", 83, kCtrl, true, kNoneEnabled, {KeyCommand::Save}},
        KeyCase{"CtrlP", 80, kCtrl, true, kNoneEnabled, {KeyCommand::Print}},
        KeyCase{"CtrlZ", 90, kCtrl, true, kNoneEnabled, {KeyCommand::Undo}},
        KeyCase{"CtrlR", 82, kCtrl, false, kNoneEnabled, {KeyCommand::Refresh}},
        KeyCase{"CtrlShiftSIsNoShortcut", 83, kCtrl | kShift, true, kAllEnabled, {}},
        KeyCase{"CtrlXFollowsCut", 88, kCtrl, true, kAllEnabled, {KeyCommand::Cut}},
        KeyCase{"CtrlXWithCutDisabledDoesNothing", 88, kCtrl, true, kNoneEnabled, {}},
        KeyCase{"CtrlCFollowsCopy", 67, kCtrl, true, kAllEnabled, {KeyCommand::Copy}},
        KeyCase{"CtrlCWithCopyDisabled", 67, kCtrl, true, kNoneEnabled, {}},
        KeyCase{"CtrlVFollowsPaste", 86, kCtrl, false, kAllEnabled, {KeyCommand::Paste}},
        KeyCase{"CtrlVWithPasteDisabled", 86, kCtrl, false, kNoneEnabled, {}},
        KeyCase{"CtrlDFollowsDuplicate", 68, kCtrl, true, kAllEnabled, {KeyCommand::Duplicate}},
        KeyCase{"CtrlDWithDuplicateDisabled", 68, kCtrl, true, kNoneEnabled, {}},
        KeyCase{"F1Closes", 112, 0, false, kNoneEnabled, {KeyCommand::Close}},
        KeyCase{"ShiftF1ClosesToo", 112, kShift, true, kNoneEnabled, {KeyCommand::Close}},
        KeyCase{"PlainLetterDoesNothing", 65, 0, true, kAllEnabled, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the table never acts on is left to the menu bar and the main window.
TEST(KeyTableUses, EveryKeyItMayActOnAndNoAccessKeyOrExit)
{
    EXPECT_TRUE(qly::keyTableUses(37, kAlt)) << "Alt+Left moves a selection";
    // No enabled states are passed, so the key stays claimed even when keyAction would return
    // nothing for it.
    EXPECT_TRUE(qly::keyTableUses(88, kCtrl)) << "Ctrl+X, enabled or not";
    EXPECT_TRUE(qly::keyTableUses(69, kShift | kCtrl | kAlt));
    EXPECT_TRUE(qly::keyTableUses(112, kAlt));
    EXPECT_FALSE(qly::keyTableUses(70, kAlt)) << "Alt+F";
    EXPECT_FALSE(qly::keyTableUses(69, kAlt)) << "Alt+E";
    EXPECT_FALSE(qly::keyTableUses(115, kCtrl)) << "Ctrl+F4";
    EXPECT_FALSE(qly::keyTableUses(0, 0));
}

} // namespace
