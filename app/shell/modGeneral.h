#pragma once

#include <QString>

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

// A window's caption as the text of a menu item that shows it: every "&" doubled, so a file
// named "Rock & Roll.btn" is listed as named and no letter of it becomes the item's key.
QString MenuItemText(const QString& strCaption);

} // namespace qly
