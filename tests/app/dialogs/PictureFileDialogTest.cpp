// "Select An Image": browsing, the preview, what OK and Cancel leave behind, and the
// "File Error" handling of the lists.

#include "PictureDialogFixture.h"

#include "FolderBrowser.h"
#include "MessageBox.h"
#include "ProgramPaths.h"
#include "frmImageLoad.h"
#include "clsButton.h"
#include "frmMain.h"
#include "modGeneral.h"

#include "runtime/RuntimeError.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace dialogtest {
namespace {

using qly::Element;
using qly::frmImageLoad;

// Gives the row texts from top to bottom, so comparing the result with a literal list checks the
// order of the entries as well as which ones are there.
QStringList texts(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// Clicks an entry as a mouse does, so selection and the list's own handlers run. The ASSERT
// returns from this helper alone: if the entry is missing or doubled, the failure is recorded, no
// click is sent and the calling test goes on.
void clickEntry(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates, so the click has to go there and not to the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

// A listing that fails with the queued numbers first, then reads the disk.
class FailingListing : public qly::FolderListing {
public:
    // Error numbers still to be raised, first one first. A call to list uses up one number, so a
    // retry meets the next number or, once the queue is empty, the real folder.
    QList<int32_t> failures;
    int calls = 0;
    qly::FolderEntries list(const QString& path) override
    {
        // Counted before the raise, so failed attempts are part of the total that the retry tests
        // compare.
        ++calls;
        if (!failures.isEmpty())
            vb::raise(failures.takeFirst());
        return qly::DiskFolderListing().list(path);
    }
};

// Adds a temporary folder with four pictures and an empty subfolder, and keeps two kinds of
// process-wide state from passing between tests: the dialog's remembered folder and drive, and the
// installed folder listing.
class PictureFileDialogTest : public PictureDialogTest<frmImageLoad> {
protected:
    void SetUp() override
    {
        PictureDialogTest::SetUp();
        // These statics outlive the dialog. Left over from an earlier test, they would decide
        // where the next dialog starts.
        frmImageLoad::LastFolder.clear();
        frmImageLoad::LastDrive.clear();
        QDir(dir.path()).mkdir("sub");
        QImage bitmap(40, 20, QImage::Format_RGB32);
        bitmap.fill(Qt::blue);
        ASSERT_TRUE(bitmap.save(dir.filePath("b.bmp"), "BMP"));
        // The upper-case extension has to be listed just like a lower-case one, while c.png below
        // is a picture the dialog's pattern leaves out.
        ASSERT_TRUE(bitmap.save(dir.filePath("a.JPG"), "JPG"));
        ASSERT_TRUE(bitmap.save(dir.filePath("c.png"), "PNG"));
        // A metafile whose rectangle fills its whole 100 by 100 window. The brush colour is stored
        // as blue, green, red from the high byte down, so 0x000000FF is pure red, the colour the
        // preview test looks for.
        const QByteArray wmf = wmftest::WmfBuilder()
                                   .windowExt(100, 100)
                                   .brush(0x000000FF)
                                   .select(0)
                                   .rectangle(0, 0, 100, 100)
                                   .bytes(std::array{0, 0, 100, 100}, 96);
        ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("d.wmf"), wmf));
    }

    // The base class runs first, so the dialog and window are gone before the disk listing is put
    // back. Without that step, a listing with errors still queued would raise them in a later
    // test.
    void TearDown() override
    {
        PictureDialogTest::TearDown();
        qly::setFolderListing(std::make_unique<qly::DiskFolderListing>());
        frmImageLoad::LastFolder.clear();
        frmImageLoad::LastDrive.clear();
    }

    // Has to come before open(), because the dialog picks its starting folder as it loads. The
    // drive is derived from the folder so that the two remembered values agree.
    void startIn(const QString& folder)
    {
        frmImageLoad::LastFolder = folder;
        frmImageLoad::LastDrive = qly::DriveOf(folder);
    }

    // Installs a listing that raises the numbers one call at a time: {70} fails once and then
    // reads the disk. Its call count starts at zero here, so listings made earlier by open() don't
    // count. Ownership goes to setFolderListing, so the returned pointer is of use just while this
    // listing is installed.
    FailingListing* failWith(QList<int32_t> numbers)
    {
        auto listing = std::make_unique<FailingListing>();
        listing->failures = std::move(numbers);
        FailingListing* raw = listing.get();
        qly::setFolderListing(std::move(listing));
        return raw;
    }

};

TEST_F(PictureFileDialogTest, ListsPicturesWithoutRegardToCaseAndEnablesOkOnceAFileIsClicked)
{
    startIn(dir.path());
    open();

    EXPECT_EQ(dialog->windowTitle(), "Select An Image");
    EXPECT_EQ(dialog->dirPreview->Path(), QDir::cleanPath(dir.path()));
    // c.png exists in the folder but does not match the pattern, so three of the four pictures are
    // listed.
    EXPECT_EQ(texts(dialog->filPreview), QStringList({"a.JPG", "b.bmp", "d.wmf"}));
    EXPECT_TRUE(texts(dialog->dirPreview).contains("sub"));
    EXPECT_FALSE(dialog->cmdChoice[0]->isEnabled());

    clickEntry(dialog->filPreview, "b.bmp");
    EXPECT_EQ(dialog->SelectedImagePath, dir.filePath("b.bmp"));
    // The tests here expect image type 1 for a bitmap and 2 for a metafile.
    EXPECT_EQ(dialog->lumPreviewImage->get("ImageType").toInt(), 1);
    EXPECT_TRUE(dialog->cmdChoice[0]->isEnabled());

    // Opening a folder lists it and leaves OK as it was.
    QListWidget* folders = dialog->dirPreview;
    Q_EMIT folders->itemActivated(folders->findItems("sub", Qt::MatchExactly).first());
    EXPECT_EQ(dialog->dirPreview->Path(), dir.filePath("sub"));
    EXPECT_TRUE(texts(dialog->filPreview).isEmpty());
    EXPECT_TRUE(dialog->cmdChoice[0]->isEnabled());
}

// ---- the keyboard ----

TEST_F(PictureFileDialogTest, ChoosingAFileWithTheKeysPreviewsItAndEnterCommitsIt)
{
    startIn(dir.path());
    open();
    QListWidget* files = dialog->filPreview;
    files->setFocus();
    QTest::keyClick(files, Qt::Key_Down);
    ASSERT_FALSE(dialog->filPreview->FileName().isEmpty());
    // Steps down until b.bmp is current. The row check ends the loop at the last entry, so a
    // missing file fails the assertion below instead of looping forever.
    while (dialog->filPreview->FileName() != "b.bmp" && files->currentRow() + 1 < files->count())
        QTest::keyClick(files, Qt::Key_Down);
    ASSERT_EQ(dialog->filPreview->FileName(), "b.bmp");
    EXPECT_EQ(dialog->SelectedImagePath, dir.filePath("b.bmp"));
    EXPECT_EQ(dialog->lumPreviewImage->get("ImageType").toInt(), 1);
    EXPECT_TRUE(dialog->cmdChoice[0]->isEnabled());
    // Moving through the list previews the file but copies nothing to the element; that waits for
    // Enter.
    EXPECT_TRUE(parent.copies.isEmpty());

    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(parent.copies.size(), 1);
    ASSERT_TRUE(image);
    // The element shows a working copy under another name, so just the first letter is compared.
    // It is enough, as b.bmp is the one listed file that starts with b.
    EXPECT_TRUE(image->get("FileName").toString().startsWith("b")) << "the file chosen with the keys";
    // pictures() is the array's upper bound. The new element was loaded one past the old bound, so
    // equality means it is still there as the last member.
    EXPECT_EQ(pictures(), image->Index());
}

// Ctrl with a click or with Space would take the choice away from a file list that always
// holds one; the chosen file stays chosen and no file error comes up.
TEST_F(PictureFileDialogTest, CtrlOnTheChosenFileKeepsItChosen)
{
    startIn(dir.path());
    open();
    QListWidget* files = dialog->filPreview;
    clickEntry(files, "b.bmp");
    // Drops anything recorded so far, so that a box found below must come from the Ctrl click or
    // Ctrl+Space.
    ui.prompts.clear();

    const QListWidgetItem* chosen = files->findItems("b.bmp", Qt::MatchExactly).first();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier, files->visualItemRect(chosen).center());
    files->setFocus();
    QTest::keyClick(files, Qt::Key_Space, Qt::ControlModifier);

    EXPECT_TRUE(ui.prompts.isEmpty()) << ui.prompts.value(0).text.toStdString();
    EXPECT_EQ(dialog->filPreview->FileName(), "b.bmp");
    EXPECT_EQ(dialog->SelectedImagePath, dir.filePath("b.bmp"));
    EXPECT_EQ(dialog->lumPreviewImage->get("ImageType").toInt(), 1);
    EXPECT_TRUE(dialog->cmdChoice[0]->isEnabled());
}

TEST_F(PictureFileDialogTest, EnterOnAFolderOpensItWithoutCommitting)
{
    startIn(dir.path());
    open();
    // A file is chosen first so that OK is enabled. An Enter wrongly taken as OK would then close
    // the dialog and record a copy, which the checks below would catch.
    clickEntry(dialog->filPreview, "b.bmp");
    ASSERT_TRUE(dialog->cmdChoice[0]->isEnabled());
    QListWidget* folders = dialog->dirPreview;
    folders->setFocus();
    folders->setCurrentItem(folders->findItems("sub", Qt::MatchExactly).first());
    QTest::keyClick(folders, Qt::Key_Return);

    EXPECT_EQ(dialog->dirPreview->Path(), dir.filePath("sub"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(parent.copies.isEmpty());
}

// ---- where the folder list stands ----

TEST_F(PictureFileDialogTest, TheFolderListShowsThePathDownToTheOpenFolderThenItsFolders)
{
    QDir(dir.filePath("sub")).mkdir("deeper");
    // This local hides the fixture's open(), which is why the call below needs this->.
    const QString open = QDir::cleanPath(dir.filePath("sub"));
    startIn(open);
    this->open();

    // For an open folder /tmp/x/sub the rows are "/", "tmp", "x", "sub" and "deeper". Skipping
    // empty parts drops the blank piece before the leading slash. The open folder is then the last
    // row but one, and its parent the row before that.
    QStringList expected{"/"};
    expected += open.split('/', Qt::SkipEmptyParts);
    expected += "deeper";
    QListWidget* folders = dialog->dirPreview;
    EXPECT_EQ(texts(folders), expected);
    ASSERT_NE(folders->currentItem(), nullptr);
    EXPECT_EQ(dialog->dirPreview->folderOf(folders->currentItem()), open) << "the open folder is marked";
    EXPECT_TRUE(folders->currentItem()->isSelected());
    EXPECT_EQ(folders->currentRow(), expected.size() - 2);
    // Checks the rows from the root to the open folder. With /tmp/x/sub, row 2 takes two names
    // after the root and gives /tmp/x. The root is handled apart, since joining no names to "/" is
    // a case of its own.
    for (int row = 0; row + 1 < expected.size(); ++row) {
        const QString ancestor = row == 0 ? "/" : "/" + QStringList(expected.mid(1, row)).join('/');
        EXPECT_EQ(dialog->dirPreview->folderOf(folders->item(row)), ancestor);
    }
    EXPECT_EQ(dialog->dirPreview->folderOf(folders->item(expected.size() - 1)), open + "/deeper");

    // Any ancestor opens with a click where the user sees it.
    QListWidgetItem* parentFolder = folders->item(expected.size() - 3);
    // Counting three back from the end passes over "deeper" and "sub" and lands on the folder that
    // holds the pictures.
    Q_EMIT folders->itemActivated(parentFolder);
    EXPECT_EQ(dialog->dirPreview->Path(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(texts(dialog->filPreview), QStringList({"a.JPG", "b.bmp", "d.wmf"}));
}

// Deep down, the open folder's own folders are in view below it, not scrolled out of sight.
TEST_F(PictureFileDialogTest, TheOpenFoldersOwnFoldersAreInView)
{
    const QString open = QDir::cleanPath(dir.filePath("sub/one/two/three/four"));
    ASSERT_TRUE(QDir().mkpath(open + "/five"));
    ASSERT_TRUE(QDir().mkpath(open + "/six"));
    startIn(open);
    this->open();

    QListWidget* folders = dialog->dirPreview;
    const auto inView = [folders](const QListWidgetItem* item) {
        // The rectangle is relative to the viewport, so a negative top or a bottom past the
        // viewport's edge means the row is scrolled out or cut off; a partly visible row does not
        // count.
        const QRect row = folders->visualItemRect(item);
        return row.top() >= 0 && row.bottom() <= folders->viewport()->rect().bottom();
    };
    EXPECT_TRUE(inView(folders->currentItem())) << "the open folder";
    EXPECT_TRUE(inView(folders->findItems("five", Qt::MatchExactly).first()));
}

TEST_F(PictureFileDialogTest, AtTheRootTheFolderListStartsWithTheRootMarked)
{
    startIn("/");
    open();
    QListWidget* folders = dialog->dirPreview;
    // item(0) is null for an empty list, so the test must stop here before reading its text.
    ASSERT_GT(folders->count(), 0);
    EXPECT_EQ(folders->item(0)->text(), "/");
    EXPECT_EQ(folders->currentRow(), 0);
    EXPECT_FALSE(texts(folders).contains("..")) << "the ancestors stand for the way up";
}

TEST_F(PictureFileDialogTest, AMetafilePreviewsThroughTheProgramsOwnPlayer)
{
    startIn(dir.path());
    open();
    clickEntry(dialog->filPreview, "d.wmf");

    EXPECT_EQ(dialog->lumPreviewImage->get("ImageType").toInt(), 2);
    // Grabs what the control really paints. The red rectangle fills the metafile, so the middle
    // pixel is red if the records were played, whatever margin the preview leaves at its edges.
    const QImage shown = dialog->lumPreviewImage->control()->grab().toImage();
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(255, 0, 0));
}

TEST_F(PictureFileDialogTest, OkCommitsThePictureAtItsOwnSizeAndTheNextOpeningStartsInThatFolder)
{
    open();
    EXPECT_EQ(dialog->dirPreview->Path(), QDir::currentPath()) << "the first opening starts in the current folder";
    Q_EMIT dialog->dirPreview->navigate(dir.path());
    clickEntry(dialog->filPreview, "b.bmp");
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(parent.copies.size(), 1);
    // Position and size are false and file is true: the picture goes from the preview to the new
    // element, while the element's placement is not copied.
    EXPECT_EQ(parent.copies[0], (CopyCall{dialog->lumPreviewImage, image, false, false, true}));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->get("DrawToControlSize").toBool());
    EXPECT_EQ(image->get("FilePath").toString(), qly::ProgramPaths::workingFolder() + "/");
    EXPECT_NE(image->get("FileName").toString(), "b.bmp") << "a working copy of its own";
    EXPECT_EQ(frmImageLoad::LastFolder, QDir::cleanPath(dir.path()));
    EXPECT_EQ(pictures(), image->Index());

    // The second dialog is a new object, so the folder it starts in can come just from the statics
    // that OK filled.
    dialog.reset();
    open();
    EXPECT_EQ(dialog->dirPreview->Path(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(dialog->drvPreview->Drive(), qly::DriveOf(dir.path()));
}

TEST_F(PictureFileDialogTest, AFolderRemovedSinceTheLastOkIsForgotten)
{
    QTemporaryDir gone;
    // The path is remembered while the folder exists and the folder is removed before opening, so
    // the dialog loads with a stale path. It is expected to clear both statics and fall back to
    // the current folder without a box.
    startIn(gone.path());
    gone.remove();
    open();

    EXPECT_TRUE(frmImageLoad::LastFolder.isEmpty());
    EXPECT_TRUE(frmImageLoad::LastDrive.isEmpty());
    EXPECT_EQ(dialog->dirPreview->Path(), QDir::currentPath());
    EXPECT_TRUE(ui.prompts.isEmpty());
}

TEST_F(PictureFileDialogTest, CancelAndTheCloseBoxRemoveTheNewElement)
{
    for (bool closeBox : {false, true}) {
        // Taken before open() loads its element, so the bound has to rise by one and then return
        // to this value. Both passes share one window, so an element left by Cancel would also
        // upset the close box pass.
        const int16_t before = pictures();
        open();
        ASSERT_EQ(pictures(), before + 1);
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->cmdChoice[1], Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(pictures(), before) << (closeBox ? "close box" : "Cancel");
        EXPECT_TRUE(parent.copies.isEmpty());
    }
}

TEST_F(PictureFileDialogTest, AFileThatVanishedBeforeOkLeavesNoElementWithoutAPicture)
{
    startIn(dir.path());
    open();
    // Taken after open(), so the new element is already included; its removal shows as one less.
    const int16_t before = pictures();
    clickEntry(dialog->filPreview, "b.bmp");
    // The file goes after its preview has enabled OK, so the failure falls in the commit and not
    // in the file list.
    ASSERT_TRUE(QFile::remove(dir.filePath("b.bmp")));
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(ui.reports.isEmpty());
    // Lets a deferred deletion run; until then the QPointer could still hold the removed element.
    settle();
    EXPECT_FALSE(image);
    EXPECT_EQ(pictures(), before - 1);
}

TEST_F(PictureFileDialogTest, AnUnreadablePictureLeavesNoElementAndNoWorkingCopy)
{
    {
        // The inner scope closes the file, so its bytes are on disk before the dialog reads them.
        QFile corrupt(dir.filePath("broken.jpg"));
        ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
        corrupt.write("\xFF\xD8 this is no picture");
    }
    const QDir working(qly::ProgramPaths::workingFolder());
    // The working folder is shared with other tests and may already hold copies, so its listing is
    // compared before and after instead of being expected empty.
    const QStringList copiesBefore = working.entryList(QDir::Files);
    startIn(dir.path());
    open();
    const int16_t before = pictures();
    // Set before the click, because the click itself brings up the box that takes this answer.
    ui.answers = {qly::vbOK};
    clickEntry(dialog->filPreview, "broken.jpg");
    ASSERT_EQ(ui.prompts.size(), 1) << "the file error box";
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    ASSERT_FALSE(ui.reports.isEmpty());
    EXPECT_EQ(ui.reports.last().number, 481);
    settle();
    EXPECT_FALSE(image);
    EXPECT_EQ(pictures(), before - 1);
    EXPECT_EQ(working.entryList(QDir::Files), copiesBefore);
}

TEST(PictureFileJoin, NeverDoublesTheSeparator)
{
    // The root already ends in a slash and must not gain another, a plain folder gets one added,
    // and a trailing slash is used as it is.
    EXPECT_EQ(qly::JoinFolderAndFile("/", "x.bmp"), "/x.bmp");
    EXPECT_EQ(qly::JoinFolderAndFile("/home/a", "x.bmp"), "/home/a/x.bmp");
    EXPECT_EQ(qly::JoinFolderAndFile("/home/a/", "x.bmp"), "/home/a/x.bmp");
}

TEST(PictureFilePattern, MatchesEachWildcardWithoutRegardToCase)
{
    const QString pattern = frmImageLoad::kPattern;
    for (const char* name : {"a.wmf", "B.JPG", "c.Bmp"})
        EXPECT_TRUE(qly::MatchesPattern(name, pattern)) << name;
    // These miss for different reasons: an extension outside the pattern, no dot at all, a match
    // that stops before the end of the name, and jpeg, which is not jpg.
    for (const char* name : {"a.png", "bmp", "a.jpg.txt", "a.jpeg"})
        EXPECT_FALSE(qly::MatchesPattern(name, pattern)) << name;
}

// ---- "File Error" ----

struct BrowseCase {
    // Becomes part of the test's name, so it has to be unique in the table and hold just letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    int32_t number;
    int answer;
    const char* text;
    int style;
    // What the caller does next: retry runs the step again, skip drops it and keeps the dialog
    // open, and give up cancels the dialog, except while it is still loading.
    qly::BrowseResult result;
    // Silent retries of error 52 already used by the step.
    int badNameRetries = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it, a failing row would be printed as raw bytes.
void PrintTo(const BrowseCase& row, std::ostream* os)
{
    *os << row.name;
}

class BrowseErrors : public PictureFileDialogTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseErrors, ShowTheTablesBoxAndActOnTheAnswer)
{
    const BrowseCase& c = GetParam();
    open();
    ui.prompts.clear();
    ui.answers = {c.answer};

    // The handler is called directly, with no failing listing, so the table of boxes is tested
    // apart from the lists that use it.
    EXPECT_EQ(dialog->BrowseErrorHandler(c.number, c.badNameRetries), c.result);
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts[0].text, QString::fromLatin1(c.text));
    EXPECT_EQ(ui.prompts[0].title, "File Error");
    EXPECT_EQ(ui.prompts[0].style, c.style);
}

constexpr int kRetryBox = qly::vbRetryCancel | qly::vbExclamation;

// Rows with the retry box end in retry or give up, according to the answer; rows with a plain OK
// box end in skip. The last row says that error 52 has used up its silent retries, so it gets the
// same box as an unknown number. The other rows leave that count at 0.
INSTANTIATE_TEST_SUITE_P(Table, BrowseErrors, ::testing::Values(
    BrowseCase{"FileNotFoundRetry", 53, qly::vbRetry, "File not found, please select another file.", kRetryBox,
               qly::kBrowseRetry},
    BrowseCase{"DeviceIoCancel", 57, qly::vbCancel, "There was an error with the device, please check connections",
               kRetryBox, qly::kBrowseGiveUp},
    BrowseCase{"DeviceUnavailableOk", 68, qly::vbOK, "The device is unavailable", qly::vbOKOnly | qly::vbExclamation,
               qly::kBrowseSkip},
    BrowseCase{"PermissionRetry", 70, qly::vbRetry, "Permission denied, please contact your administrator.",
               kRetryBox, qly::kBrowseRetry},
    BrowseCase{"NotReadyCancel", 71, qly::vbCancel, "The disk drive is not ready, please try again", kRetryBox,
               qly::kBrowseGiveUp},
    BrowseCase{"AccessRetry", 75, qly::vbRetry,
               "There is a path or file access error, please check on the path and file attributes and try again",
               kRetryBox, qly::kBrowseRetry},
    BrowseCase{"PathCancel", 76, qly::vbCancel, "Path not found.  Recheck the path and try again", kRetryBox,
               qly::kBrowseGiveUp},
    BrowseCase{"UnknownOk", 481, qly::vbOK,
               "An unrecognized error occured, if this error happens again, contact the vendor.",
               qly::vbOKOnly | qly::vbCritical, qly::kBrowseSkip},
    BrowseCase{"BadNameBeyondItsRetries", 52, qly::vbOK,
               "An unrecognized error occured, if this error happens again, contact the vendor.",
               qly::vbOKOnly | qly::vbCritical, qly::kBrowseSkip, frmImageLoad::kBadNameRetries}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFileDialogTest, BadFileNameIsRetriedSilentlyABoundedNumberOfTimes)
{
    startIn(dir.path());
    open();
    ui.prompts.clear();
    // Given a value so that the handler's clearing of it can be seen.
    frmImageLoad::LastDrive = "/";
    EXPECT_EQ(dialog->BrowseErrorHandler(52, 0), qly::kBrowseRetry);
    EXPECT_TRUE(frmImageLoad::LastDrive.isEmpty());
    EXPECT_TRUE(ui.prompts.isEmpty());

    // Twenty failures in a row outlast the silent retries. The limit must stay below 20 for this:
    // otherwise the queue runs dry, a retry succeeds and no box appears.
    FailingListing* listing = failWith(QList<int32_t>(20, 52));
    Q_EMIT dialog->dirPreview->navigate(dir.filePath("sub"));
    // The first attempt plus its silent retries; after the last one the box is shown and the step
    // is skipped.
    EXPECT_EQ(listing->calls, frmImageLoad::kBadNameRetries + 1);
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts[0].style, qly::vbOKOnly | qly::vbCritical);
    EXPECT_EQ(dialog->dirPreview->Path(), QDir::cleanPath(dir.path())) << "skipped: the list stays";
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PictureFileDialogTest, RetryRunsTheFailingStepAgain)
{
    startIn(dir.path());
    open();
    ui.prompts.clear();
    ui.answers = {qly::vbRetry};
    FailingListing* listing = failWith({70});

    Q_EMIT dialog->dirPreview->navigate(dir.filePath("sub"));
    EXPECT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(listing->calls, 3) << "the failed folder listing, its retry and the file listing";
    EXPECT_EQ(dialog->dirPreview->Path(), dir.filePath("sub"));
}

// Giving up in any of the three lists is the dialog's Cancel: no element is left behind.
TEST_F(PictureFileDialogTest, CancelInAFileErrorBoxOfAListCancelsTheDialog)
{
    // Pairs a label with the action that sets off one list's handler. The label also selects how
    // the failure is brought about below.
    const QList<std::pair<const char*, std::function<void(frmImageLoad&)>>> lists = {
        {"drive", [](frmImageLoad& d) { Q_EMIT d.drvPreview->Change(); }},
        {"folder", [](frmImageLoad& d) { Q_EMIT d.dirPreview->Change(); }},
        {"file", [this](frmImageLoad& d) { clickEntry(d.filPreview, "b.bmp"); }},
    };
    startIn(dir.path());
    for (const auto& [name, act] : lists) {
        const int16_t before = pictures();
        open();
        ui.answers = {qly::vbCancel};
        // The failure is prepared after open(), or loading would meet it first. Clicking a file
        // reads the picture and not a folder, so that case removes the file, while the other two
        // queue a listing error.
        if (QString::fromLatin1(name) == "file")
            QFile::remove(dir.filePath("b.bmp"));
        else
            failWith({70});
        act(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << name;
        EXPECT_EQ(pictures(), before) << name;
        qly::setFolderListing(std::make_unique<qly::DiskFolderListing>());
    }
}

TEST_F(PictureFileDialogTest, SkippingAFailedDriveGoesToTheProgramFolder)
{
    startIn(dir.path());
    open();
    ui.answers = {qly::vbOK};
    // A single failure, so the listing of the program folder that follows succeeds. A skipped
    // folder change stays where it was; a skipped drive change moves here instead.
    failWith({68});
    Q_EMIT dialog->drvPreview->Change();

    EXPECT_EQ(dialog->dirPreview->Path(), QDir::cleanPath(qly::ProgramPaths::programFolder()));
    EXPECT_EQ(dialog->drvPreview->Drive(), qly::DriveOf(qly::ProgramPaths::programFolder()));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PictureFileDialogTest, GivingUpWhileLoadingWarnsAndStillOpens)
{
    startIn(dir.path());
    // Installed before open(), so the first listing made while loading fails. Cancel then brings a
    // second box with the warning and leaves the dialog open with an empty file list.
    failWith({57});
    ui.answers = {qly::vbCancel};
    open();

    ASSERT_EQ(ui.prompts.size(), 2);
    EXPECT_EQ(ui.prompts[1].text, "An unrecoverable error occurred, please contact program vendor, you will not be "
                                  "able to import any images");
    EXPECT_EQ(ui.prompts[1].title, "Quillory");
    EXPECT_EQ(ui.prompts[1].style, qly::vbOKOnly);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(texts(dialog->filPreview).isEmpty());
}

TEST_F(PictureFileDialogTest, TheProgramOpensTheDialogThroughTheDialogSeam)
{
    qly::ElementDialogRequest request = newPictureRequest(qly::ElementDialogKind::PictureFile);
    // The box is ticked by design, so finding it unticked shows that the request's value reached
    // the dialog.
    request.lockAspectRatio = false;
    // Noted beforehand, because Cancel removes the element and request.element must not be read
    // afterwards.
    const int16_t index = request.element->Index();
    runDialog<frmImageLoad>(request, [](frmImageLoad& shown) {
        EXPECT_FALSE(shown.chkAspect->isChecked());
        QTest::mouseClick(shown.cmdChoice[1], Qt::LeftButton);
    });
    EXPECT_FALSE(qly::ElementSurvived(window->array(qly::kPicture), index));
}

// The box acts on the active document at once, whether or not the dialog is confirmed.
TEST(PictureFileAspectBox, LocksAndUnlocksTheActiveDocumentAtOnce)
{
    // Declared first so that it is destroyed last and outlives the main window and the dialog.
    apptest::ScriptedUi ui;
    apptest::registerControlLibraries();
    // Global counters that earlier tests in the same process may have changed.
    qly::gintButtonCount = 0;
    qly::gintOpenButtons = 0;
    auto main = std::make_unique<qly::frmMain>();
    main->show();
    qly::frmButton* window = qly::NewButton();
    // Agrees with the ticked box, so the click below has to change the document to pass.
    window->document().setLockAspectRatio(true);
    {
        frmImageLoad dialog;
        EXPECT_TRUE(dialog.chkAspect->isChecked()) << "ticked at design time";
        QTest::mouseClick(dialog.chkAspect, Qt::LeftButton);
        EXPECT_FALSE(window->document().LockAspectRatio());
        dialog.chkAspect->setChecked(true);
        EXPECT_TRUE(window->document().LockAspectRatio());
        dialog.chkAspect->setChecked(false);
        dialog.reject();
    }
    // The lock was on before the dialog and is still off after reject(), so cancelling does not
    // undo what the box did.
    EXPECT_FALSE(window->document().LockAspectRatio());
    EXPECT_TRUE(ui.reports.isEmpty());
    // Keeps close() from asking whether to save. The deferred deletions below then run while the
    // main window still exists.
    window->blnPromptSave = false;
    window->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace dialogtest
