#pragma once

#include <QIcon>
#include <QString>

namespace qly {

// The picture of a toolbar key: the icon theme's picture of the standard freedesktop name
// for the key's action, or one the program paints itself where no standard name fits or the
// theme lacks it (the shapes, font size steps, duplicating, centring on the face, the aspect lock,
// see-through colour).
// Null only for a key the program does not know.
QIcon ToolbarIcon(const QString& key);

// Makes the theme pictures available when the desktop names no icon theme (an unattended or
// bare session): the freedesktop theme the setup installs.
void UseIconTheme();

} // namespace qly
