/*
 * Compares canonical paths, so different spellings of a path or links to the same file still
 * match. The holders are gathered afresh on each call from the clipboard and the open document
 * windows, and the first match ends the search.
 */
#include "HeldPictures.h"

#include "frmButton.h"
#include "frmClipBoard.h"

#include <QApplication>
#include <QFileInfo>

namespace qly {

namespace {

QString canonicalPictureOf(const Element* picture)
{
    if (!picture)
        return {};
    try {
        // Gives an empty path when the file does not exist.
        return QFileInfo(picture->get(QStringLiteral("FilePath")).toString() +
                         picture->get(QStringLiteral("FileName")).toString())
            .canonicalFilePath();
    } catch (...) {
        return {};
    }
}

QList<const Element*> holders()
{
    QList<const Element*> found;
    if (frmClipBoard* clipboard = frmClipBoard::instance()) {
        try {
            found.append(&clipboard->member(kPicture));
        } catch (...) {
            // No picture control, so nothing held on the clipboard.
        }
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<frmButton*> windows = top->findChildren<frmButton*>();
        // findChildren leaves out the widget it is called on, so a top-level document window is
        // added here.
        if (auto* window = qobject_cast<frmButton*>(top))
            windows.append(window);
        for (frmButton* window : windows)
            found.append(window->lumImage(0));
    }
    return found;
}

} // namespace

bool pictureHeldForUndoOrPaste(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    // Holders without a usable picture also yield an empty path, so a missing file would otherwise
    // match them.
    if (file.isEmpty())
        return false;
    for (const Element* holder : holders()) {
        if (canonicalPictureOf(holder) == file)
            return true;
    }
    return false;
}

} // namespace qly
