#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace qly {

class FileSystemObject;

// Copies pictures into a button's images folder for one save of that button file, so that a
// save that dies part-way (the program killed, the machine stopped) never leaves a partly
// written picture under a picture's name, and leaves nothing that the next save of the same
// file cannot clear away.
//
// A copy is written under a hidden temporary name and takes its picture name only once it is
// whole and on disk. Each name is listed, before it is made, in a record beside the button file
// (".face.btn.pics" for face.btn) that the save holds locked and removes once the button file is
// written or its copies are taken back. A record still there when the same file is saved again
// was left by a save that died; that save's files are removed then, except what any button
// file in the folder names. Only files listed in the record are ever removed: the images folder
// is shared by every button saved in its folder, so what this button does not name may well be
// another button's picture.
class PictureCopier {
public:
    // Opens and locks the record of the button file at its real path (links followed); waits
    // while another program saves the same file.
    PictureCopier(const QString& realButtonPath, QString imagesFolder);
    ~PictureCopier();
    PictureCopier(const PictureCopier&) = delete;
    PictureCopier& operator=(const PictureCopier&) = delete;

    // Removes the files an earlier save of this button file made and listed before it died,
    // keeping every file that is now another's (a listed copy is removed only while it is the
    // very file the dead save made), that the document being saved names (namedByDocument),
    // that a button file in the folder names, or that Undo or the clipboard hold.
    void removeLeftovers(const QSet<QString>& namedByDocument);
    // Copies source into the images folder under the first free name made from fileName, and
    // returns that name.
    QString copy(const FileSystemObject& fso, const QString& source, const QString& fileName);
    // The save is over: its copies are named by the written button file, or were taken back.
    void finish();

private:
    struct Entry;
    QList<Entry> readEntries() const;
    void append(const QByteArray& line);
    QString unusedTemporaryName() const;
    bool removable(const Entry& entry, const QSet<QString>& named) const;

    QString images_;
    QString folder_;
    QString buttonName_;
    QString recordPath_;
    int fd_ = -1;
    // False where the folder's file system takes no locks: a live save of the same file by
    // another program cannot be told from a dead one, so nothing is removed.
    bool locked_ = false;
};

// The names every button file in folder holds (each line of each file that starts as a button
// file does), or nothing when a file there cannot be read. An unfinished write of the file
// buttonName is no button file: a save of that file that died left it, and it names the very
// copies that save left behind.
std::optional<QSet<QString>> namesInButtonFiles(const QString& folder, const QString& buttonName);

} // namespace qly
