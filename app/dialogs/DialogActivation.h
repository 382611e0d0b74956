#pragma once

namespace qly {

// Tells the open element dialogs that one of the program's own modal windows (the error
// dialog, a child dialog) has closed; the dialog it closed over activates again. Colour and
// font dialogs and message boxes never call it.
void OwnWindowClosed();

} // namespace qly
