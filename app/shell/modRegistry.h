#pragma once

#include <QString>

namespace qly {

inline const QString kButtonMimeType = QStringLiteral("application/x-quillory-button");

// Registers button files with the desktop for this user: the MIME type of ".btn"
// ("Quillory Button File") with its icon, and a desktop entry that opens a button file with
// the program. Each file is written only when its content differs; the program becomes the
// default for button files only when the user has no default for them. Failures are
// silent: the association is a convenience and start-up goes on without it.
// Returns the number of files written.
int CreateAssociation();
int CreateAssociation(const QString& programFile, const QString& iconFile);

// The Exec line of the desktop entry: the program path quoted and escaped so that any
// folder name reaches the launcher unchanged, then the file placeholder.
QString desktopExecLine(const QString& programFile);

} // namespace qly
