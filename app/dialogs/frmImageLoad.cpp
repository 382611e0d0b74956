/*
 * Lets the user browse drive, folder and file lists, previews the clicked picture and hands it to
 * CommitPicture on OK. Control runs down the lists: a drive change moves the folder list, whose
 * Change signal moves the file list, and a click there loads the preview. The event handlers do
 * this inside browseStep, which asks BrowseErrorHandler after an error whether to retry, skip or
 * give up. The controls must exist before Form_Load fills them from LastFolder and LastDrive, two
 * statics that outlive the dialog and are set on OK.
 */
#include "frmImageLoad.h"

#include "FolderBrowser.h"
#include "MessageBox.h"
#include "ProgramPaths.h"
#include "TwipLayout.h"
#include "WaitCursor.h"
#include "frmMain.h"

#include "runtime/RuntimeError.h"
#include "toolkit/Screen.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

namespace qly {

namespace {

const QString kName = QStringLiteral("frmImageLoad");
const QString kFileErrorTitle = QStringLiteral("File Error");
const QString kUnrecoverable = QStringLiteral(
    "An unrecoverable error occurred, please contact program vendor, you will not be able to import any images");

// Whether path names a folder; a folder that cannot be examined raises its file error.
bool folderExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    std::error_code error;
    const bool exists = std::filesystem::is_directory(std::filesystem::path(path.toStdString()), error);
    // ENOENT and ENOTDIR only mean that no such folder is there, which is the answer false. Other
    // errors, such as EACCES, are raised so that Form_Load can show them.
    if (error && error.value() != ENOENT && error.value() != ENOTDIR)
        raiseFileError(error.value(), path);
    return exists;
}

} // namespace

std::optional<BrowseErrorBox> browseErrorBox(int32_t number)
{
    const int retry = vbRetryCancel | vbExclamation;
    switch (number) {
    case vb::kBadFileNameOrNumber: return std::nullopt;
    case vb::kFileNotFound: return BrowseErrorBox{QStringLiteral("File not found, please select another file."), retry};
    case vb::kDeviceIoError:
        return BrowseErrorBox{QStringLiteral("There was an error with the device, please check connections"), retry};
    case vb::kDeviceUnavailable:
        return BrowseErrorBox{QStringLiteral("The device is unavailable"), vbOKOnly | vbExclamation};
    case vb::kPermissionDenied:
        return BrowseErrorBox{QStringLiteral("Permission denied, please contact your administrator."), retry};
    case vb::kDiskNotReady:
        return BrowseErrorBox{QStringLiteral("The disk drive is not ready, please try again"), retry};
    case vb::kPathFileAccessError:
        return BrowseErrorBox{QStringLiteral("There is a path or file access error, please check on the path and "
                                             "file attributes and try again"),
                              retry};
    case vb::kPathNotFound:
        return BrowseErrorBox{QStringLiteral("Path not found.  Recheck the path and try again"), retry};
    default:
        return BrowseErrorBox{
            QStringLiteral("An unrecognized error occured, if this error happens again, contact the vendor."),
            vbOKOnly | vbCritical};
    }
}

BrowseResult browseResultOf(int answer)
{
    switch (answer) {
    case vbRetry: return kBrowseRetry;
    case vbCancel: return kBrowseGiveUp;
    default: return kBrowseSkip;
    }
}

frmImageLoad::frmImageLoad() : PictureDialog(kName, QStringLiteral("Select An Image"), 8535, 5415)
{
    // The signals are already connected when Form_Load runs, which is why that method blocks those
    // of the folder list.
    buildControls();
    Form_Load();
    // The arrow keys pick a picture, not another drive.
    filPreview->setFocus();
}

void frmImageLoad::buildControls()
{
    fraDirectory = new QGroupBox(QStringLiteral("Select an Image"), this);
    placeInTwips(fraDirectory, 120, 120, 3600, 4695);
    drvPreview = new DriveList(fraDirectory);
    placeInTwips(drvPreview, 120, 300, 3360, 315);
    dirPreview = new FolderList(fraDirectory, QDir::currentPath());
    placeInTwips(dirPreview, 120, 720, 3360, 1815);
    filPreview = new FileList(fraDirectory);
    placeInTwips(filPreview, 120, 2640, 3360, 1935);

    fraPreview = new QGroupBox(QStringLiteral("Preview"), this);
    placeInTwips(fraPreview, 3840, 120, 4575, 4695);
    lumPreviewImage = MakePreview(kPicture, fraPreview, 120, 240, 4335, 4335);
    RelayErrorsOf(lumPreviewImage);

    chkAspect = new QCheckBox(QStringLiteral("Lock Aspect Ratio"), this);
    chkAspect->setChecked(true);
    placeInTwips(chkAspect, 120, 4920, 2415, 315);
    cmdChoice[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdChoice[0]->setDefault(true);
    cmdChoice[0]->setEnabled(false);
    placeInTwips(cmdChoice[0], 5760, 4920, 1215, 375);
    cmdChoice[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    placeInTwips(cmdChoice[1], 7080, 4920, 1215, 375);

    connect(drvPreview, &DriveList::Change, this, &frmImageLoad::drvPreview_Change);
    connect(dirPreview, &FolderList::Change, this, &frmImageLoad::dirPreview_Change);
    connect(dirPreview, &FolderList::navigate, this, &frmImageLoad::dirPreview_Navigate);
    connect(filPreview, &FileList::Click, this, &frmImageLoad::filPreview_Click);
    // click() does nothing on a disabled button, so Enter has no effect until filPreview_Click has
    // enabled OK.
    connect(filPreview, &FileList::Enter, cmdChoice[0], &QPushButton::click);
    connect(chkAspect, &QCheckBox::toggled, this, &frmImageLoad::chkAspect_Click);
    for (int index = 0; index < 2; ++index)
        connect(cmdChoice[index], &QPushButton::clicked, this, [this, index] { cmdChoice_Click(index); });
}

void frmImageLoad::ShowFor(const ElementDialogRequest& request)
{
    frmImageLoad dialog;
    dialog.objImage = request.element;
    dialog.frmParentForm = request.parentForm;
    // toggled fires only on a change from the default true: a request with false reaches
    // chkAspect_Click and passes false to the main window, one with true emits nothing.
    dialog.chkAspect->setChecked(request.lockAspectRatio);
    dialog.exec();
}

// The lists are filled while the dialog is being loaded, so a folder change here raises
// none of the lists' own events; each step that fails is reported and the next one runs,
// unless the user gives up on importing.
void frmImageLoad::Form_Load()
{
    guarded(QStringLiteral("Form_Load"), [&](int32_t& line) {
        toolkit::MousePointerGuard hourglass;
        const QSignalBlocker quietFolders(dirPreview);
        // Runs one action and tells whether loading goes on. Unlike browseStep it does not repeat
        // the action: retry and skip both return true and lead to the next one, and only giving up
        // returns false.
        auto step = [&](const std::function<void()>& body) {
            try {
                body();
                return true;
            } catch (const vb::Error& error) {
                if (BrowseErrorHandler(error.number()) != kBrowseGiveUp)
                    return true;
                MsgBox(kUnrecoverable, vbOKOnly, kAppTitle, this);
                return false;
            }
        };
        line = 3;
        lumPreviewImage->let(QStringLiteral("DrawToControlSize"), true);
        line = 4;
        // Stays false when the check fails and the user moves on, so a remembered folder that
        // cannot be examined is dropped as if it were gone.
        bool exists = false;
        if (!step([&] { exists = folderExists(LastFolder); }))
            return;
        if (!exists) {
            LastDrive.clear();
            LastFolder.clear();
        }
        line = 5;
        if (!LastDrive.isEmpty()) {
            drvPreview->setDrive(LastDrive);
            if (!step([&] { dirPreview->setPath(LastFolder); }))
                return;
        } else {
            line = 6;
            drvPreview->setDrive(DriveOf(dirPreview->Path()));
            const QString start = dirPreview->Path().isEmpty() ? ProgramPaths::programFolder() : dirPreview->Path();
            if (!step([&] { dirPreview->setPath(start); }))
                return;
        }
        // The folder list's signals are blocked here, so dirPreview_Change cannot pass the folder
        // on. The file list is set by hand, once the folder is final.
        if (!step([&] { filPreview->setPath(dirPreview->Path()); }))
            return;
        line = 7;
        step([&] { filPreview->setPattern(kPattern); });
    });
}

BrowseResult frmImageLoad::BrowseErrorHandler(int32_t number, int badNameRetries)
{
    // browseStep supplies the count: failures that arrive with 0, 1 and 2 return retry without a
    // box, and the fourth arrives with 3 and gets the unrecognized-error box, whose OK means skip.
    if (number == vb::kBadFileNameOrNumber && badNameRetries < kBadNameRetries) {
        // Form_Load chooses its start by LastDrive alone, so emptying it makes the next dialog
        // open in the current folder unless an OK sets it again.
        LastDrive.clear();
        return kBrowseRetry;
    }
    // 52 beyond its retries is reported like any error the table does not know.
    const BrowseErrorBox box = browseErrorBox(number).value_or(*browseErrorBox(0));
    return browseResultOf(MsgBox(box.text, box.style, kFileErrorTitle, this));
}

BrowseResult frmImageLoad::browseStep(const QString& procedure, const std::function<void()>& step)
{
    // kBrowseRetry doubles as the value of a finished step, because the loop never ends on a
    // retry. Callers therefore test only for skip and give up.
    BrowseResult result = kBrowseRetry;
    guarded(procedure, [&](int32_t&) {
        const WaitCursor hourglass(this);
        for (int badNameRetries = 0;;) {
            try {
                step();
                return;
            } catch (const vb::Error& error) {
                result = BrowseErrorHandler(error.number(), badNameRetries);
                if (result != kBrowseRetry)
                    return;
                // Only error 52 uses up the silent retries; other errors repeat as long as the
                // user answers Retry.
                if (error.number() == vb::kBadFileNameOrNumber)
                    ++badNameRetries;
            }
        }
    });
    // Closing waits until the lambda has returned, so the scope of the wait cursor has ended by
    // then.
    if (result == kBrowseGiveUp)
        reject();
    return result;
}

void frmImageLoad::drvPreview_Change()
{
    // Skip would leave the drive box on a drive whose folder could not be opened, so the lists
    // return to a known place. After giving up the dialog is already rejected and nothing more
    // moves.
    if (browseStep(QStringLiteral("drvPreview_Change"), [&] { dirPreview->setPath(drvPreview->Drive()); }) ==
        kBrowseSkip)
        fallBackToProgramFolder();
}

void frmImageLoad::fallBackToProgramFolder()
{
    const QString folder = ProgramPaths::programFolder();
    try {
        dirPreview->setPath(folder);
    } catch (const vb::Error&) {
        // The lists stay where they were; the next choice of the user tries again.
    }
    // Outside the try, so the box leaves the failed drive even when the folder list could not
    // follow.
    drvPreview->setDrive(DriveOf(folder));
}

void frmImageLoad::dirPreview_Change()
{
    browseStep(QStringLiteral("dirPreview_Change"), [&] { filPreview->setPath(dirPreview->Path()); });
}

void frmImageLoad::dirPreview_Navigate(const QString& folder)
{
    browseStep(QStringLiteral("dirPreview_Change"), [&] { dirPreview->setPath(folder); });
}

// A file that holds no picture the program takes (unreadable, or a metafile that would take
// more drawing than a picture may) is refused by name.
void frmImageLoad::filPreview_Click()
{
    const QString fileName = filPreview->FileName();
    SelectedImagePath = JoinFolderAndFile(dirPreview->Path(), fileName);
    std::optional<QString> refused;
    const BrowseResult result = browseStep(QStringLiteral("filPreview_Click"), [&] {
        try {
            lumPreviewImage->let(QStringLiteral("FileName"), SelectedImagePath);
        } catch (const vb::Error& error) {
            // Only an invalid picture is handled here, and returning normally ends the step
            // without a retry. The message waits until browseStep is over and the wait cursor
            // gone. Other errors go on to browseStep's own handler.
            if (error.number() != vb::kInvalidPicture)
                throw;
            refused = error.description();
            return;
        }
        RefreshPreview(*lumPreviewImage);
    });
    lumPreviewImage->ErrClear();
    if (refused)
        MsgBox(QStringLiteral("\"%1\" cannot be shown (%2). Please select another file.").arg(fileName, *refused),
               vbOKOnly | vbExclamation, kFileErrorTitle, this);
    // After giving up the dialog is already rejected, so the button is left alone. Otherwise it
    // follows only whether a file name is selected.
    if (result != kBrowseGiveUp)
        cmdChoice[0]->setEnabled(!fileName.isEmpty());
}

void frmImageLoad::chkAspect_Click()
{
    guarded(QStringLiteral("chkAspect_Click"), [&](int32_t&) {
        bool pressed = chkAspect->isChecked();
        if (frmMain* main = frmMain::instance())
            main->SetAspectRatio(pressed);
    });
}

void frmImageLoad::cmdChoice_Click(int index)
{
    if (index == 1)
        return reject();
    // CommitPicture runs this before the commit itself, so the folder is remembered even if the
    // commit then fails. Cancel leaves the remembered place as it was.
    CommitPicture(QStringLiteral("cmdChoice_Click"), lumPreviewImage, [&] {
        LastFolder = dirPreview->Path();
        LastDrive = drvPreview->Drive();
    });
}

} // namespace qly
