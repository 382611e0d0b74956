/*
 * Checks the services around the editor: the tips window, stored settings, the font list, library
 * versions, the common dialogs, the file association and the input box. Most are plain calls
 * compared with expected values, several through tables of cases. Where a service depends on its
 * surroundings, the test replaces them: a fixed random source, a scripted dialog backend, a
 * temporary home folder or a blocked settings path. These replacements act on state shared by the
 * whole program, so the fixtures and tests put it back when they are done.
 */
#include "../AppTestSupport.h"

#include "CommonDialog.h"
#include "InputBox.h"
#include "Settings.h"
#include "frmIdea.h"
#include "frmMain.h"
#include "modMain.h"
#include "modRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// ---- tips ----

struct TipCase {
    const char* text;
    // The random draw, from 0 up to but not including 1.
    double r;
    const char* tip;
};

// GoogleTest finds this by the argument's type and uses it in messages and listings, in place of a
// dump of the struct's bytes.
void PrintTo(const TipCase& row, std::ostream* os)
{
    *os << '"' << row.text << "\" at " << row.r;
}

class TipsSplit : public ::testing::TestWithParam<TipCase> {};

TEST_P(TipsSplit, PicksTheTipAtTheDraw)
{
    EXPECT_EQ(qly::frmIdea::RandomIdea(QString::fromLatin1(GetParam().text), GetParam().r),
              QString::fromLatin1(GetParam().tip));
}

// The index is the draw times the number of lines, rounded down. The first text splits into four
// parts, as its closing line break starts another, so 0.5 * 4 = 2 picks "c". CR LF and a lone LF
// end a line; a lone CR does not, so the last text stays whole.
INSTANTIATE_TEST_SUITE_P(Table, TipsSplit, ::testing::Values(
    TipCase{"a\r\nb\r\nc\r\n", 0.0, "a"},
    TipCase{"a\r\nb\r\nc\r\n", 0.5, "c"},
    TipCase{"a\r\nb\r\nc\r\n", 0.99, ""},
    TipCase{"only", 0.999999, "only"},
    TipCase{"x\r\n\r\ny", 0.5, ""},
    TipCase{"a\nb", 0.9, "b"},
    TipCase{"a\rb", 0.9, "a\rb"}));

class TipsWindow : public ::testing::Test {
protected:
    // The random source belongs to the class, not to one window, so it would otherwise stay fixed
    // for the tests that follow.
    void TearDown() override { qly::frmIdea::setRandomSource({}); }
    // The third argument is what comes back when nothing is stored, which lets a test tell an
    // absent setting from "yes" and "no".
    QString stored() const { return qly::GetSetting("ideas", "show", "missing"); }
    apptest::ScriptedUi ui;
};

TEST_F(TipsWindow, ShowsATipOfTheShippedFileAndStoresTheChoiceOnEveryClose)
{
    qly::frmIdea::setRandomSource([] { return 0.0; });
    // Starts from the opposite of what the first close should store, so the change is visible. The
    // checks also show that the stored "no" does not tick the box of a new window.
    qly::SaveSetting("ideas", "show", "no");
    {
        qly::frmIdea idea;
        EXPECT_FALSE(idea.txtIdea->toPlainText().isEmpty());
        EXPECT_FALSE(idea.chkDont->isChecked());
        idea.reject(); // Esc and the close box
    }
    EXPECT_EQ(stored(), "yes");
    {
        qly::frmIdea idea;
        // The box asks not to show tips, so its sense is the reverse of the stored value: ticked
        // stores "no", unticked "yes".
        idea.chkDont->setChecked(true);
        idea.accept();
    }
    EXPECT_EQ(stored(), "no");
    EXPECT_TRUE(ui.reports.isEmpty());
}

// A settings file that cannot be written (a folder stands in its place) keeps what it held:
// the failure is told once a run, however many settings fail, and never as an error.
TEST_F(TipsWindow, AStoreThatCannotBeWrittenIsToldOnceAndNeverAsAnError)
{
    const QString path = QSettings(QSettings::NativeFormat, QSettings::UserScope, qly::kAppTitle).fileName();
    // The file has to go first, since a folder cannot be created over it. With a folder at that
    // path the settings can be neither read nor written.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    // An earlier failure in the same run would have used up the one message. The second reset
    // below lets later tests see theirs.
    qly::resetSettingsReport();
    qly::frmIdea::setRandomSource([] { return 0.0; });
    // Two closings and the direct call after them make three failed saves, against the single
    // prompt expected.
    for (const bool dont : {true, false}) {
        qly::frmIdea idea;
        idea.chkDont->setChecked(dont);
        idea.accept();
    }
    qly::SaveSetting("ideas", "show", "no");
    // Cleared away before the checks, as a fatal assertion would leave the test at once and the
    // folder would break the settings of later tests.
    QDir(path).removeRecursively();
    qly::resetSettingsReport();

    EXPECT_TRUE(ui.reports.isEmpty());
    ASSERT_EQ(ui.prompts.size(), 1);
    const QString& told = ui.prompts[0].text;
    EXPECT_TRUE(told.startsWith("Quillory could not save its settings: ")) << told.toStdString();
    EXPECT_EQ(ui.prompts[0].style, qly::vbOKOnly | qly::vbExclamation);
    EXPECT_EQ(stored(), "missing");
}

// ---- font list ----

struct FontCase {
    const char* format;
    bool outline;
    bool kept;
};

void PrintTo(const FontCase& row, std::ostream* os)
{
    *os << '"' << row.format << '"' << (row.outline ? " outline" : " bitmap");
}

class FontFilter : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontFilter, KeepsOnlyTrueTypeOutlines)
{
    const FontCase& c = GetParam();
    EXPECT_EQ(qly::IsTrueTypeFace(c.format, c.outline), c.kept);
}

// Both conditions must hold: a face is kept only if its format is TrueType and it has outlines.
// CFF meets just the second, colour bitmaps in a TrueType file just the first.
INSTANTIATE_TEST_SUITE_P(Table, FontFilter, ::testing::Values(
    FontCase{"TrueType", true, true},
    FontCase{"CFF", true, false},      // OpenType with PostScript outlines
    FontCase{"Type 1", true, false},
    FontCase{"PCF", false, false},     // bitmap font
    FontCase{"TrueType", false, false}, // colour bitmaps in a TrueType file
    FontCase{"", true, false}));

TEST(FontList, HoldsTheInstalledTrueTypeFamiliesSortedWithoutAliases)
{
    qly::LoadFonts();
    const QStringList fonts = qly::gastrFonts;
    // Needs these two families on the machine that runs the tests; without them the test fails
    // whatever LoadFonts() does.
    EXPECT_TRUE(fonts.contains("DejaVu Sans"));
    EXPECT_TRUE(fonts.contains("Liberation Serif"));
    for (const char* alias : {"Sans Serif", "Serif", "Monospace", "Sans"})
        EXPECT_FALSE(fonts.contains(alias)) << alias;
    // Neighbours may compare equal, because families whose names differ only in case are both
    // allowed to stay.
    for (qsizetype i = 1; i < fonts.size(); ++i)
        EXPECT_LE(fonts[i - 1].compare(fonts[i], Qt::CaseInsensitive), 0);
    EXPECT_EQ(fonts.count("DejaVu Sans"), 1) << "a family of several faces is listed once";
}

TEST(FontList, SortKeepsNamesThatDifferOnlyInCaseAndCopesWithLongSortedLists)
{
    QStringList names{"b", "A", "a", "B", "C059 [urw]"};
    qly::QuickSort(names, int16_t(0), int16_t(names.size() - 1));
    ASSERT_EQ(names.size(), 5);
    // Compared in lower case, since the order between "A" and "a" is left open; what counts is
    // that both are still there.
    EXPECT_EQ(names[0].toLower(), "a");
    EXPECT_EQ(names[1].toLower(), "a");
    EXPECT_EQ(names[2].toLower(), "b");
    EXPECT_EQ(names[4], "C059 [urw]");

    QStringList many;
    // Padding to six digits makes text order the same as number order, so the list is sorted from
    // the start. That is the hard case for a quicksort that takes its pivot from an end: it would
    // recurse about 20000 levels deep.
    for (int i = 0; i < 20000; ++i)
        many << QString("Font %1").arg(i, 6, 10, QChar('0'));
    const QStringList sorted = many;
    qly::QuickSort(many, qsizetype(0), many.size() - 1);
    EXPECT_EQ(many, sorted);
}

// ---- library versions ----

TEST(VersionCheck, WarnsOnlyForAnotherVersionThatCouldBeRead)
{
    EXPECT_EQ(qly::frmMain::VersionMessage("lumpack.ocx", "1.0.0.71", "1.0.0.71"), QString());
    EXPECT_EQ(qly::frmMain::VersionMessage("lumpack.ocx", "1.0.0.71", ""), QString());
    EXPECT_EQ(qly::frmMain::VersionMessage("lumpack.ocx", "1.0.0.71", "1.0.0.70"),
              "You are using the incorrect version of lumpack.ocx.\r\nv1.0.0.71 was expected.  v1.0.0.70 was found.");
}

// ---- common dialogs ----

class CancellingBackend : public qly::DialogBackend {
public:
    bool chooseColor(uint32_t&, QWidget*) override { return false; }
    bool chooseFont(qly::FontChoice&, QWidget*) override { return false; }
    bool chooseOpenFile(const QString&, const QString&, QString&, QWidget*) override { return false; }
    bool chooseSaveFile(const QString&, const QString&, QString& f, QWidget*) override
    {
        // The name is written even when the answer is a cancel, so a dialog that copies it without
        // looking at the result is caught by the test below.
        f = "/tmp/a b/face.btn";
        return accept;
    }
    bool accept = false;
};

} // namespace

// The parameter is the dialog call alone (the test's name says which): GoogleTest finds its
// printer through the call's argument type, so it sits in that type's namespace.
namespace qly {
static void PrintTo(const std::function<void(CommonDialog&)>&, std::ostream* os)
{
    *os << "a Show call on a CommonDialog";
}
} // namespace qly

namespace {

class CommonDialogs : public ::testing::TestWithParam<std::function<void(qly::CommonDialog&)>> {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<CancellingBackend>();
        // Taken before the backend is handed over, as the unique_ptr is empty afterwards. The raw
        // pointer lets a test steer the backend and is good only until TearDown() puts the
        // previous one back.
        scripted = backend.get();
        previous = qly::setDialogBackend(std::move(backend));
    }
    void TearDown() override { qly::setDialogBackend(std::move(previous)); }
    CancellingBackend* scripted = nullptr;
    std::unique_ptr<qly::DialogBackend> previous;
};

TEST_P(CommonDialogs, CancelRaises32755OrLeavesEveryPropertyAsSet)
{
    // The constructor's argument decides what a cancel does: true raises an error, false returns
    // quietly.
    qly::CommonDialog raising(true);
    try {
        GetParam()(raising);
        FAIL() << "no error raised";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 32755);
    }
    qly::CommonDialog quiet(false);
    // Together these cover what the four dialogs can change, so one set of checks serves whichever
    // call the parameter makes.
    quiet.Color = 0x00123456;
    quiet.FontName = "DejaVu Sans";
    quiet.FontSize = 12.5;
    quiet.FileName = "kept.btn";
    GetParam()(quiet);
    EXPECT_EQ(quiet.Color, 0x00123456u);
    EXPECT_EQ(quiet.FontName, "DejaVu Sans");
    EXPECT_EQ(quiet.FontSize, 12.5);
    EXPECT_EQ(quiet.FileName, "kept.btn");
}

// The names are picked by position, so they have to stay in the order of the calls.
INSTANTIATE_TEST_SUITE_P(Kinds, CommonDialogs, ::testing::Values(
    [](qly::CommonDialog& d) { d.ShowColor(); }, [](qly::CommonDialog& d) { d.ShowFont(); },
    [](qly::CommonDialog& d) { d.ShowOpen(); }, [](qly::CommonDialog& d) { d.ShowSave(); }),
    [](const auto& info) { return std::string(std::array{"Color", "Font", "Open", "Save"}.at(info.index)); });

// A plain test on the parameterized fixture, to reuse its backend; it has no parameter, so it must
// not call GetParam().
TEST_F(CommonDialogs, FilterAndFileTitle)
{
    // A description that already ends in its pattern is taken as it is, while "Pictures" gets "
    // (*.bmp)" added. Pairs are joined by two semicolons, as Qt's file dialogs expect.
    EXPECT_EQ(qly::CommonDialog::qtFilter("Button Files (*.btn)|*.btn"), "Button Files (*.btn)");
    EXPECT_EQ(qly::CommonDialog::qtFilter("Pictures|*.bmp|All|*.*"), "Pictures (*.bmp);;All (*.*)");
    scripted->accept = true;
    qly::CommonDialog dialog(true);
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName, "/tmp/a b/face.btn");
    EXPECT_EQ(dialog.FileTitle, "face.btn");
}

// ---- file association ----

// The desktop's per-user folders of this test, under a home of its own.
class Association : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedHome = qgetenv("HOME");
        // Must come before the two folder queries below, which build on HOME where no XDG variable
        // overrides it.
        qputenv("HOME", home.path().toUtf8());
        dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QFile icon(home.path() + "/icon.png");
        icon.open(QIODevice::WriteOnly);
        icon.write("png");
    }
    void TearDown() override { qputenv("HOME", savedHome); }

    // A file that cannot be opened reads as empty, so a missing one shows up as a failed
    // contains() check.
    QByteArray read(const QString& path) const
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir home;
    QByteArray savedHome;
    QString dataHome;
    QString configHome;
};

TEST_F(Association, WritesItsFilesOnceAndNeverOverridesTheUsersDefault)
{
    const QString program = "/opt/q dir/quillory";
    // The result counts what was written: 4 on the first run, 0 when everything is already in
    // place, and 1 when only the program's path differs.
    EXPECT_EQ(qly::CreateAssociation(program, home.path() + "/icon.png"), 4);
    const QString desktop = dataHome + "/applications/quillory.desktop";
    EXPECT_TRUE(read(desktop).contains("Exec=\"/opt/q dir/quillory\" %f\n"));
    EXPECT_TRUE(read(desktop).contains("MimeType=application/x-quillory-button;"));
    const QByteArray mime = read(dataHome + "/mime/packages/quillory.xml");
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.btn\"/>"));
    EXPECT_TRUE(mime.contains("<comment>Quillory Button File</comment>"));
    EXPECT_TRUE(read(configHome + "/mimeapps.list").contains("application/x-quillory-button=quillory.desktop"));

    const QDateTime written = QFileInfo(desktop).lastModified();
    EXPECT_EQ(qly::CreateAssociation(program, home.path() + "/icon.png"), 0);
    // The count alone could hide a rewrite with the same content; the unchanged time shows that
    // the file was left alone.
    EXPECT_EQ(QFileInfo(desktop).lastModified(), written);

    QFile defaults(configHome + "/mimeapps.list");
    defaults.open(QIODevice::WriteOnly);
    defaults.write("[Default Applications]\napplication/x-quillory-button=other.desktop\n");
    defaults.close();
    // The new path calls for a new desktop entry, but the default the user has given to another
    // program must stay exactly as it was.
    EXPECT_EQ(qly::CreateAssociation("/elsewhere/quillory", home.path() + "/icon.png"), 1);
    EXPECT_EQ(read(configHome + "/mimeapps.list"),
              "[Default Applications]\napplication/x-quillory-button=other.desktop\n");
}

TEST_F(Association, FailsSilentlyWhereNothingCanBeWritten)
{
    // Puts an ordinary file where the data folder should be, so no folder can be created below it.
    // The parent has to be made again because rmpath() also removes parents that have become
    // empty.
    QDir().rmpath(dataHome);
    QDir().mkpath(QFileInfo(dataHome).absolutePath());
    QFile blocker(dataHome);
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    EXPECT_NO_THROW(qly::CreateAssociation("/opt/quillory", home.path() + "/icon.png"));
    EXPECT_FALSE(QFileInfo::exists(dataHome + "/applications/quillory.desktop"));
}

TEST(AssociationExec, QuotesAndEscapesEveryProgramPath)
{
    EXPECT_EQ(qly::desktopExecLine("/opt/q/quillory"), "\"/opt/q/quillory\" %f");
    EXPECT_EQ(qly::desktopExecLine("/tmp/q dir/quillory"), "\"/tmp/q dir/quillory\" %f");
    // Two layers of escaping: quoting puts a backslash before the dollar sign, and the desktop
    // file's string rules double that backslash. A backslash in the path thus becomes four, while
    // a percent sign is doubled to keep it apart from field codes such as %f.
    EXPECT_EQ(qly::desktopExecLine("/tmp/q$d/quillory"), "\"/tmp/q\\\\$d/quillory\" %f");
    EXPECT_EQ(qly::desktopExecLine("/tmp/a\"b`c/q"), "\"/tmp/a\\\\\"b\\\\`c/q\" %f");
    EXPECT_EQ(qly::desktopExecLine("/tmp/a\\b/q"), "\"/tmp/a\\\\\\\\b/q\" %f");
    EXPECT_EQ(qly::desktopExecLine("/tmp/100%/q"), "\"/tmp/100%%/q\" %f");
}

} // namespace

// ---- input box ----

// The real input box leaves room beside its title for the frame's icon and buttons, is of a
// fixed size (a window manager offers no resizing or maximising), answers what the user typed
// over the default, and answers nothing when cancelled.
TEST(InputBoxDialog, HasRoomForItsTitleAndAnswersWhatWasTyped)
{
    const QString title = "Enter New Text";
    int width = 0, titleWidth = 0;
    bool fixedSize = false;
    const auto answerWith = [&](bool accept) {
        // InputBox() blocks until its dialog closes, so the answer is queued beforehand and runs
        // inside the dialog's own event loop. The flag is captured by value, since the parameter
        // is gone by then.
        QTimer::singleShot(0, [&, accept] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            width = box->width();
            fixedSize = box->minimumSize() == box->maximumSize();
            titleWidth = box->fontMetrics().horizontalAdvance(title);
            auto* line = box->findChild<QLineEdit*>();
            // Typing then replaces the default text instead of adding to it.
            line->selectAll();
            QTest::keyClicks(line, "Arch & Pennant");
            accept ? box->accept() : box->reject();
        });
    };
    answerWith(true);
    EXPECT_EQ(qly::InputBox("Enter new text", title, "old text"), "Arch & Pennant");
    // 150 pixels beyond the title's own width are the room expected for the icon and buttons.
    EXPECT_GE(width, titleWidth + 150);
    EXPECT_TRUE(fixedSize);
    answerWith(false);
    EXPECT_EQ(qly::InputBox("Enter new text", title, "old text"), "");
}
