/*
 * Drives the main window's toolbars against a fake document and checks which command each key
 * sends, which keys are enabled, and how the font box behaves; a last test tiles MDI windows. The
 * fixture gives MainToolbars two callbacks, one returning the current document or null and one
 * making a new window, both backed by the same recording object. A triggered key ends up as text
 * in that object's call list, which the tests compare with the expected strings. The open flag
 * decides whether the toolbars find a document, so tests set it before they act.
 */
#include "../AppTestSupport.h"

#include "MainToolbars.h"
#include "WindowArrangement.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using qly::MainToolbars;

// A document window that only records the commands it receives, by name and argument.
class RecordingDocument : public QObject {
    Q_OBJECT

public:
    // Kept in the order of arrival, so comparing the whole list also catches a command that is
    // sent twice or out of turn.
    QStringList calls;

    // The toolbars get this object as a plain QObject, so its commands can be reached only through
    // the meta-object. Q_INVOKABLE puts them there, and the parameter types are part of the
    // signature Qt records: qint32 here, short for ProcessJustifyCommand.
    Q_INVOKABLE void ProcessInsertCommand(qint32 intType) { record("ProcessInsertCommand", intType); }
    Q_INVOKABLE void ProcessDuplicateCommand() { record("ProcessDuplicateCommand"); }
    Q_INVOKABLE void ProcessSaveCommand() { record("ProcessSaveCommand"); }
    Q_INVOKABLE void ProcessCopyCommand() { record("ProcessCopyCommand"); }
    Q_INVOKABLE void ProcessCutCommand() { record("ProcessCutCommand"); }
    Q_INVOKABLE void ProcessPasteCommand() { record("ProcessPasteCommand"); }
    Q_INVOKABLE void ProcessCenterCommand() { record("ProcessCenterCommand"); }
    Q_INVOKABLE void ProcessDeleteCommand() { record("ProcessDeleteCommand"); }
    Q_INVOKABLE void ProcessToFrontCommand() { record("ProcessToFrontCommand"); }
    Q_INVOKABLE void ProcessToBackCommand() { record("ProcessToBackCommand"); }
    Q_INVOKABLE void ProcessFontEnlargeCommand() { record("ProcessFontEnlargeCommand"); }
    Q_INVOKABLE void ProcessFontShrinkCommand() { record("ProcessFontShrinkCommand"); }
    Q_INVOKABLE void ProcessUnderlineCommand(bool blnPressed) { record("ProcessUnderlineCommand", blnPressed); }
    Q_INVOKABLE void ProcessItalicCommand(bool blnPressed) { record("ProcessItalicCommand", blnPressed); }
    Q_INVOKABLE void ProcessBoldCommand(bool blnPressed) { record("ProcessBoldCommand", blnPressed); }
    Q_INVOKABLE void ProcessPrintCommand() { record("ProcessPrintCommand"); }
    Q_INVOKABLE void ProcessJustifyCommand(short intAlignment) { record("ProcessJustifyCommand", intAlignment); }
    Q_INVOKABLE void ProcessUndoCommand() { record("ProcessUndoCommand"); }
    Q_INVOKABLE void ProcessPrintPreviewCommand() { record("ProcessPrintPreviewCommand"); }
    Q_INVOKABLE void ProcessRotateCommand() { record("ProcessRotateCommand"); }
    Q_INVOKABLE void ProcessTransparentCommand() { record("ProcessTransparentCommand"); }
    Q_INVOKABLE void ProcessFontChangeCommand(const QString& strFontName) { record("ProcessFontChangeCommand", strFontName); }
    Q_INVOKABLE void ProcessOpenButtonCommand(const QString& strString) { record("ProcessOpenButtonCommand", strString); }
    Q_INVOKABLE void ProcessScanCommand() { record("ProcessScanCommand"); }
    Q_INVOKABLE void ProcessAspectRatioCommand(bool blnFlag) { record("ProcessAspectRatioCommand", blnFlag); }

private:
    // A default QVariant is invalid and stands for a command without an argument, recorded as the
    // bare name. An empty string is still a valid argument and leaves its brackets:
    // ProcessOpenButtonCommand(). A bool is written as true or false.
    void record(const char* member, const QVariant& argument = {})
    {
        calls.append(argument.isValid() ? QStringLiteral("%1(%2)").arg(member, argument.toString()) : member);
    }
};

// The toolbars on a window of their own, with one recording document open or none.
class Toolbars : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both callbacks read the fixture when they are called, so a test can change open halfway
        // through. Making a window sets open, and the next command then finds the document; each
        // new window is the same object, and only newWindows tells them apart.
        toolbars = new MainToolbars(&main, [this]() -> QObject* { return open ? &document : nullptr; },
                                    [this]() -> QObject* {
                                        ++newWindows;
                                        open = true;
                                        return &document;
                                    });
        main.show();
    }

    QAction* key(QToolBar* toolbar, const char* name) { return MainToolbars::Key(toolbar, name); }

    // A hidden key never counts as enabled: it cannot be clicked.
    static QStringList enabledKeys(QToolBar* toolbar)
    {
        QStringList keys;
        for (QAction* action : toolbar->actions()) {
            // Separators and the ComboPlace entry are actions too and would otherwise turn up in
            // the list. The rest keep the toolbar's order, so the expected lists check the order
            // of the keys as well.
            if (action->isEnabled() && !action->isSeparator() && action->objectName() != "ComboPlace")
                keys.append(action->objectName());
        }
        return keys;
    }

    apptest::ScriptedUi ui;
    QMainWindow main;
    MainToolbars* toolbars = nullptr;
    RecordingDocument document;
    bool open = true;
    int newWindows = 0;
};

// The tools flag picks the toolbar, which the key name alone cannot do: Center justifies text on
// tlbGeneral but centres the object on tlbTools. An empty call means that no command may arrive.
struct RouteCase {
    bool tools;
    const char* key;
    const char* call;
};

// The rows are instantiated without a name generator, so GoogleTest only numbers them; this text
// shows which key failed.
void PrintTo(const RouteCase& row, std::ostream* os)
{
    *os << row.key << " -> " << row.call;
}

// Toolbars already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Routing : public Toolbars, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, EachKeyReachesItsCommandOnTheActiveWindow)
{
    const RouteCase& c = GetParam();
    QAction* action = key(c.tools ? toolbars->tlbTools : toolbars->tlbGeneral, c.key);
    ASSERT_NE(action, nullptr);
    // QAction ignores trigger() while it is explicitly disabled, and some keys, such as Rotate,
    // start out disabled.
    action->setEnabled(true);
    action->trigger();
    EXPECT_EQ(document.calls, *c.call ? QStringList(c.call) : QStringList());
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Check keys expect true because triggering an unchecked one checks it before the command goes
// out. Justify takes 0, 1 and 2 for left, centre and right, and insert takes 1, 2 and 3 for image,
// shape and text. The sep4 row shows that a separator sends nothing.
INSTANTIATE_TEST_SUITE_P(Table, Routing, ::testing::Values(
    RouteCase{false, "Save", "ProcessSaveCommand"}, RouteCase{false, "Print", "ProcessPrintCommand"},
    RouteCase{false, "Preview", "ProcessPrintPreviewCommand"}, RouteCase{false, "Undo", "ProcessUndoCommand"},
    RouteCase{false, "Cut", "ProcessCutCommand"}, RouteCase{false, "Copy", "ProcessCopyCommand"},
    RouteCase{false, "Paste", "ProcessPasteCommand"}, RouteCase{false, "Larger", "ProcessFontEnlargeCommand"},
    RouteCase{false, "Smaller", "ProcessFontShrinkCommand"}, RouteCase{false, "Bold", "ProcessBoldCommand(true)"},
    RouteCase{false, "Italic", "ProcessItalicCommand(true)"},
    RouteCase{false, "Underline", "ProcessUnderlineCommand(true)"},
    RouteCase{false, "Left", "ProcessJustifyCommand(0)"}, RouteCase{false, "Center", "ProcessJustifyCommand(1)"},
    RouteCase{false, "Right", "ProcessJustifyCommand(2)"}, RouteCase{true, "Image", "ProcessInsertCommand(1)"},
    RouteCase{true, "Shape", "ProcessInsertCommand(2)"}, RouteCase{true, "Text", "ProcessInsertCommand(3)"},
    RouteCase{true, "Scan", "ProcessScanCommand"}, RouteCase{true, "Back", "ProcessToBackCommand"},
    RouteCase{true, "Front", "ProcessToFrontCommand"}, RouteCase{true, "Redraw", "ProcessDuplicateCommand"},
    RouteCase{true, "Center", "ProcessCenterCommand"}, RouteCase{true, "Aspect", "ProcessAspectRatioCommand(true)"},
    RouteCase{true, "Rotate", "ProcessRotateCommand"}, RouteCase{true, "Transparent", "ProcessTransparentCommand"},
    RouteCase{true, "Delete", "ProcessDeleteCommand"}, RouteCase{false, "sep4", ""}));

TEST_F(Toolbars, CheckKeysSendTheirStateAfterEachClickAndKeysCompareWithCase)
{
    QWidget* bold = toolbars->tlbGeneral->widgetForAction(key(toolbars->tlbGeneral, "Bold"));
    ASSERT_NE(bold, nullptr);
    // Real clicks on the button show that the state sent is the one after the toggle: first true,
    // then false.
    QTest::mouseClick(bold, Qt::LeftButton);
    QTest::mouseClick(bold, Qt::LeftButton);
    EXPECT_EQ(document.calls, QStringList({"ProcessBoldCommand(true)", "ProcessBoldCommand(false)"}));
    EXPECT_NE(key(toolbars->tlbGeneral, "sep4"), key(toolbars->tlbGeneral, "Sep4"));
    EXPECT_EQ(key(toolbars->tlbGeneral, "bold"), nullptr);
    EXPECT_EQ(key(toolbars->tlbGeneral, "Save")->toolTip(), "Save Button");
    EXPECT_EQ(key(toolbars->tlbTools, "Center")->toolTip(), "Center Object In Printable Area");
}

TEST_F(Toolbars, NewAndOpenMakeAWindowAndOpenAsksForTheFile)
{
    open = false;
    key(toolbars->tlbGeneral, "New")->trigger();
    key(toolbars->tlbGeneral, "Open")->trigger();
    // Open makes its own window even though New has just left one open, hence two. New sends the
    // document no command, and Open passes an empty file name.
    EXPECT_EQ(newWindows, 2);
    EXPECT_EQ(document.calls, QStringList("ProcessOpenButtonCommand()"));
}

TEST_F(Toolbars, EnablesOnlyNewAndOpenWithoutWindowsAndTheDocumentKeysWithOne)
{
    EXPECT_FALSE(key(toolbars->tlbGeneral, "Underline")->isVisible());
    EXPECT_FALSE(key(toolbars->tlbTools, "Front")->isVisible());
    EXPECT_FALSE(key(toolbars->tlbTools, "Rotate")->isEnabled());
    EXPECT_FALSE(key(toolbars->tlbTools, "Transparent")->isEnabled());
    // Checked in advance to show at the end that switching the keys off and on again keeps the
    // check mark.
    key(toolbars->tlbGeneral, "Bold")->setChecked(true);

    toolbars->EnableForOpenWindows(false);
    EXPECT_EQ(enabledKeys(toolbars->tlbGeneral), QStringList({"New", "Open"}));
    EXPECT_TRUE(enabledKeys(toolbars->tlbTools).isEmpty());
    EXPECT_FALSE(toolbars->cboFontName->isEnabled());

    toolbars->EnableForOpenWindows(true);
    // Cut, Copy and Paste stay disabled even with a window open, and the hidden Underline is
    // missing too.
    EXPECT_EQ(enabledKeys(toolbars->tlbGeneral), QStringList({"New", "Open", "Save", "Print", "Preview", "Undo",
                                                              "Larger", "Smaller", "Bold", "Italic", "Left", "Center",
                                                              "Right"}));
    EXPECT_EQ(enabledKeys(toolbars->tlbTools), QStringList({"Image", "Scan", "Shape", "Text", "Back", "Redraw",
                                                            "Center", "Aspect", "Rotate", "Transparent", "Delete"}));
    EXPECT_TRUE(toolbars->cboFontName->isEnabled());
    EXPECT_TRUE(key(toolbars->tlbGeneral, "Bold")->isChecked());
}

TEST_F(Toolbars, FillingTheFontBoxTellsNoWindowAndTheFirstSelectionIsSentOnce)
{
    // The box is filled while there is no document, and no report may come of it. Once a document
    // is there, selecting the first font must send exactly one command.
    open = false;
    toolbars->FillFontBox({"DejaVu Sans", "Liberation Serif"});
    EXPECT_TRUE(ui.reports.isEmpty());
    open = true;
    toolbars->SelectFirstFont();
    EXPECT_EQ(document.calls, QStringList("ProcessFontChangeCommand(DejaVu Sans)"));
}

TEST_F(Toolbars, ReflectCurrentFontSelectsTheLastExactMatchOnly)
{
    // Index 0 and 3 hold the same name and index 1 differs only in case. ARIAL and Nope match
    // nothing and leave index 2 selected, while Arial must land on 3, not 0.
    toolbars->FillFontBox({"Arial", "arial", "Times", "Arial"});
    toolbars->cboFontName->setCurrentIndex(2);
    // Choosing index 2 may itself have sent a command, which must not count below.
    document.calls.clear();
    toolbars->ReflectCurrentFont("ARIAL");
    toolbars->ReflectCurrentFont("Nope");
    EXPECT_EQ(toolbars->cboFontName->currentIndex(), 2);
    EXPECT_TRUE(document.calls.isEmpty());
    toolbars->ReflectCurrentFont("Arial");
    EXPECT_EQ(toolbars->cboFontName->currentIndex(), 3);
    ASSERT_FALSE(document.calls.isEmpty());
    EXPECT_EQ(document.calls.back(), "ProcessFontChangeCommand(Arial)");
}

TEST(WindowArrangement, TilesShareTheAreaOneAboveTheOtherOrSideBySide)
{
    QMdiArea area;
    area.resize(600, 400);
    // With no windows in the area yet, the call has to cope with an empty list.
    qly::ArrangeWindows(&area, qly::vbTileHorizontal);
    area.show();
    QList<QMdiSubWindow*> windows;
    for (int i = 0; i < 3; ++i) {
        windows.append(area.addSubWindow(new QWidget));
        // The windows start maximised, so the arrangement has to bring them out of that state
        // before their tile geometry can hold.
        windows.back()->showMaximized();
    }
    // Subwindows are placed in viewport coordinates, so the tiles are measured against this
    // rectangle and not the area's own size.
    const QRect box = area.viewport()->rect();

    qly::ArrangeWindows(&area, qly::vbTileHorizontal);
    // Each window must begin where the one before it ended, and the last must reach the edge, so
    // no rounding remainder may be lost. In a height of 400, three tiles of 133 would leave one
    // pixel uncovered and fail.
    int bottom = 0;
    for (QMdiSubWindow* window : windows) {
        EXPECT_EQ(window->geometry().left(), 0);
        EXPECT_EQ(window->width(), box.width());
        EXPECT_EQ(window->y(), bottom);
        bottom += window->height();
    }
    EXPECT_EQ(bottom, box.height());

    qly::ArrangeWindows(&area, qly::vbTileVertical);
    int right = 0;
    for (QMdiSubWindow* window : windows) {
        EXPECT_EQ(window->height(), box.height());
        EXPECT_EQ(window->x(), right);
        right += window->width();
    }
    EXPECT_EQ(right, box.width());
}

} // namespace

#include "MainWindowRoutingTest.moc"
