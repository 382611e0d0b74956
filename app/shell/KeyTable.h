#pragma once

namespace qly {

// What one key press does on a document window.
enum class KeyCommand {
    None,
    Delete,
    Move,
    TestError,
    NewWindow,
    OpenWindow,
    Save,
    Print,
    Cut,
    Copy,
    Paste,
    Duplicate,
    Undo,
    Refresh,
    Close,
};

struct KeyAction {
    KeyCommand command = KeyCommand::None;
    // The selection's move in twips, for KeyCommand::Move.
    float dx = 0;
    float dy = 0;
    bool operator==(const KeyAction&) const = default;
};

// The enabled states the Ctrl shortcuts follow: the toolbar keys "Cut", "Copy", "Paste"
// and the Edit menu's Duplicate item.
struct KeyStates {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool duplicate = true;
};

// The window's key table. KeyCode is the virtual-key code, Shift the sum of 1 Shift, 2 Ctrl,
// 4 Alt. The arrows and Delete act only on a selection and whatever Shift holds (Shift alone
// steps 150 twips, anything else 15, Ctrl+Up included); Shift+Ctrl+Alt+E is the test
// error; the Ctrl shortcuts need Ctrl alone and follow their enabled state; F1 closes.
KeyAction keyAction(short KeyCode, short Shift, bool selected, const KeyStates& enabled);

// Whether the table acts on that key with some selection and some enabled states. A key it
// never acts on (Alt with a letter, Ctrl+F4) belongs to the menu bar and the main window.
bool keyTableUses(short KeyCode, short Shift);

} // namespace qly
