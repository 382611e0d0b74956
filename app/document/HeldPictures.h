#pragma once

#include <QString>

namespace qly {

// Whether the picture file at path is still named by an undo snapshot (member 0 of a
// document window's picture array) or by the clipboard's picture. Both share the file of
// the element they were taken from, so a save that moves that element's working copy into
// its button's images folder keeps the working copy while they hold it: Undo and Paste
// still find their picture, and the working folder goes at exit anyway.
bool pictureHeldForUndoOrPaste(const QString& path);

} // namespace qly
