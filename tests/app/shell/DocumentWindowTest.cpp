/*
 * Opens document windows inside a real main window and checks what the user meets: captions,
 * activation, icon, closing and saving, the drawn face, colours and start-up. The fixture zeroes
 * the global window counters and shows a new main window before each test. Questions, dialogs and
 * error reports go to a scripted user interface that takes its answers from the test and records
 * what it was asked; two tests put the real dialogs in for a while. Closing and layout finish in
 * the event loop, so checks on them come after settle() or a wait.
 */
#include "../AppTestSupport.h"
#include "MainWindowStart.h"

#include "CommonDialog.h"
#include "ProgramPaths.h"
#include "Settings.h"
#include "clsButton.h"
#include "frmButton.h"
#include "frmIdea.h"
#include "frmMain.h"
#include "modGeneral.h"

#include "objects/Dispatch.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using qly::frmButton;
using shelltest::settle;

// A main window of its own with the counters of a fresh start.
class DocumentWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::registerControlLibraries();
        // The counters are globals that outlive a test, and captions are numbered from them:
        // without the reset the first window here would not be plain "Untitled Button".
        qly::gintButtonCount = 0;
        qly::gintOpenButtons = 0;
        main = std::make_unique<qly::frmMain>();
        main->show();
    }

    void TearDown() override
    {
        // Runs before the members are destroyed, so the windows close while both the main window
        // and the scripted answers still exist.
        shelltest::closeDocumentWindows(*main);
    }

    // A window whose document counts as changed, so that closing it asks about saving.
    frmButton* newDirtyWindow()
    {
        frmButton* window = qly::NewButton();
        window->document().setIsDirty(true);
        return window;
    }

    // Declared before main and therefore destroyed after it: a prompt raised while the main window
    // goes away still finds the script.
    apptest::ScriptedUi ui;
    std::unique_ptr<qly::frmMain> main;
};

// The number in a caption comes from how many windows were ever created. With three created and
// two closed, the next one is (4), although only two are then open.
TEST_F(DocumentWindows, CaptionsCountWindowsCreatedNotWindowsOpen)
{
    QPointer<frmButton> first = qly::NewButton();
    QPointer<frmButton> second = qly::NewButton();
    QPointer<frmButton> third = qly::NewButton();
    EXPECT_EQ(first->windowTitle(), "Untitled Button");
    EXPECT_EQ(second->windowTitle(), "Untitled Button (2)");
    EXPECT_EQ(third->windowTitle(), "Untitled Button (3)");
    first->close();
    second->close();
    // Lets the closed windows be deleted; the QPointers turn null only when that has happened.
    settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    frmButton* fourth = qly::NewButton();
    EXPECT_EQ(fourth->windowTitle(), "Untitled Button (4)");
    EXPECT_EQ(qly::gintOpenButtons, 2);
    EXPECT_TRUE(ui.prompts.isEmpty());
}

// An open whose dialog is cancelled, and a plain close, leave the user in the document
// they worked in last, not in whichever window happens to come first.
TEST_F(DocumentWindows, ClosingTheActiveWindowGoesBackToTheOneUsedBefore)
{
    // The order of use is set apart from the order of creation: first, second, third are created,
    // then second is made active again, so a fallback to the first or the last created window
    // would fail.
    frmButton* first = qly::NewButton();
    frmButton* second = qly::NewButton();
    frmButton* third = qly::NewButton();
    QMdiArea* area = main->mdiArea();
    area->setActiveSubWindow(second);

    frmButton* opening = qly::NewButton();
    ASSERT_EQ(area->activeSubWindow(), opening);
    // No file is scripted, so the open dialog counts as cancelled. The window made for the opening
    // goes away again, which leaves three, and second is active as before.
    opening->ProcessOpenButtonCommand(QString());
    settle();
    EXPECT_EQ(main->documentWindows().size(), 3);
    EXPECT_EQ(area->activeSubWindow(), second);

    // Now third was used just before first. Closing first has to lead to third, while second is
    // the earliest created of those left.
    area->setActiveSubWindow(third);
    area->setActiveSubWindow(first);
    first->close();
    settle();
    EXPECT_EQ(area->activeSubWindow(), third);
    EXPECT_TRUE(ui.prompts.isEmpty());
}

// The windows carry the program's own icon, which the splash and About windows show, not
// the toolkit's stand-in: the title bar of a document window draws it.
TEST_F(DocumentWindows, WindowsShowTheProgramsIcon)
{
    frmButton* window = qly::NewButton();
    // A document window in its normal state has a title bar of its own, which the grab below
    // needs.
    window->showNormal();
    settle();
    const QIcon expected(qly::ProgramPaths::iconFile());
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(window->windowIcon().pixmap(16).toImage(), expected.pixmap(16).toImage());

    // Describes the title bar to the style by hand, so that the style itself says where it puts
    // the icon. Only that box is grabbed, and the caption text cannot add to the count.
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.titleBarFlags = window->windowFlags();
    bar.rect = QRect(0, 0, window->width(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    const QRect iconBox = window->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarSysMenu, window);
    const QImage drawn = window->grab(iconBox).toImage();
    const QImage coin = expected.pixmap(iconBox.size()).toImage();
    // Counts visible pixels with much red, a fair amount of green and little blue. A gold such as
    // (220, 170, 40) counts; white and grey do not, as their blue is as high as their red. A count
    // is used because the style may scale the icon, so exact pixels need not match.
    const auto warmPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.alpha() > 0 && c.red() > 180 && c.blue() < 120 && c.green() > 100;
            }
        }
        return count;
    };
    // The expected icon must hold such pixels at this size, or the next check would say nothing
    // about the title bar.
    ASSERT_GT(warmPixels(coin), 0);
    EXPECT_GT(warmPixels(drawn), 0) << "the title bar shows another picture";
}

// One way to close a window: its state before, the answers given to the questions, whether the
// save dialog gets a file name, and then what is expected of the window and the numbers of
// questions and error reports.
struct CloseCase {
    const char* name;
    bool dirty;
    bool promptSave;
    QList<int> answers;
    bool saveAnswered;
    bool stillOpen;
    int prompts;
    int reports;
};

// Lets the test framework name the row in its messages instead of dumping its bytes.
void PrintTo(const CloseCase& row, std::ostream* os)
{
    *os << row.name;
}

class ClosePrompt : public DocumentWindows, public ::testing::WithParamInterface<CloseCase> {};

// A question comes only when the document is changed and blnPromptSave is set. After it, the
// window closes on "No" or on a save that took place, and stays on "Cancel" or a cancelled save.
TEST_P(ClosePrompt, AsksOnlyForChangesAndKeepsTheWindowUnlessAllowed)
{
    const CloseCase& c = GetParam();
    QPointer<frmButton> window = qly::NewButton();
    window->document().setIsDirty(c.dirty);
    window->blnPromptSave = c.promptSave;
    ui.answers = c.answers;
    QTemporaryDir folder;
    // Without a file name the scripted save dialog behaves as cancelled, which is how "Yes" can
    // end with the window still open.
    if (c.saveAnswered)
        ui.dialogs->saveFile = folder.path() + "/saved.btn";
    window->close();
    settle();
    EXPECT_EQ(!window.isNull(), c.stillOpen);
    // Stops the test on a wrong count, because the first prompt is read next.
    ASSERT_EQ(ui.prompts.size(), c.prompts);
    if (c.prompts) {
        EXPECT_EQ(ui.prompts[0].text, "Save button Untitled Button before closing?");
        EXPECT_EQ(ui.prompts[0].style, qly::vbYesNoCancel);
    }
    // "Yes" saves through the document; a save that did not happen keeps the window.
    EXPECT_EQ(ui.reports.size(), c.reports);
    EXPECT_EQ(QFileInfo::exists(folder.path() + "/saved.btn"), c.saveAnswered);
    // A refused close must leave the changes and the prompt flag as they were, so that the next
    // attempt asks again.
    if (window) {
        EXPECT_TRUE(window->document().IsDirty());
        EXPECT_TRUE(window->blnPromptSave);
    }
}

// PromptSkippedOnce is the changed document that closes without a question because the flag is
// off. ChangedYesSaveCancelled expects no report: cancelling the save is a choice of the user and
// not an error.
INSTANTIATE_TEST_SUITE_P(Table, ClosePrompt, ::testing::Values(
    CloseCase{"Unchanged", false, true, {}, false, false, 0, 0},
    CloseCase{"ChangedCancel", true, true, {qly::vbCancel}, false, true, 1, 0},
    CloseCase{"ChangedNo", true, true, {qly::vbNo}, false, false, 1, 0},
    CloseCase{"ChangedYesSaved", true, true, {qly::vbYes}, true, false, 1, 0},
    CloseCase{"ChangedYesSaveCancelled", true, true, {qly::vbYes}, false, true, 1, 0},
    CloseCase{"PromptSkippedOnce", true, false, {}, false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentWindows, ExitAsksEveryWindowBeforeAnyClosesAndACancelKeepsThemAll)
{
    // Sets up the working folder, so that the test can see it survive a cancelled exit and
    // disappear with a completed one.
    main->CheckFolders();
    const QString temp = qly::ProgramPaths::workingFolder();
    ASSERT_TRUE(QDir(temp).exists());
    for (int i = 0; i < 3; ++i)
        newDirtyWindow();
    settle();

    // The second window's "Cancel" ends the asking, so the third is not asked: two prompts. The
    // first window, already answered with "No", must stay open too, which works only if closing
    // waits until all have answered.
    ui.answers = {qly::vbNo, qly::vbCancel};
    EXPECT_FALSE(main->close());
    settle();
    EXPECT_EQ(ui.prompts.size(), 2);
    EXPECT_EQ(main->documentWindows().size(), 3);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(QDir(temp).exists());

    // The prompts are cleared to count the second attempt alone. It asks all three again, as the
    // earlier "No" is not remembered.
    ui.prompts.clear();
    ui.answers = {qly::vbNo, qly::vbNo, qly::vbNo};
    EXPECT_TRUE(main->close());
    settle();
    EXPECT_EQ(ui.prompts.size(), 3);
    EXPECT_TRUE(main->documentWindows().isEmpty());
    EXPECT_EQ(qly::gintOpenButtons, 0);
    EXPECT_FALSE(QDir(temp).exists());
}

// The circle stays hidden until the start-up timer has fired and the layout is done; the timer
// must then be stopped.
TEST_F(DocumentWindows, TheFaceShowsAfterTheOneShotTick)
{
    frmButton* window = qly::NewButton();
    EXPECT_FALSE(window->shpCircle.Visible);
    QTRY_VERIFY(window->blnLayoutDone);
    // The face reaches to pixel 291, so the canvas has to be larger than that before its pixels
    // are read.
    QTRY_VERIFY(window->canvas()->width() > 300 && window->canvas()->height() > 300);
    EXPECT_FALSE(window->tmrStartup.isActive());
    window->document().setColor(0x000000FF); // red
    const QImage face = window->canvas()->grab().toImage();
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // 15 twips a pixel: the circle spans 28..291, centred on 160; the inner circle 52..267.
    EXPECT_EQ(face.pixel(160, 160), red);
    EXPECT_EQ(face.pixel(10, 10), white);
    EXPECT_EQ(face.pixel(30, 160), red);
    EXPECT_EQ(face.pixel(26, 160), white);
    EXPECT_EQ(face.pixel(28, 160), qRgb(0, 0, 0));
    // Counts black pixels in the leftmost column of the inner circle over 80 rows. A range is
    // accepted, since the exact number depends on how the line pattern falls.
    int dots = 0;
    for (int y = 120; y < 200; ++y)
        dots += face.pixel(52, y) == qRgb(0, 0, 0);
    EXPECT_GT(dots, 5);
    EXPECT_LT(dots, 60);
}

TEST_F(DocumentWindows, BackgroundColourCancelledStillMarksChangedAndKeepsTheUndoStep)
{
    frmButton* window = qly::NewButton();

    // No colour is scripted, so the dialog counts as cancelled. The colour stays white, but the
    // undo step is recorded and the document is marked as changed.
    window->FormBackColor();
    EXPECT_EQ(window->document().Color(), 0x00FFFFFFu);
    EXPECT_TRUE(window->document().IsDirty());
    EXPECT_EQ(window->document().UndoType, 5);
    EXPECT_EQ(window->document().UndoColor, 0x00FFFFFFu);

    // Colours are stored with red in the lowest byte, so this is green. It must reach the
    // document, the circle and BackgroundColor, while the undo colour holds the white from before.
    ui.dialogs->colour = 0x0000FF00;
    window->FormBackColor();
    EXPECT_EQ(window->document().Color(), 0x0000FF00u);
    EXPECT_EQ(window->shpCircle.BackColor, 0x0000FF00u);
    EXPECT_EQ(window->document().UndoColor, 0x00FFFFFFu);
    EXPECT_EQ(window->BackgroundColor(), 0x0000FF00);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(DocumentWindows, TheRealColourDialogAnswersThroughTheDocumentWindow)
{
    // Replaces the scripted dialogs by the real ones; the old backend is kept and put back as soon
    // as the command returns.
    auto previous = qly::setDialogBackend(std::make_unique<qly::QtDialogBackend>());
    frmButton* window = qly::NewButton();
    window->document().setColor(0x00C08040);
    // The command blocks in the modal dialog, so the timer is set beforehand and fires inside the
    // dialog's own event loop. It picks another colour and then cancels: the picked colour must
    // not get through.
    QTimer::singleShot(50, [] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            dialog->setCurrentColor(QColor(1, 2, 3));
            dialog->reject();
        }
    });
    window->FormBackColor();
    qly::setDialogBackend(std::move(previous));
    EXPECT_EQ(window->document().Color(), 0x00C08040u);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Typed without a suffix in the real save dialog, a name takes the button files' ".btn", so
// the open dialog lists what was saved; a typed suffix is kept.
TEST_F(DocumentWindows, TheRealSaveDialogGivesANameTypedWithoutASuffixTheButtonFilesOne)
{
    QTemporaryDir folder;
    auto previous = qly::setDialogBackend(std::make_unique<qly::QtDialogBackend>());
    for (const char* typed : {"second.btn", "first"}) {
        frmButton* window = qly::NewButton();
        const QString name = folder.filePath(QString::fromLatin1(typed));
        // Types the name where the user would and presses the dialog's default button.
        QTimer answer;
        // Ticks every 20 ms until the dialog and its name field exist; a tick that comes too early
        // just returns and leaves the timer running.
        QObject::connect(&answer, &QTimer::timeout, [&answer, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!edit)
                return;
            // Stopped before the key is sent, so that no further tick types into a dialog that is
            // already closing.
            answer.stop();
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        answer.start(20);
        window->ProcessSaveCommand();
    }
    qly::setDialogBackend(std::move(previous));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("first.btn")));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("second.btn")));
    // Exactly two files: neither a bare "first" nor a doubled suffix on "second.btn" may be left
    // beside them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Names are matched without regard to case, arguments are passed as a list, and properties can be
// read in the same way. The transparent command is a switch: the call by name turns picking on,
// the direct call turns it off.
TEST_F(DocumentWindows, CommandsAreCallableByName)
{
    frmButton* window = qly::NewButton();
    objects::call(window, "processtransparentcommand");
    EXPECT_TRUE(window->blnPickTransparent);
    window->ProcessTransparentCommand();
    EXPECT_FALSE(window->blnPickTransparent);
    objects::call(window, "ProcessAspectRatioCommand", {true});
    EXPECT_TRUE(window->document().LockAspectRatio());
    EXPECT_EQ(objects::get(window, "BackgroundColor").toInt(), 0x00FFFFFF);
}

TEST_F(DocumentWindows, LoadOpensTheCommandLineInTheFirstWindowAndShowsTipsUnlessOff)
{
    QTemporaryDir folder;
    // Spaces in both the folder and the file name check that the command line is taken as one
    // path.
    const QString path = folder.path() + "/x y/My Face.btn";
    QDir().mkpath(folder.path() + "/x y");
    frmButton* saved = qly::NewButton();
    saved->document().setColor(0x000000FF);
    ui.dialogs->saveFile = path;
    saved->ProcessSaveCommand();
    ASSERT_TRUE(QFileInfo::exists(path));
    saved->close();
    settle();
    ASSERT_TRUE(main->documentWindows().isEmpty());

    // Written with a capital, "No" does not switch the tips off, and the dialog is expected; the
    // tests further down store "no" to start without it.
    qly::SaveSetting("ideas", "show", "No");
    QString tipsTitle;
    // MDIForm_Load waits in the tips dialog, so the closing is queued before the call.
    QTimer::singleShot(50, [&] {
        if (auto* idea = qobject_cast<qly::frmIdea*>(QApplication::activeModalWidget())) {
            tipsTitle = idea->windowTitle();
            idea->reject();
        }
    });
    main->MDIForm_Load(path);
    settle();
    EXPECT_EQ(tipsTitle, "Bright Idea of the Day!");
    ASSERT_EQ(main->documentWindows().size(), 1);
    // The red saved earlier shows that the file was really loaded, and the count of one that it
    // went into the first window instead of a second.
    EXPECT_EQ(main->documentWindows().constFirst()->BackgroundColor(), 0x000000FF);
    // A maximised document window adds its caption to the main window's, as MDI frames do.
    EXPECT_TRUE(main->windowTitle().startsWith("Quillory"));
    // Tips were shown and closed unticked; no library version message, no error.
    EXPECT_EQ(qly::GetSetting("ideas", "show"), "yes");
    EXPECT_TRUE(ui.prompts.isEmpty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

} // namespace

// ---- what the user sees first ----

namespace {

// Whether any pixel of the grab within radius of at has the colour.
bool colourNear(const QImage& image, QPoint at, QRgb colour, int radius = 2)
{
    // A radius of 2 looks at 25 pixels, so an edge drawn a pixel or two aside still counts;
    // positions outside the image are skipped.
    for (int y = at.y() - radius; y <= at.y() + radius; ++y) {
        for (int x = at.x() - radius; x <= at.x() + radius; ++x) {
            if (image.valid(x, y) && image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

TEST_F(DocumentWindows, StartsMaximisedWithTheFirstDocumentWindowFillingTheWorkArea)
{
    // Keeps the tips away, since nothing here would close that modal dialog.
    qly::SaveSetting("ideas", "show", "no");
    main->MDIForm_Load(QString());
    ASSERT_EQ(main->documentWindows().size(), 1);
    frmButton* first = main->documentWindows().constFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->blnLayoutDone; }));
    EXPECT_TRUE(main->isMaximized());
    EXPECT_TRUE(first->isMaximized());
    // Both rectangles are in the viewport's coordinates, as document windows are its children.
    EXPECT_EQ(first->geometry(), main->mdiArea()->viewport()->rect());

    // What the window system was given: the face circle (2.75 inches at 420 twips from the
    // corner) shows, not the work area's grey.
    main->repaint();
    const QImage grab = QGuiApplication::primaryScreen()->grabWindow(main->winId()).toImage();
    // The grab covers the whole main window, so the canvas position is converted to that window's
    // coordinates first.
    const QPoint canvas = first->canvas()->mapTo(main.get(), QPoint(0, 0));
    EXPECT_EQ(grab.pixel(canvas + QPoint(160, 160)), qRgb(255, 255, 255));
    EXPECT_TRUE(colourNear(grab, canvas + QPoint(28, 160), qRgb(0, 0, 0)));
    EXPECT_TRUE(colourNear(grab, canvas + QPoint(291, 160), qRgb(0, 0, 0)));
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(DocumentWindows, MainWindowCaptionFollowsTheFirstSave)
{
    qly::SaveSetting("ideas", "show", "no");
    main->MDIForm_Load(QString());
    frmButton* window = main->documentWindows().constFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->blnLayoutDone; }));
    // The main window adds the maximised document's caption in brackets. After the save both
    // captions must change by themselves, to the file name without its folder.
    EXPECT_EQ(main->windowTitle(), "Quillory - [Untitled Button]");
    QTemporaryDir folder;
    ui.dialogs->saveFile = folder.path() + "/Face.btn";
    window->ProcessSaveCommand();
    settle();
    ASSERT_TRUE(QFileInfo::exists(folder.path() + "/Face.btn"));
    EXPECT_EQ(window->windowTitle(), "Face.btn");
    EXPECT_EQ(main->windowTitle(), "Quillory - [Face.btn]");
}
