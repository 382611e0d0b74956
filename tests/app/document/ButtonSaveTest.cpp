// Saves that fail part-way, onto odd files and with odd names: the previous file, the
// window's name and the images folder stay as they were, and what is saved opens whole.

#include "StorageFixture.h"

#include "FileSizeLimit.h"
#include "FileSystemObject.h"

#include <QSet>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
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

// A save that dies part-way: the program is ended by the system, with no chance to take back
// what it wrote, as when it is killed. Here the system ends a child process of the test once it
// writes past a file size: within a picture's copy, or within the button file after every
// picture was copied.
struct Death {
    const char* name;
    // Save As into the new folder, or a plain save onto old/face.btn.
    bool saveAs;
    // Bytes a file may have before the writer dies.
    rlim_t limit;
    // Which picture is large enough to die in: one of the six saved first, or 6 for the one
    // pasted since; none when negative.
    int largePicture;
};

class InterruptedSave : public Saving, public ::testing::WithParamInterface<Death> {
protected:
    static constexpr int kPictures = 8;

    // The document with six pictures saved as old/face.btn and two pasted since, and another
    // button in the folder the save goes to, whose picture lies in the shared images folder.
    void SetUp() override
    {
        Saving::SetUp();
        QDir().mkpath(dir.filePath("old"));
        QDir().mkpath(dir.filePath("new"));
        for (int i = 0; i < 6; ++i) {
            const QString name = QString("pic%1.bmp").arg(QChar('a' + i));
            makePicture(dir.filePath("old/" + name), side(i), side(i));
            addPicture(*window, dir.filePath("old"), name, 90, 90, 600, 300);
        }
        // Enough records that the button file is larger than any picture and the save's record.
        for (int i = 0; i < 10; ++i)
            addElement(*window, qly::kShape, 90 + i, 90, 600, 300);
        dialogFiles = {dir.filePath("old/face.btn")};
        ASSERT_TRUE(document().SaveButton());
        makePicture(qly::ProgramPaths::workingFolder() + "/photo.bmp", side(6), side(6));
        addPicture(*window, qly::ProgramPaths::workingFolder(), "photo.bmp", 90, 90, 600, 300);
        workingPicture("snap.bmp");

        qly::frmButton* other = newWindow();
        makePicture(dir.filePath("old/rose.bmp"));
        addPicture(*other, dir.filePath("old"), "rose.bmp", 90, 90, 600, 300);
        dialogFiles = {inTarget("other.btn")};
        ASSERT_TRUE(other->document().SaveButton());
    }

    int side(int picture) const { return picture == GetParam().largePicture ? 300 : 2; }

    QString inTarget(const QString& name) const { return dir.filePath((GetParam().saveAs ? "new/" : "old/") + name); }

    bool save() { return GetParam().saveAs ? document().SaveAsButton() : document().SaveButton(); }

    // The save, in a child process that the system ends as it writes.
    void dieSaving()
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        dialogFiles = {inTarget("face.btn")};
        EXPECT_EXIT(saveWithinLimit(), ::testing::KilledBySignal(SIGXFSZ), "");
    }

    void saveWithinLimit()
    {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{GetParam().limit, GetParam().limit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        save();
    }

    // The content of every picture file the document shows.
    QSet<QByteArray> wholePictures() const
    {
        QSet<QByteArray> pictures;
        const QStringList folders{dir.filePath("old"), dir.filePath("old/images"), qly::ProgramPaths::workingFolder()};
        for (const QString& folder : folders) {
            for (const QString& name : imagesFiles(folder))
                pictures.insert(bytesOf(folder + "/" + name));
        }
        return pictures;
    }

    QSet<QString> namedBy(const QString& path) const
    {
        QSet<QString> names;
        for (const ElementRecord& record : savedContent(path).records) {
            if (record.kind == qly::kPicture)
                names.insert(record.values.at(4).toString());
        }
        return names;
    }
};

TEST_P(InterruptedSave, TheNextSaveLeavesOnlyWhatTheButtonsNameAndTheButtonOpensWhole)
{
    const QSet<QByteArray> whole = wholePictures();
    const QByteArray before = bytesOf(inTarget("face.btn"));
    dieSaving();
    ASSERT_EQ(bytesOf(inTarget("face.btn")), before);
    // No picture name is ever given to a partly written copy.
    const QString images = inTarget("images");
    for (const QString& name : imagesFiles(images)) {
        if (!name.startsWith('.')) {
            EXPECT_TRUE(whole.contains(bytesOf(images + "/" + name))) << name.toStdString();
        }
    }

    dialogFiles = {inTarget("face.btn")};
    ASSERT_TRUE(save());
    const QSet<QString> named = namedBy(inTarget("face.btn"));
    EXPECT_EQ(named.size(), kPictures);
    const QStringList files = imagesFiles(images);
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()), named + namedBy(inTarget("other.btn")))
        << files.join(",").toStdString();
    EXPECT_EQ(QDir(inTarget("")).entryList(QDir::Files | QDir::Hidden).filter(".pics"), QStringList{});

    qly::frmButton* reopened = opened(inTarget("face.btn"));
    EXPECT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    EXPECT_EQ(pictures(*reopened).size(), kPictures);
}

INSTANTIATE_TEST_SUITE_P(Deaths, InterruptedSave,
                         ::testing::Values(Death{"SaveAsWithinTheFourthPicture", true, 4096, 3},
                                           Death{"SaveAsWithinTheButtonFile", true, 600, -1},
                                           Death{"SaveWithinThePastedPicture", false, 4096, 6},
                                           Death{"SaveWithinTheButtonFile", false, 600, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that died left its record of the files it made. The next save of the same button
// file removes those that are still the files it made and that nothing names: not a picture a
// button file in the folder or the document being saved names, nor a file that took a listed
// name later.
TEST_F(Saving, ALeftRecordRemovesOnlyTheDeadSavesUnnamedFiles)
{
    workingPicture("rose.bmp");
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    qly::frmButton* other = newWindow();
    makePicture(dir.filePath("tulip.bmp"));
    addPicture(*other, dir.path(), "tulip.bmp", 90, 90, 600, 300);
    dialogFiles = {dir.filePath("other.btn")};
    ASSERT_TRUE(other->document().SaveButton());
    for (const char* name : {"daisy0.bmp", "lily0.bmp", "iris0.bmp", "aster0.bmp", ".abcdefgh.part"})
        makePicture(dir.filePath(QString("images/") + name));
    addPicture(*window, dir.filePath("images"), "aster0.bmp", 90, 90, 600, 300);
    const auto inode = [&](const QString& name, int offset = 0) {
        struct stat info {};
        ::stat(QFile::encodeName(dir.filePath("images/" + name)).constData(), &info);
        return QByteArray::number(quint64(info.st_ino) + offset);
    };
    writeBytes(dir.filePath(".face.btn.pics"), "C " + inode("rose0.bmp") + " rose0.bmp\n" + "C " +
                                                   inode("tulip0.bmp") + " tulip0.bmp\n" + "C " +
                                                   inode("daisy0.bmp") + " daisy0.bmp\n" + "C " +
                                                   inode("lily0.bmp", 1) + " lily0.bmp\n" + "C " +
                                                   inode("aster0.bmp") + " aster0.bmp\n" +
                                                   "T .abcdefgh.part\nC " + inode("iris0.bmp"));

    document().setIsDirty(true);
    ASSERT_TRUE(document().SaveButton());
    EXPECT_EQ(imagesFiles(), (QStringList{"aster0.bmp", "iris0.bmp", "lily0.bmp", "rose0.bmp", "tulip0.bmp"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"face.btn", "other.btn", "tulip.bmp"}));
}

} // namespace
