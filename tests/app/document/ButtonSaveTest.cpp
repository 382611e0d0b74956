// Saves that fail part-way, onto odd files and with odd names: the previous file, the
// window's name and the images folder stay as they were, and what is saved opens whole.

#include "StorageFixture.h"

#include "FileSizeLimit.h"
#include "FileSystemObject.h"

#include <unistd.h>

namespace {

using namespace storagetest;

using qlytest::FileSizeLimit;

// The file may not be written: its permission bits say so and, for root, whom they do not
// stop, the file services fail as they would.
class ReadOnly {
public:
    explicit ReadOnly(const QString& path) : path_(path), fault_(path, EACCES)
    {
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnly()
    {
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

private:
    QString path_;
    qly::InjectedFileFault fault_;
};

class Saving : public Storage {
protected:
    QStringList imagesFiles(const QString& images = {}) const
    {
        return QDir(images.isEmpty() ? dir.filePath("images") : images).entryList(QDir::Files | QDir::Hidden);
    }

    ButtonFileContent savedContent(const QString& path) const
    {
        ButtonFileContent content;
        EXPECT_TRUE(qly::decodeButtonFile(bytesOf(path), content));
        return content;
    }

    // A working copy named name, as an inserted picture has, and its element.
    qly::Element* workingPicture(const QString& name)
    {
        const QString working = qly::ProgramPaths::workingFolder();
        makePicture(working + "/" + name);
        return addPicture(*window, working, name, 90, 90, 600, 300);
    }

    QStringList reportedNumbers() const
    {
        QStringList numbers;
        for (const auto& report : ui.reports)
            numbers.append(report.function + ":" + QString::number(report.number));
        return numbers;
    }
};

TEST_F(Saving, FullDiskKeepsThePreviousFileAndTheChangeMark)
{
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    const QByteArray previous = bytesOf(dir.filePath("face.btn"));
    for (int i = 0; i < 20; ++i)
        addElement(*window, qly::kShape, 90 + i, 90, 600, 300);
    document().setIsDirty(true);
    {
        FileSizeLimit limit(previous.size() + 64);
        EXPECT_FALSE(document().SaveButton());
    }
    EXPECT_EQ(bytesOf(dir.filePath("face.btn")), previous);
    EXPECT_TRUE(document().IsDirty());
    EXPECT_EQ(reportedNumbers(), QStringList{"SaveTheButton:61"});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"face.btn"});
}

TEST_F(Saving, ControlCharactersInAPictureNameAreReplacedSoTheButtonOpensWhole)
{
    for (const char* name : {"ro\tse.bmp", "li\rly\n.bmp", "da\x7Fis\u0081y.bmp"})
        workingPicture(QString::fromUtf8(name));
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    QStringList names;
    for (const ElementRecord& record : savedContent(dir.filePath("face.btn")).records)
        names.append(record.values.at(4).toString());
    EXPECT_EQ(names, (QStringList{"ro_se0.bmp", "li_ly_0.bmp", "da_is_y0.bmp"}));

    qly::frmButton* reopened = opened(dir.filePath("face.btn"));
    EXPECT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    EXPECT_EQ(pictures(*reopened).size(), 3);
}

TEST_F(Saving, FailedSaveAsKeepsTheWindowsNameAndFile)
{
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    QDir().mkpath(dir.filePath("other"));
    writeBytes(dir.filePath("other/images"), "a file where the images folder goes");

    dialogFiles = {dir.filePath("other/copy.btn")};
    EXPECT_FALSE(document().SaveAsButton());
    EXPECT_EQ(document().ButtonPath, dir.filePath("face.btn"));
    EXPECT_EQ(window->windowTitle(), "face.btn");

    // A first save that fails leaves the document unnamed, so the next save asks again.
    qly::frmButton* fresh = newWindow();
    const QString caption = fresh->windowTitle();
    dialogFiles = {dir.filePath("other/new.btn"), {}};
    EXPECT_FALSE(fresh->document().SaveButton());
    EXPECT_TRUE(fresh->document().ButtonPath.isEmpty());
    EXPECT_EQ(fresh->windowTitle(), caption);
    EXPECT_FALSE(fresh->document().SaveButton());
    EXPECT_EQ(dialogDirs.size(), 4);
}

TEST_F(Saving, APictureMissingFromImagesIsSavedByNameAndNamed)
{
    QDir().mkpath(dir.filePath("images"));
    makePicture(dir.filePath("images/rose0.bmp"));
    makePicture(dir.filePath("images/tulip0.bmp"));
    addPicture(*window, dir.filePath("images"), "rose0.bmp", 90, 90, 600, 300);
    addPicture(*window, dir.filePath("images"), "tulip0.bmp", 90, 90, 600, 300);
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    QFile::remove(dir.filePath("images/rose0.bmp"));
    addElement(*window, qly::kShape, 90, 90, 600, 300);
    document().setIsDirty(true);

    // "Yes, save" on close saves and closes.
    QPointer<qly::frmButton> closing = window;
    ui.answers = {qly::vbYes};
    window->close();
    settle();
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(ui.reports.isEmpty());
    ASSERT_EQ(ui.prompts.size(), 2);
    EXPECT_TRUE(ui.prompts.at(1).text.contains("\"rose0.bmp\"")) << ui.prompts.at(1).text.toStdString();
    EXPECT_FALSE(ui.prompts.at(1).text.contains("tulip"));
    const ButtonFileContent saved = savedContent(dir.filePath("face.btn"));
    ASSERT_EQ(saved.records.size(), 3);
    EXPECT_EQ(saved.records.at(0).values.at(4).toString(), "rose0.bmp");
    EXPECT_EQ(imagesFiles(), QStringList{"tulip0.bmp"});
}

TEST_F(Saving, FailedSaveTakesBackItsCopiesAndSavingOntoTheSameFileCopiesNothing)
{
    workingPicture("rose.bmp");
    dialogFiles = {dir.filePath("face.btn"), dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    ASSERT_TRUE(document().SaveAsButton());
    EXPECT_EQ(imagesFiles(), QStringList{"rose0.bmp"});

    workingPicture("tulip.bmp");
    document().setIsDirty(true);
    {
        ReadOnly readOnly(dir.filePath("face.btn"));
        EXPECT_FALSE(document().SaveButton());
    }
    EXPECT_EQ(imagesFiles(), QStringList{"rose0.bmp"});
    EXPECT_TRUE(QFile::exists(qly::ProgramPaths::workingFolder() + "/tulip.bmp"));
    EXPECT_EQ(reportedNumbers(), QStringList{"SaveTheButton:70"});

    ASSERT_TRUE(document().SaveButton());
    EXPECT_EQ(imagesFiles(), (QStringList{"rose0.bmp", "tulip0.bmp"}));
}

// A copy that fails part-way (the disk fills, here a size limit) takes its partial file
// back, so the next save gives the picture the same name and leaves nothing else behind.
TEST_F(Saving, ACopyCutShortLeavesNoPartOfThePicture)
{
    workingPicture("rose.bmp");
    dialogFiles = {dir.filePath("face.btn"), dir.filePath("face.btn")};
    {
        FileSizeLimit limit(16);
        EXPECT_FALSE(document().SaveButton());
    }
    EXPECT_EQ(reportedNumbers(), QStringList{"SaveTheButton:61"});
    EXPECT_TRUE(imagesFiles().isEmpty()) << imagesFiles().join(",").toStdString();

    ASSERT_TRUE(document().SaveButton());
    EXPECT_EQ(imagesFiles(), QStringList{"rose0.bmp"});
}

TEST_F(Saving, ALinkedButtonFileIsSavedBesideItsTarget)
{
    QDir().mkpath(dir.filePath("real"));
    QDir().mkpath(dir.filePath("links"));
    writeBytes(dir.filePath("real/face.btn"), "old");
    ASSERT_TRUE(QFile::link("../real/face.btn", dir.filePath("links/face.btn")));
    workingPicture("rose.bmp");

    dialogFiles = {dir.filePath("links/face.btn")};
    ASSERT_TRUE(document().SaveButton());
    EXPECT_TRUE(QFileInfo(dir.filePath("links/face.btn")).isSymLink());
    EXPECT_EQ(imagesFiles(dir.filePath("real/images")), QStringList{"rose0.bmp"});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("links/images")));

    for (const char* path : {"real/face.btn", "links/face.btn"}) {
        qly::frmButton* reopened = opened(dir.filePath(path));
        EXPECT_EQ(pictures(*reopened).size(), 1) << path;
    }
    EXPECT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
}

// A link that leads nowhere is saved as the file it names when that file's folder exists.
TEST_F(Saving, ADanglingLinkIsSavedAsItsTargetOrNamesTheMissingFolder)
{
    ASSERT_TRUE(QFile::link("target.btn", dir.filePath("face.btn")));
    ASSERT_TRUE(QFile::link("gone/target.btn", dir.filePath("lost.btn")));
    dialogFiles = {dir.filePath("face.btn"), dir.filePath("lost.btn")};
    EXPECT_TRUE(document().SaveButton());
    EXPECT_TRUE(bytesOf(dir.filePath("target.btn")).startsWith("1.0.2\r\n"));
    EXPECT_TRUE(QFileInfo(dir.filePath("face.btn")).isSymLink());
    EXPECT_FALSE(document().SaveAsButton());
    EXPECT_EQ(reportedNumbers(), QStringList{"SaveTheButton:76"});
}

TEST_F(Saving, TextsThatLoseCharactersAreNamedAtSave)
{
    qly::Element* text = addElement(*window, qly::kText, 90, 90, 2000, 500);
    text->let("Text", QString::fromUtf8("Łódź ☺"));
    qly::Element* art = addElement(*window, qly::kArtText, 90, 90, 2000, 500);
    art->let("Text", QString::fromUtf8("Café"));
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.at(0).style, qly::vbExclamation);
    EXPECT_TRUE(ui.prompts.at(0).text.contains(QString::fromUtf8("\"Łódź ☺\""))) << ui.prompts.at(0).text.toStdString();
    EXPECT_FALSE(ui.prompts.at(0).text.contains("Caf"));
    EXPECT_TRUE(bytesOf(dir.filePath("face.btn")).contains("\r\n?\xF3" "d? ?\r\n"));
}

} // namespace
