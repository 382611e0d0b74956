#pragma once

#include <cstdint>

namespace qly {

class frmButton;

// Document windows created since start (numbers untitled documents; never lowered) and
// document windows open now.
extern int16_t gintButtonCount;
extern int16_t gintOpenButtons;

// Creates a document window in the main window, shows it maximised and returns it; null
// (reported under "NewButton") when it cannot be made.
frmButton* NewButton();

// Sets the toolbars from the number of open document windows.
void CheckOpenForms();

// Offers Paste, for a window opened while the clipboard holds an element.
void EnablePaste();

} // namespace qly
