#pragma once

#include "ElementDialogs.h"
#include "PictureDialog.h"

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace qly {

class DriveList;
class FileList;
class FolderList;

// What BrowseErrorHandler tells the failing step to do.
enum BrowseResult : int { kBrowseRetry = 0, kBrowseSkip = 1, kBrowseGiveUp = 2 };

// The "File Error" box for a file error number: its text and buttons plus icon. None for
// error 52, which is retried without a word.
struct BrowseErrorBox {
    QString text;
    int style;
};
std::optional<BrowseErrorBox> browseErrorBox(int32_t number);
// The handler's result for the box's answer: Retry retries, OK skips, Cancel gives up.
BrowseResult browseResultOf(int answer);

// "Select An Image": browses folders for a metafile, JPEG or bitmap, previews the file last
// clicked and commits it into the new picture element objImage on OK. The last folder
// confirmed with OK is kept for the rest of the run.
class frmImageLoad : public PictureDialog {
    Q_OBJECT

public:
    // Times error 52 ("bad file name") is retried silently in one step; after that it is
    // reported like any unknown error.
    static constexpr int kBadNameRetries = 3;
    inline static const QString kPattern = QStringLiteral("*.wmf;*.jpg;*.bmp");

    // Loads the dialog: the lists in the last folder, else the current folder.
    frmImageLoad();

    // The caller's steps: the element, the window, the aspect box, then show.
    static void ShowFor(const ElementDialogRequest& request);

    QString SelectedImagePath;
    // The folder and drive at the last OK, for the whole run.
    inline static QString LastFolder;
    inline static QString LastDrive;

    QGroupBox* fraDirectory = nullptr;
    DriveList* drvPreview = nullptr;
    FolderList* dirPreview = nullptr;
    FileList* filPreview = nullptr;
    QGroupBox* fraPreview = nullptr;
    Element* lumPreviewImage = nullptr;
    QCheckBox* chkAspect = nullptr;
    // 0 "&OK", 1 "&Cancel".
    std::array<QPushButton*, 2> cmdChoice{};

    // Shows the "File Error" box for number and returns what the failing step is to do;
    // badNameRetries is how often the step has already been retried after error 52.
    BrowseResult BrowseErrorHandler(int32_t number, int badNameRetries = 0);

    void drvPreview_Change();
    void dirPreview_Change();
    void filPreview_Click();
    void chkAspect_Click();
    void cmdChoice_Click(int index);

private:
    void buildControls();
    void Form_Load();
    // A list's step under the hourglass: on a file error BrowseErrorHandler decides, and the
    // step runs again while it says retry; giving up is the dialog's Cancel. Any other
    // failure is reported under procedure.
    BrowseResult browseStep(const QString& procedure, const std::function<void()>& step);
    // A folder the user opened in the folder list.
    void dirPreview_Navigate(const QString& folder);
    // Skipping a failed drive change: back to the program folder and its drive.
    void fallBackToProgramFolder();
};

} // namespace qly
