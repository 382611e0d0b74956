#pragma once

#include "ButtonFile.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace qly {

class clsButton;
class Element;

// The folder of the last button file opened; every window's Open dialog starts there.
extern QString gstrLastFolder;

// The file-error dialog's row for a run-time error number: its message and message-box
// style; none for a number outside the table.
struct FileErrorBox {
    QString message;
    int style;
};
std::optional<FileErrorBox> fileErrorBox(int32_t number);

// Shows the box for the number and returns what to do: 0 try the failed step again, 2 stop
// (Cancel or OK), 3 stop (No, or a number without a box).
int FileErrorHandler(int32_t number);

// Why a picture name read from a button file is refused, or nothing when it may be loaded:
// a picture must be a bare file name of a regular file inside the images folder. A name of
// nothing at all there is not refused here; loading it fails as a missing file.
std::optional<QString> refusedPictureName(const QString& imagesFolder, const QString& name);

// The largest button file Open reads, far above any real button.
constexpr qint64 kMaxButtonFileBytes = 16 * 1024 * 1024;

// The items quoted one a line, each once however many elements named it, the first few only
// and then how many more.
QString quotedList(QStringList items);

// The folder beside a button file that holds its pictures, without a trailing "/".
QString imagesFolderOf(const QString& buttonPath);

// The save and open roads of one document.
class ButtonStorage {
public:
    explicit ButtonStorage(clsButton& button) : button_(button) {}

    bool SaveButton();
    bool SaveAsButton();
    void OpenButton(const QString& strString);

    // Sets the background as read from a file.
    static void takeColor(clsButton& button, uint32_t lngColor);
    // Puts the elements read from a file into the stacking list, front-most first.
    static void takeStackingOrder(clsButton& button, const QList<Element*>& frontToBack);

private:
    struct SavePlan;

    bool SaveFirst();
    // Writes the document to path; only once it is written does the document take path and
    // the window caption.
    bool SaveTheButton(const QString& path, const QString& caption);
    // The file content of the document as it is to be saved, the pictures already copied.
    ButtonFileContent contentToSave(SavePlan& plan);
    // The picture's name in the images folder, copied there when it does not lie there yet.
    QString pictureForSave(Element& picture, SavePlan& plan);
    // Once the file is written: the pictures show their copies, working copies moved in go,
    // and the user hears of missing pictures and of characters the file could not hold.
    void afterSave(const SavePlan& plan);
    // A save that failed takes back the copies it made.
    void removeCopies(SavePlan& plan);
    // The names of the document's pictures that lie in the images folder.
    QSet<QString> picturesInImages(const QString& images) const;
    // Returns the path chosen in the Open dialog; empty when the window was closed instead.
    QString chooseFileToOpen();
    void readOpenedFile();
    // Paints each element read once, back to front.
    void paintOpened();
    // Ends the open road before reading, with the message, so a later Save asks for a name.
    void refuseFile(const QString& message);
    void closeWindowUnasked();

    clsButton& button_;
};

} // namespace qly
