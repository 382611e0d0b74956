/*
 * Maps a key press to a KeyAction through a chain of tests: the selection keys, the test error,
 * the Ctrl shortcuts, then F1. The first test that yields a command wins, and KeyCommand::None
 * passes the key on to the next. No state is kept, so keyTableUses can run the same chain as a
 * query.
 */
#include "KeyTable.h"

namespace qly {

namespace {

constexpr short kShiftAlone = 1;
constexpr short kCtrlAlone = 2;
constexpr short kShiftCtrlAlt = 7;

KeyAction selectionKey(short KeyCode, float step)
{
    switch (KeyCode) {
    case 46: // Delete
    case 8:  // Backspace
        return {KeyCommand::Delete};
    case 37: return {KeyCommand::Move, -step, 0};
    case 39: return {KeyCommand::Move, step, 0};
    case 38: return {KeyCommand::Move, 0, -step};
    case 40: return {KeyCommand::Move, 0, step};
    }
    return {};
}

// A disabled shortcut yields None, exactly like a key that is not in the table.
KeyAction when(bool enabled, KeyCommand command)
{
    return enabled ? KeyAction{command} : KeyAction{};
}

// Letter codes equal the capital's ASCII value: 83 is S, so Ctrl+S saves.
KeyAction ctrlKey(short KeyCode, const KeyStates& enabled)
{
    switch (KeyCode) {
    case 78: return {KeyCommand::NewWindow};
    case 79: return {KeyCommand::OpenWindow};
    case 83: return {KeyCommand::Save};
    case 80: return {KeyCommand::Print};
    case 88: return when(enabled.cut, KeyCommand::Cut);
    case 67: return when(enabled.copy, KeyCommand::Copy);
    case 86: return when(enabled.paste, KeyCommand::Paste);
    case 68: return when(enabled.duplicate, KeyCommand::Duplicate);
    case 90: return {KeyCommand::Undo};
    case 82: return {KeyCommand::Refresh};
    }
    return {};
}

} // namespace

KeyAction keyAction(short KeyCode, short Shift, bool selected, const KeyStates& enabled)
{
    const float step = Shift == kShiftAlone ? 150.0f : 15.0f;
    if (selected) {
        if (const KeyAction action = selectionKey(KeyCode, step); action.command != KeyCommand::None)
            return action;
    }
    if (KeyCode == 69 && Shift == kShiftCtrlAlt)
        return {KeyCommand::TestError};
    if (Shift == kCtrlAlone) {
        if (const KeyAction action = ctrlKey(KeyCode, enabled); action.command != KeyCommand::None)
            return action;
    }
    if (KeyCode == 112)
        return {KeyCommand::Close};
    return {};
}

// A selection and enabled flags only add commands, so asking with all of them on covers every
// state: 88 (X) with Shift 2 gives Cut and true, with Shift 4 None and false.
bool keyTableUses(short KeyCode, short Shift)
{
    return keyAction(KeyCode, Shift, true, KeyStates{true, true, true, true}).command != KeyCommand::None;
}

} // namespace qly
