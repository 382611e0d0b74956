/*
 * Saves and opens button files through the document object and compares the bytes on disk with
 * what the windows show. A test first lists the paths the file dialogs hand back in dialogFiles
 * and the box replies in ui.answers, then runs the command, then reads dialogDirs, ui.prompts and
 * ui.reports to see what was asked and reported. Pictures live in an images folder beside the
 * button file, so many tests prepare or damage that folder before the save or open. The table of
 * error numbers stands apart from the fixture and swaps in its own prompter around a direct call
 * of FileErrorHandler.
 */
#include "StorageFixture.h"

#include "MessageBox.h"
#include "metafile/MetafilePlayer.h"

#include "../../platform/metafile/WmfBuilder.h"

#include <sys/stat.h>

namespace {

using namespace storagetest;

TEST_F(Storage, FirstSaveAsksInButtonsFolderAndWritesTheEmptyDocument)
{
    dialogFiles = {dir.filePath("plain.btn")};
    EXPECT_TRUE(document().SaveButton());
    EXPECT_EQ(dialogDirs, QStringList{qly::ProgramPaths::buttonsFolder()});
    // The expected bytes are the version line, the bare file name, the face colour 16777215
    // (0x00FFFFFF) and four zero lines, with CR LF after the last line too.
    EXPECT_EQ(bytesOf(dir.filePath("plain.btn")),
              QByteArray("1.0.2\r\nplain.btn\r\n16777215\r\n0\r\n0\r\n0\r\n0\r\n"));
    EXPECT_EQ(window->windowTitle(), "plain.btn");
    EXPECT_TRUE(QFileInfo(dir.filePath("images")).isDir());
    EXPECT_FALSE(document().IsDirty());

    // Later saves write there without asking.
    document().setColor(255);
    EXPECT_TRUE(document().SaveButton());
    // A second dialog would have added another entry, so a count still at 1 shows that the path of
    // the first save was reused.
    EXPECT_EQ(dialogDirs.size(), 1);
    // The line ends on both sides make 255 match as a whole line and not as digits inside a longer
    // number.
    EXPECT_TRUE(bytesOf(dir.filePath("plain.btn")).contains("\r\n255\r\n"));
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Storage, CancelledSaveDialogChangesNothing)
{
    const QString caption = window->windowTitle();
    // dialogFiles stays empty here, which makes the dialog come back without a path, as a cancel
    // does.
    EXPECT_FALSE(document().SaveAsButton());
    EXPECT_FALSE(document().SavingAs);
    EXPECT_TRUE(document().ButtonPath.isEmpty());
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Follows one picture through two saves. The first save moves it out of the working folder, since
// nothing else needs that copy. Save As must copy it instead, because the earlier button file
// still names the picture in its own images folder.
TEST_F(Storage, PlainSaveMovesWorkingCopiesSaveAsCopiesAndKeepsTheOld)
{
    const QString working = qly::ProgramPaths::workingFolder();
    makePicture(working + "/rose3.bmp");
    qly::Element* picture = addPicture(*window, working, "rose3.bmp", 90, 90, 600, 300);
    QDir().mkpath(dir.filePath("images"));
    // Occupies the first name the save would try. A number is added to the base name, starting at
    // 0: rose3 gives rose30, which is taken, so the picture becomes rose31.
    makePicture(dir.filePath("images/rose30.bmp"));

    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    EXPECT_TRUE(QFile::exists(dir.filePath("images/rose31.bmp")));
    EXPECT_FALSE(QFile::exists(working + "/rose3.bmp"));
    // FilePath holds the folder with its closing slash and FileName the bare name; both must
    // change along with the file on disk, or the element would point at a copy that has moved
    // away.
    EXPECT_EQ(picture->get("FilePath").toString(), dir.filePath("images") + "/");
    EXPECT_EQ(picture->get("FileName").toString(), "rose31.bmp");
    ButtonFileContent saved;
    ASSERT_TRUE(qly::decodeButtonFile(bytesOf(dir.filePath("face.btn")), saved));
    // The file name is the fifth value of a picture record, and it must be the new name, not the
    // one the picture had in the working folder.
    EXPECT_EQ(saved.records.at(0).values.at(4).toString(), "rose31.bmp");

    QDir().mkpath(dir.filePath("other"));
    dialogFiles = {dir.filePath("other/copy.btn")};
    ASSERT_TRUE(document().SaveAsButton());
    // In the empty other/images folder the first try succeeds, so rose31 plus 0 becomes rose310.
    EXPECT_TRUE(QFile::exists(dir.filePath("other/images/rose310.bmp")));
    EXPECT_TRUE(QFile::exists(dir.filePath("images/rose31.bmp")));
    EXPECT_EQ(window->windowTitle(), "copy.btn");
    EXPECT_TRUE(ui.reports.isEmpty());
}

// After an open that stopped part-way the pictures still show the old images folder; a save
// elsewhere must copy them in, or the new file names pictures it does not have.
TEST_F(Storage, PictureOutsideTheTargetImagesFolderIsAlwaysCopiedIn)
{
    makePicture(dir.filePath("elsewhere.bmp"));
    addPicture(*window, dir.path(), "elsewhere.bmp", 90, 90, 600, 300);
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    EXPECT_TRUE(QFile::exists(dir.filePath("images/elsewhere0.bmp")));
    // The picture did not come from the working folder, so it is copied and the source stays.
    EXPECT_TRUE(QFile::exists(dir.filePath("elsewhere.bmp")));
}

TEST_F(Storage, FailedSaveLeavesThePreviousFileByteForByte)
{
    makePicture(dir.filePath("rose.bmp"));
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    const QByteArray previous = bytesOf(dir.filePath("face.btn"));

    // The images folder became a plain file.
    ASSERT_TRUE(QDir(dir.filePath("images")).removeRecursively());
    // A plain file with the folder's name makes it impossible to put a picture in images, so the
    // save has to fail while bringing in rose.bmp.
    writeBytes(dir.filePath("images"), "not a folder");
    addPicture(*window, dir.path(), "rose.bmp", 90, 90, 600, 300);
    // Set by hand so that the check after the save proves that a failed save leaves the flag up.
    document().setIsDirty(true);
    EXPECT_FALSE(document().SaveButton());
    EXPECT_EQ(bytesOf(dir.filePath("face.btn")), previous);
    EXPECT_TRUE(document().IsDirty());

    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(ui.reports.at(0).function, "SaveTheButton");
}

TEST_F(Storage, YesSaveThatDidNotSaveKeepsTheWindow)
{
    // A QPointer turns null when its window is deleted, so it can be tested after the close
    // without touching a dead object.
    QPointer<qly::frmButton> kept = window;
    document().setIsDirty(true);
    // Yes starts a save, but the document has no path yet and dialogFiles is empty, so the save
    // ends without a file. Closing anyway would lose the changes.
    ui.answers = {qly::vbYes};
    window->close();
    settle();
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(ui.prompts.size(), 1);
}

TEST_F(Storage, RoundTripRestoresElementsLookAndStackingOrder)
{
    QDir().mkpath(dir.filePath("images"));
    makePicture(dir.filePath("images/a.bmp"), 20, 10);
    makePicture(dir.filePath("images/b.bmp"), 20, 10);
    // Two consecutive pictures turned a quarter: each must come back with its own box (whole
    // pixels, as the picture element keeps its size).
    addPicture(*window, dir.filePath("images"), "a.bmp", 100, 200, 1995, 1005, 90);
    addPicture(*window, dir.filePath("images"), "b.bmp", 300, 400, 1500, 705, 270);
    qly::Element* art = addElement(*window, qly::kArtText, 600, 700, 3000, 1200);
    art->let("Text", "Round");
    qly::writeMember(*art, "Font.Size", 10.5);
    qly::Element* text = addElement(*window, qly::kText, 800, 900, 2000, 500);
    text->let("Text", "two\nlines");
    qly::writeMember(*text, "Font.Size", 8.25);
    // Positions count from 1: the text was added fourth, so 4 names it, and moving it to the front
    // pushes the other three back by one.
    document().ZOrderMove(4, qly::clsButton::kFront); // text, picture a, picture b, art text
    document().setColor(0x00C0FFEE);
    // A member loaded but not in the stacking list is no element of the document.
    window->lumText.Load(int16_t(window->lumText.UBound() + 1));

    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    qly::frmButton* reopened = opened(dir.filePath("face.btn"));
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    ASSERT_TRUE(ui.reports.isEmpty());

    EXPECT_EQ(reopened->windowTitle(), "face.btn");
    EXPECT_EQ(reopened->document().Color(), 0x00C0FFEEu);
    EXPECT_FALSE(reopened->document().IsDirty());
    const QList<qly::Element*> order = stacked(*reopened);
    ASSERT_EQ(order.size(), 4);
    // The extra member loaded before the save must not have reached the file, so one text comes
    // back and not two.
    EXPECT_EQ(reopened->lumText.elements().size(), 1);
    EXPECT_EQ(order.at(0)->kind(), qly::kText);
    // The line break in the text comes back as a space, so this one property is expected to differ
    // from what was set.
    EXPECT_EQ(order.at(0)->get("Text").toString(), "two lines");
    EXPECT_EQ(qly::readMember(*order.at(0), "Font.Size").toDouble(), 8.25);
    EXPECT_EQ(order.at(3)->kind(), qly::kArtText);
    EXPECT_EQ(qly::readMember(*order.at(3), "Font.Size").toDouble(), 10.5);
    for (int i = 0; i < 2; ++i) {
        qly::Element* after = order.at(i + 1);
        EXPECT_EQ(after->kind(), qly::kPicture);
        EXPECT_EQ(after->get("RotationAngle").toInt(), i == 0 ? 90 : 270);
        // The boxes are compared with the values set before the save, so a quarter turn must not
        // swap width and height, nor may the second picture take over the box of the first.
        EXPECT_EQ((QList<float>{after->Left(), after->Top(), after->Width(), after->Height()}),
                  (i == 0 ? QList<float>{100, 200, 1995, 1005} : QList<float>{300, 400, 1500, 705}));
        // ZIndex counts from 1 while the list counts from 0: the pictures at list places 1 and 2
        // have ZIndex 2 and 3.
        EXPECT_EQ(after->ZIndex(), i + 2);
    }
}

// A photo inserted at its own size and centred on the face has a width and a left edge
// beyond what 16 bits of twips hold; what the save wrote must open again.
TEST_F(Storage, PictureBeyondSixteenBitsOfTwipsOpensAgainInItsBox)
{
    QDir().mkpath(dir.filePath("images"));
    makePicture(dir.filePath("images/photo.bmp"), 2400, 2);
    // A signed 16-bit value ends at -32768 and 32767, so both the left edge -34500 and the width
    // 36000 lie outside it. The width is the picture's own: 2400 pixels at 15 twips each.
    addPicture(*window, dir.filePath("images"), "photo.bmp", -34500, 90, 36000, 30);
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());

    qly::frmButton* reopened = opened(dir.filePath("face.btn"));
    EXPECT_TRUE(ui.reports.isEmpty());
    const QList<qly::Element*> order = stacked(*reopened);
    ASSERT_EQ(order.size(), 1);
    qly::Element* photo = order.at(0);
    EXPECT_EQ((QList<float>{photo->Left(), photo->Top(), photo->Width(), photo->Height()}),
              (QList<float>{-34500, 90, 36000, 30}));
}

// Fifty texts of the longest text Set Text takes pass what an open lays out together; the
// save says so and writes nothing, so the file on disk stays one that opens.
TEST_F(Storage, AButtonTheOpenWouldRefuseIsNotSaved)
{
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    const QByteArray before = bytesOf(dir.filePath("face.btn"));
    // Each text counts 1000 + 20 characters, so fifty make 51000, over the limit of 50000. With
    // one deleted, 49 * 1020 = 49980 fits.
    for (int i = 0; i < 50; ++i)
        addElement(*window, qly::kText, 90, 90, 3000, 1000)->let("Text", QString(1000, 'x'));

    EXPECT_FALSE(document().SaveButton());
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.at(0).text,
              "The texts of this button are too many or too long to open again together (more than 50000 "
              "characters, each text counting 20 more); it is not saved. Shorten or delete some of them, then save "
              "again.");
    EXPECT_EQ(bytesOf(dir.filePath("face.btn")), before);

    // One text fewer fits, and opens again.
    document().setSelectedControl(document().ZOrderList().constLast());
    document().Delete(false);
    ASSERT_TRUE(document().SaveButton());
    qly::frmButton* reopened = opened(dir.filePath("face.btn"));
    EXPECT_EQ(reopened->lumText.elements().size(), 49);
    // Still the one box from the refused save: neither the second save nor the open added another.
    EXPECT_EQ(ui.prompts.size(), 1);
}

// One call of FileErrorHandler: the error number passed in, the box text expected (null when no
// box may appear), its buttons without the icon, the reply the prompter gives, and the code that
// must come back.
struct ErrorRow {
    int number;
    const char* message;
    int buttons;
    int answer;
    int code;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorRow; failures then show the error number instead of the raw bytes of the struct.
void PrintTo(const ErrorRow& row, std::ostream* os)
{
    *os << "error " << row.number;
}

// Keeps the title of every box as well.
class TitledPrompter : public qly::Prompter {
public:
    // Keeps a reference to the caller's list, so the list must outlive the prompter.
    TitledPrompter(QStringList& log, int answer) : log_(log), answer_(answer) {}
    int MsgBox(const QString& prompt, int style, const QString& title, QWidget*) override
    {
        // Adds three entries per box, in the order text, style, title; the test compares the whole
        // list, so a second box would show up as extra entries.
        log_ << prompt << QString::number(style) << title;
        return answer_;
    }

private:
    QStringList& log_;
    int answer_;
};

class FileErrorTable : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(FileErrorTable, ShowsItsBoxAndAnswersWhatToDo)
{
    const ErrorRow& row = GetParam();
    QStringList log;
    auto previous = qly::setPrompter(std::make_unique<TitledPrompter>(log, row.answer));
    EXPECT_EQ(qly::FileErrorHandler(row.number), row.code);
    // The earlier prompter goes back before the checks below, one of which returns early.
    // Otherwise later tests would talk to a prompter whose log has gone out of scope.
    qly::setPrompter(std::move(previous));
    if (!row.message) {
        EXPECT_TRUE(log.isEmpty());
        return;
    }
    EXPECT_EQ(log, (QStringList{row.message, QString::number(row.buttons | qly::vbExclamation), "File Handling Error"}));
}

constexpr int kRetryCancel = qly::vbRetryCancel;
const char* const kNotFound = "File not found. Please check the spelling and path and try again.";

// Retry and Yes give 0, Cancel gives 2 and No gives 3. Error 57 offers OK alone and gives 2. Error
// 61 has three rows because each of its replies leads to a different code, and 70 gives 3 without
// showing a box.
INSTANTIATE_TEST_SUITE_P(Table, FileErrorTable, ::testing::Values(
    ErrorRow{52, "That filename is illegal", kRetryCancel, qly::vbRetry, 0},
    ErrorRow{64, "That filename is illegal", kRetryCancel, qly::vbCancel, 2},
    ErrorRow{53, kNotFound, kRetryCancel, qly::vbRetry, 0},
    ErrorRow{54, "Bad file mode. You may have tried to write to a read-only file", kRetryCancel, qly::vbCancel, 2},
    ErrorRow{55, "File already open, close the file and try again", kRetryCancel, qly::vbCancel, 2},
    ErrorRow{57, "Internal disk error, see documentation.", qly::vbOKOnly, qly::vbOK, 2},
    ErrorRow{61, "Disk full, continue?", qly::vbYesNoCancel, qly::vbYes, 0},
    ErrorRow{61, "Disk full, continue?", qly::vbYesNoCancel, qly::vbNo, 3},
    ErrorRow{61, "Disk full, continue?", qly::vbYesNoCancel, qly::vbCancel, 2},
    ErrorRow{62, "This file has a nonstandard end of file marker.", kRetryCancel, qly::vbCancel, 2},
    ErrorRow{68, "That device appears unavailable", kRetryCancel, qly::vbCancel, 2},
    ErrorRow{71, "Disk drive not ready. Insert a disk into the drive", kRetryCancel, qly::vbCancel, 2},
    ErrorRow{76, "That path does not exist", kRetryCancel, qly::vbCancel, 2},
    ErrorRow{70, nullptr, 0, qly::vbOK, 3}));

TEST_F(Storage, CancelledOpenDialogClosesTheNewWindowUnasked)
{
    QPointer<qly::frmButton> reading = newWindow();
    // A window with changes normally asks on closing, so the flag makes the missing question
    // meaningful: a cancelled open must close the window silently.
    reading->document().setIsDirty(true);
    reading->document().OpenButton({});
    settle();
    EXPECT_TRUE(reading.isNull());
    EXPECT_TRUE(ui.prompts.isEmpty());

    // The next window closed with changes asks again.
    document().setIsDirty(true);
    ui.answers = {qly::vbCancel};
    // Closing another changed window must still ask, so the silence above may not carry over to
    // other windows.
    window->close();
    EXPECT_EQ(ui.prompts.size(), 1);
}

TEST_F(Storage, TypedNameOfNoFileIsRefusedAndClosesTheWindow)
{
    QPointer<qly::frmButton> reading = newWindow();
    dialogFiles = {dir.filePath("nothere.btn")};
    // Without a path OpenButton asks for one through the dialog, and a name that matches no file
    // gets its own message here, not the numbered error text expected for gone.btn further down.
    reading->document().OpenButton({});
    settle();
    EXPECT_TRUE(reading.isNull());
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.at(0).text, "Selected file does not exist.");
    EXPECT_EQ(ui.prompts.at(0).style, qly::vbCritical);
}

TEST_F(Storage, WrongVersionLeavesAnEmptyWindowThatAsksForANameOnSave)
{
    QByteArray bytes = qly::encodeButtonFile(ButtonFileContent{"x", 255, {}});
    // The file is valid apart from its version, so nothing else can be the reason for the refusal.
    bytes.replace("1.0.2", "1.0.3");
    writeBytes(dir.filePath("old.btn"), bytes);
    qly::frmButton* reading = opened(dir.filePath("old.btn"));
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.at(0).text, "Button file is not the correct version");
    EXPECT_EQ(ui.prompts.at(0).style, qly::vbCritical);
    EXPECT_TRUE(reading->document().ButtonPath.isEmpty());
    EXPECT_NE(reading->windowTitle(), "old.btn");
    // 255 is the colour stored in the file; finding it here would mean that the content was
    // applied in spite of the wrong version.
    EXPECT_NE(reading->document().Color(), 255u);
    // With no path kept, the save has to ask for a name, and the empty dialogFiles makes it return
    // false. The old file is therefore not overwritten.
    EXPECT_FALSE(reading->document().SaveButton());
    EXPECT_EQ(dialogDirs.size(), 1);
}

// Pictures gone from the images folder, or that cannot be read, are left out with one report
// naming them; everything else in the file is read, and a save keeps it.
TEST_F(Storage, PicturesThatCannotBeHadAreLeftOutAndTheRestOpens)
{
    // two.bmp appears in two records but must be listed once in the message. The second argument
    // of pictureRecord is the left edge, by which the surviving picture is recognised below.
    const QString path = buttonFile({"face.btn", 16777215,
                                     {pictureRecord("one.bmp", 100, 1), pictureRecord("two.bmp", 200, 2),
                                      pictureRecord("bad.bmp", 250, 3), pictureRecord("three.bmp", 300, 4),
                                      pictureRecord("four.bmp", 400, 5), pictureRecord("two.bmp", 500, 6),
                                      shapeRecord(600, 300, 7)}});
    makePicture(dir.filePath("images/one.bmp"));
    makePicture(dir.filePath("images/three.bmp"));
    // The file exists but holds no picture, which puts it in the second group of the message and
    // not among the missing ones.
    writeBytes(dir.filePath("images/bad.bmp"), "BM not a picture");
    qly::frmButton* reading = opened(path);
    ASSERT_EQ(ui.prompts.size(), 1) << promptTexts().join("|").toStdString();
    EXPECT_EQ(ui.prompts.at(0).text, "These pictures are missing from the button's images folder:\n"
                                     "\"two.bmp\"\n\"four.bmp\"\n\n"
                                     "These pictures cannot be shown (Invalid picture):\n\"bad.bmp\"\n\n"
                                     "They are left out, and are not in the button if it is saved again.");
    EXPECT_EQ(ui.prompts.at(0).style, qly::vbExclamation);
    ASSERT_EQ(pictures(*reading).size(), 2);
    EXPECT_EQ(pictures(*reading).at(1)->Left(), 300);
    EXPECT_EQ(reading->lumShape.elements().size(), 1);
    EXPECT_EQ(stacked(*reading).size(), 3);
    // The path is kept although pictures were left out, so the next save goes to the same file
    // without a dialog.
    EXPECT_EQ(reading->document().ButtonPath, path);
    EXPECT_TRUE(ui.reports.isEmpty());

    ui.prompts.clear();
    ASSERT_TRUE(reading->document().SaveButton());
    EXPECT_TRUE(ui.prompts.isEmpty());
    ButtonFileContent saved;
    ASSERT_TRUE(qly::decodeButtonFile(bytesOf(path), saved));
    // Seven records were written; two.bmp twice, bad.bmp and four.bmp drop out, which leaves
    // one.bmp, three.bmp and the shape.
    ASSERT_EQ(saved.records.size(), 3);
    EXPECT_EQ(saved.records.at(1).values.at(4), "three.bmp");
    EXPECT_EQ(saved.records.at(2).kind, qly::kShape);
}

TEST_F(Storage, MissingButtonFileEndsWithNumberAndDescription)
{
    qly::frmButton* reading = opened(dir.filePath("gone.btn"));
    // Two boxes are expected in this order: the one that error 53 has in the table above, then the
    // number with its description.
    EXPECT_EQ(promptTexts(), (QStringList{kNotFound, "53:  File not found"}));
    EXPECT_TRUE(reading->document().ButtonPath.isEmpty());
}

// The parameter is a picture name as it would stand in a button file. Names that lead out of the
// images folder, or to something other than an ordinary file in it, must be refused without
// stopping the open.
class HostilePictureName : public Storage, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostilePictureName, IsRefusedAndTheRestStillOpens)
{
    QTemporaryDir outside;
    makePicture(outside.filePath("x.bmp"));
    QDir().mkpath(dir.filePath("images"));
    makePicture(dir.filePath("images/ok.bmp"));
    QFile::link(outside.filePath("x.bmp"), dir.filePath("images/link.bmp"));
    QFile::link(dir.filePath("images"), dir.filePath("images/folder.bmp"));
    // A blocking open of a named pipe for reading waits until a writer appears, so the kind of
    // file has to be checked before it is opened, or the test would hang.
    ASSERT_EQ(::mkfifo(dir.filePath("images/fifo.bmp").toLocal8Bit().constData(), 0600), 0);
    QString name = QString::fromUtf8(GetParam());
    // The temporary folder is known only at run time, so the table uses a placeholder that becomes
    // an absolute path here.
    name.replace("OUTSIDE", outside.path());

    const QString path = buttonFile({"face.btn", 16777215, {pictureRecord(name, 100, 2), pictureRecord("ok.bmp", 200, 1)}});
    qly::frmButton* reading = opened(path);
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_TRUE(ui.prompts.at(0).text.contains("is left out")) << ui.prompts.at(0).text.toStdString();
    ASSERT_EQ(pictures(*reading).size(), 1);
    // ok.bmp follows the refused record in the file, so its presence shows that reading went on
    // after the refusal.
    EXPECT_EQ(pictures(*reading).at(0)->get("FileName").toString(), "ok.bmp");
    EXPECT_EQ(reading->document().ButtonPath, path);
}

// The rows cover parent steps with either slash, an absolute path, links to a file and to a
// folder, the pipe, bare dots, and a name that differs from the existing ok.bmp by one control
// character.
INSTANTIATE_TEST_SUITE_P(Table, HostilePictureName, ::testing::Values(
    "../x.bmp", "OUTSIDE/x.bmp", "..\\x.bmp", "link.bmp", "fifo.bmp", "folder.bmp", "", ".", "..", "ok\x01.bmp"));

} // namespace
