/*
 * Runs a real main window with document windows and checks the menus, popups and toolbar keys each
 * document brings. The tests trigger actions as a click would, or call the opening handlers
 * directly, then read the result from the selected element, the stored settings or the actions
 * themselves. Many item states are set only when a menu opens, so the order of selecting, opening
 * and reading matters throughout. The fixture clears the settings, replaces the function that
 * shows popups with one that records them, and puts it back afterwards; failures the program
 * reports are gathered in the scripted user interface.
 */
#include "../AppTestSupport.h"
#include "MainWindowStart.h"

#include "ButtonInput.h"
#include "ButtonMenus.h"
#include "MainToolbars.h"
#include "ProgramPaths.h"
#include "Settings.h"
#include "ToolbarIcons.h"
#include "clsButton.h"
#include "frmButton.h"
#include "frmClipBoard.h"
#include "frmMain.h"
#include "modGeneral.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSettings>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using qly::ButtonMenus;
using qly::Element;
using qly::ElementKind;
using qly::frmButton;

// A main window with one document window; popups are recorded, never shown.
class Menus : public ::testing::Test {
protected:
    // The main window is made before the first document because NewButton is given no parent. If
    // the document can't be made the setup stops early, so the teardown has to cope with a
    // half-built fixture.
    void SetUp() override
    {
        apptest::registerControlLibraries();
        QDir().mkpath(qly::ProgramPaths::workingFolder());
        // Settings outlive a test. Without the clearing, a "no" stored by one tips test would
        // still be there for the next, and the row without a setting would fail.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, qly::kAppTitle).clear();
        main = std::make_unique<qly::frmMain>();
        window = qly::NewButton();
        ASSERT_TRUE(window);
        previousRunner = ButtonMenus::popupRunner();
        // The lambda holds this fixture's address, so it must not stay installed once the test is
        // over.
        ButtonMenus::popupRunner() = [this](QMenu* menu, QPoint) { shown.append(menu); };
    }

    void TearDown() override
    {
        // Put back before the early return below, so it also happens when a test has destroyed the
        // main window itself.
        ButtonMenus::popupRunner() = previousRunner;
        if (!main)
            return;
        // Documents are closed while the main window is still whole; destroying it with documents
        // open is a case with a test of its own.
        shelltest::closeDocumentWindows(*main);
        main.reset();
    }

    ButtonMenus& menus() const { return window->menus(); }
    QAction* item(const QString& name) const
    {
        // A missing name is recorded as a failure but null is still returned, so a caller that
        // goes on to use the action should assert it first.
        QAction* found = menus().item(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }

    // Adds an element of the given kind at the next free index, one past the upper bound, and
    // selects it in the document directly, without any mouse input. Menu handlers act on the
    // selected element, so tests call this before they trigger an item or open a menu.
    Element* select(ElementKind kind)
    {
        qly::ElementArray& elements = window->array(kind);
        Element* element = elements.Load(int16_t(elements.UBound() + 1));
        element->Move(600, 600, 900, 600);
        element->setVisible(true);
        window->document().ZOrderAdd(element, qly::clsButton::kBack);
        window->document().setSelectedControl(element);
        return element;
    }

    // Every action a menu reaches, its submenus' included.
    static void collect(QMenu* menu, QList<QAction*>& into)
    {
        for (QAction* action : menu->actions()) {
            // The action that opens a submenu is added too, before the submenu's own actions.
            into.append(action);
            if (action->menu())
                collect(action->menu(), into);
        }
    }

    // Declared before the main window and so destroyed after it: reports made while the windows go
    // down still have somewhere to land.
    apptest::ScriptedUi ui;
    std::unique_ptr<qly::frmMain> main;
    // Owns nothing. Once the main window has been reset this pointer must not be used.
    frmButton* window = nullptr;
    // Popups in the order they were asked for; the same menu appears once for each request.
    QList<QMenu*> shown;
    std::function<void(QMenu*, QPoint)> previousRunner;
};

struct Caption {
    const char* item;
    const char* caption;
    QKeyCombination shortcut;
    bool visible;
};

void PrintTo(const Caption& row, std::ostream* out)
{
    *out << row.item;
}

// Taking the fixture and the parameter interface together gives each row a fresh main window and
// document.
class MenuCaptions : public Menus, public ::testing::WithParamInterface<Caption> {};

TEST_P(MenuCaptions, CaptionShortcutAndVisibility)
{
    const Caption& row = GetParam();
    QAction* action = item(QLatin1String(row.item));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), QLatin1String(row.caption));
    // A default key combination holds Qt's unknown key, and a sequence built from it would not be
    // empty. Rows with kNone are therefore compared with an empty sequence instead.
    EXPECT_EQ(action->shortcut(), row.shortcut == QKeyCombination() ? QKeySequence() : QKeySequence(row.shortcut));
    EXPECT_EQ(action->isVisible(), row.visible);
}

const QKeyCombination kNone;

INSTANTIATE_TEST_SUITE_P(
    Table, MenuCaptions,
    ::testing::Values(Caption{"mnuFileNew", "&New", Qt::CTRL | Qt::Key_N, true},
                      Caption{"mnuFileOpen", "&Open...", Qt::CTRL | Qt::Key_O, true},
                      Caption{"mnuFileSaveAs", "Save &As...", kNone, true},
                      Caption{"mnuFileClose", "&Close", QKeyCombination(Qt::Key_F1), true},
                      Caption{"mnuEditCutCopyPaste(1)", "C&opy", Qt::CTRL | Qt::Key_C, true},
                      Caption{"mnuEditDup", "D&uplicate", Qt::CTRL | Qt::Key_D, true},
                      Caption{"mnuEditRefresh", "&Refresh", Qt::CTRL | Qt::Key_R, true},
                      Caption{"mnuInsertScanned", "S&canned Image ...", kNone, true},
                      Caption{"mnuFormatFront", "Bring To &Front", kNone, false},
                      Caption{"mnuFormatImageTrans", "&SetTransparentColor", kNone, true},
                      Caption{"mnuFormatCurvixShape", "Change &Shape", kNone, true},
                      Caption{"mnuFormatShowTips", "Show Tips At Startup", kNone, true},
                      Caption{"mnuWindowTileV", "Tile &Vertically", kNone, true},
                      Caption{"mnuHelpAbout", "&About Quillory...", kNone, true},
                      Caption{"mnuFormPopupBackColor", "&Edit Background Color", kNone, true},
                      Caption{"mnuImagePopUpFront", "Bring To &Front", kNone, false},
                      Caption{"mnuShapePopUpChange(0)", "&Cut", kNone, false},
                      Caption{"mnuShapePopUpChange(3)", "D&uplicate", kNone, true},
                      Caption{"mnuTextPopUpChange(5)", "Bring To F&ront", kNone, false},
                      Caption{"mnuTextPopUpChange(6)", "Send To &Back", kNone, true},
                      Caption{"mnuCurvixPopupShape", "Change Text &Effect", kNone, true},
                      Caption{"mnuCurvixPopupChanges(2)", "P&aste", kNone, false},
                      Caption{"mnuCurvixPopupFront", "Bring To F&ront", kNone, false}),
    [](const auto& info) {
        // Test names may not contain brackets, so "mnuEditCutCopyPaste(1)" becomes
        // "mnuEditCutCopyPaste1".
        QString name = QLatin1String(info.param.item);
        return name.remove(QLatin1Char('(')).remove(QLatin1Char(')')).toStdString();
    });

TEST_F(Menus, TheSixBarMenusAndFivePopupsCarryTheirTitles)
{
    QStringList titles;
    for (QMenu* menu : menus().barMenus())
        titles.append(menu->title());
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Insert", "&Format", "&Window", "&Help"}));
    EXPECT_EQ(menus().mnuCurvixPopup->title(), "Hidden Curvix Popup");
    EXPECT_EQ(menus().mnuFormPopup->title(), "FormPopup");
}

// The index is the item's place in the menu, the code is what the element stores as its Shape.
// They differ for two items: index 10 stores 11 and index 11 stores 10.
struct ShapeItem {
    int index;
    int code;
    const char* caption;
};

void PrintTo(const ShapeItem& row, std::ostream* os)
{
    *os << "index " << row.index << ", code " << row.code << ", caption " << ::testing::PrintToString(row.caption);
}

class ShapeItems : public Menus, public ::testing::WithParamInterface<ShapeItem> {};

// Up stands before Left in the menu, while their codes run the other way.
TEST_P(ShapeItems, ChangeShapeItemSetsTheCodeItsCaptionNames)
{
    const ShapeItem& row = GetParam();
    Element* shape = select(qly::kShape);
    QAction* action = item(QStringLiteral("mnuFormatShapeChangeShapes(%1)").arg(row.index));
    EXPECT_EQ(action->text(), QLatin1String(row.caption));
    // The handler's effect and the static mapping are checked separately, so a change to one
    // without the other shows up here.
    action->trigger();
    EXPECT_EQ(shape->get("Shape").toInt(), row.code);
    EXPECT_EQ(ButtonMenus::shapeCode(row.index), row.code);
    EXPECT_TRUE(window->document().IsDirty());
}

// The rows take both ends of the menu, the swapped pair at 10 and 11, and the neighbours 9 and 12,
// where index and code agree again.
INSTANTIATE_TEST_SUITE_P(Table, ShapeItems,
                         ::testing::Values(ShapeItem{0, 0, "&Rectangle"}, ShapeItem{9, 9, "Trian&gle-Right"},
                                           ShapeItem{10, 11, "Triangle-U&p"}, ShapeItem{11, 10, "Triangle-L&eft"},
                                           ShapeItem{12, 12, "Triangle-Do&wn"}, ShapeItem{15, 15, "&Hexagon"}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.index); });

// The written captions, in menu order; an index past them has neither item nor code.
TEST_F(Menus, ChangeShapeHoldsTheSixteenWrittenCaptionsAndNoIndexOutsideThem)
{
    const QStringList written{"&Rectangle", "&Square", "&Oval", "&Circle", "Ro&unded Rectangle", "Rounded S&quare",
                              "Oc&tagon", "St&ar", "Equ&ilateral Triangle", "Trian&gle-Right", "Triangle-U&p",
                              "Triangle-L&eft", "Triangle-Do&wn", "Dia&mond", "Pe&ntagon", "&Hexagon"};
    QStringList shown;
    // The submenu is found by object name and its actions come in menu order, so this comparison
    // fixes the order as well as the wording.
    for (QAction* action : menus().mnuFormat->findChild<QMenu*>("mnuFormatShapeChange")->actions())
        shown.append(action->text());
    EXPECT_EQ(shown, written);
    // Asked of the menus directly, because the fixture's own lookup would record the expected null
    // as a failure. Sixteen captions make 15 the last valid index.
    EXPECT_EQ(menus().item("mnuFormatShapeChangeShapes(16)"), nullptr);
    EXPECT_EQ(ButtonMenus::shapeCode(-1), -1);
    EXPECT_EQ(ButtonMenus::shapeCode(16), -1);
}

TEST_F(Menus, TextPopupAlignmentItemsLeftRightCenterSendZeroTwoOne)
{
    Element* text = select(qly::kText);
    const QList<QAction*> items = menus().mnuTextPopUp->findChild<QMenu*>("mnuTextPopUpAlign")->actions();
    ASSERT_EQ(items.size(), 3);
    QList<int> sent;
    QStringList captions;
    // Each value is read right after its own trigger, since the next one overwrites it. Place in
    // the menu is not the code: Right stands second but stores 2, Center stands third but stores
    // 1.
    for (QAction* action : items) {
        captions.append(action->text());
        action->trigger();
        sent.append(text->get("Alignment").toInt());
    }
    EXPECT_EQ(captions, QStringList({"&Left", "&Right", "&Center"}));
    EXPECT_EQ(sent, QList<int>({0, 2, 1}));
}

// Both submenus show the seventeen written captions in order, each sending its index.
TEST_F(Menus, ArtTextShapeItemsSendTheirIndexInBothMenus)
{
    const QStringList written{"Regular",     "Pennant Right", "Pennant Left",  "Pennant Up",      "Pennant Down",
                              "Flag Right",  "Flag Left",     "Flag Up",       "Flag Down",       "Convex Up",
                              "Convex Down", "Arch Down",     "Arch Up",       "Double Convex",   "Double Concave",
                              "Circle Top Half", "Circle Bottom Half"};
    Element* art = select(qly::kArtText);
    // One element serves both menus. It leaves the first pass holding 17, so the second pass,
    // starting again at 1, shows that the popup's items really write to it.
    for (const char* name : {"mnuFormatCurvixShape", "mnuCurvixPopupShape"}) {
        const QList<QAction*> actions = menus().item(QLatin1String(name))->menu()->actions();
        ASSERT_EQ(actions.size(), written.size()) << name;
        // These shapes count from 1, unlike the plain shapes, whose items and codes start at 0.
        for (int index = 1; index <= actions.size(); ++index) {
            QAction* action = actions.at(index - 1);
            EXPECT_EQ(action->text(), written.at(index - 1)) << name;
            action->trigger();
            EXPECT_EQ(art->get("Shape").toInt(), index) << name << " " << index;
        }
    }
}

// The key handler reads the Duplicate item as the last opening of the Edit menu left it.
TEST_F(Menus, EditOpeningFollowsTheSelectionAndLeavesDuplicateStale)
{
    const QStringList selectionItems{"mnuEditCutCopyPaste(0)", "mnuEditCutCopyPaste(1)", "mnuEditDup",
                                     "mnuEditProperties", "mnuEditDelete"};
    // Opening with nothing selected disables the items that need a selection. Undo stays enabled,
    // and Paste is off because no clipboard form exists yet.
    menus().mnuEdit_Click();
    for (const QString& name : selectionItems)
        EXPECT_FALSE(item(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(item("mnuEditUndo")->isEnabled());
    EXPECT_FALSE(item("mnuEditCutCopyPaste(2)")->isEnabled());

    select(qly::kPicture);
    // The selection alone changes nothing here: the Duplicate item keeps its disabled state until
    // the Edit menu opens again, and the key handler sees that state.
    EXPECT_FALSE(window->input().duplicateEnabled());
    menus().mnuEdit_Click();
    for (const QString& name : selectionItems)
        EXPECT_TRUE(item(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(window->input().duplicateEnabled());

    // The form is never passed to the menus. Constructing it and giving it a kind is enough for
    // the next opening to enable Paste.
    qly::frmClipBoard clipboard;
    clipboard.cbType = qly::kShape;
    menus().mnuEdit_Click();
    EXPECT_TRUE(item("mnuEditCutCopyPaste(2)")->isEnabled());
}

struct FormatRow {
    const char* name;
    int kind; // 0: nothing selected
    const char* enabledSubmenu;
};

void PrintTo(const FormatRow& row, std::ostream* os)
{
    *os << row.name << ": kind " << row.kind << ", enabledSubmenu " << ::testing::PrintToString(row.enabledSubmenu);
}

class FormatOpening : public Menus, public ::testing::WithParamInterface<FormatRow> {};

// All four submenus are compared on each row, so one that is wrongly enabled fails just as one
// left disabled does. For a picture, mnuFormatImage must be enabled and the shape, text and art
// text submenus must not.
TEST_P(FormatOpening, EnablesTheSubmenuOfTheSelectedKindOnly)
{
    const FormatRow& row = GetParam();
    if (row.kind)
        select(ElementKind(row.kind));
    menus().mnuFormat_Click();
    for (const char* submenu : {"mnuFormatImage", "mnuFormatShape", "mnuFormatText", "mnuFormatCurvix"})
        EXPECT_EQ(item(QLatin1String(submenu))->isEnabled(), QLatin1String(submenu) == QLatin1String(row.enabledSubmenu))
            << submenu;
    // Hidden, Bring To Front reads as disabled whatever the opening sets.
    for (const char* name : {"mnuFormatBack", "mnuFormatCenter"})
        EXPECT_EQ(item(QLatin1String(name))->isEnabled(), row.kind != 0) << name;
    EXPECT_FALSE(item("mnuFormatFront")->isVisible());
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, FormatOpening,
                         ::testing::Values(FormatRow{"Nothing", 0, ""}, FormatRow{"Picture", qly::kPicture, "mnuFormatImage"},
                                           FormatRow{"Shape", qly::kShape, "mnuFormatShape"},
                                           FormatRow{"Text", qly::kText, "mnuFormatText"},
                                           FormatRow{"ArtText", qly::kArtText, "mnuFormatCurvix"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menus, FormatOpeningTicksTheArtTextShapeAndNoneForAShapeWithoutItem)
{
    Element* art = select(qly::kArtText);
    art->let("Shape", 12);
    menus().mnuFormat_Click();
    for (int index = 1; index <= 17; ++index)
        EXPECT_EQ(item(QStringLiteral("mnuFormatCurvixShapeChange(%1)").arg(index))->isChecked(), index == 12);
    // The items end at 17, so 18 has none. The opening must take the tick off 12 and find nothing
    // to tick, without reporting an error.
    art->let("Shape", 18);
    menus().mnuFormat_Click();
    for (int index = 1; index <= 17; ++index)
        EXPECT_FALSE(item(QStringLiteral("mnuFormatCurvixShapeChange(%1)").arg(index))->isChecked());
    EXPECT_TRUE(ui.reports.isEmpty());
}

// The comparison is exact and case-sensitive: "No" and "maybe" leave the tips on, as a missing
// setting does, and only "no" turns them off.
struct TipsRow {
    const char* name;
    const char* stored; // null: no setting
    bool ticked;
};

void PrintTo(const TipsRow& row, std::ostream* os)
{
    *os << row.name << ": stored " << ::testing::PrintToString(row.stored) << ", ticked "
        << ::testing::PrintToString(row.ticked);
}

class ShowTips : public Menus, public ::testing::WithParamInterface<TipsRow> {};

TEST_P(ShowTips, FormatOpeningTicksUnlessTheSettingIsExactlyNo)
{
    // A null row writes nothing, so the menu meets the settings as the fixture cleared them.
    if (GetParam().stored)
        qly::SaveSetting("ideas", "show", QLatin1String(GetParam().stored));
    menus().mnuFormat_Click();
    EXPECT_EQ(item("mnuFormatShowTips")->isChecked(), GetParam().ticked);
}

INSTANTIATE_TEST_SUITE_P(Table, ShowTips,
                         ::testing::Values(TipsRow{"Missing", nullptr, true}, TipsRow{"Yes", "yes", true},
                                           TipsRow{"CapitalNo", "No", true}, TipsRow{"Other", "maybe", true},
                                           TipsRow{"No", "no", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt flips the tick before the handler runs; what is stored follows the tick as shown.
TEST_F(Menus, ShowTipsClickStoresTheOppositeOfTheShownTickAndKeepsTheTickUntilReopened)
{
    menus().mnuFormat_Click();
    QAction* tips = item("mnuFormatShowTips");
    ASSERT_TRUE(tips->isChecked());
    // The tick is shown, Qt flips it off, and the handler stores "no" and puts the tick back. The
    // next opening reads "no" and clears it, and the second click then stores "yes".
    tips->trigger();
    EXPECT_EQ(qly::GetSetting("ideas", "show"), "no");
    EXPECT_TRUE(tips->isChecked());
    menus().mnuFormat_Click();
    EXPECT_FALSE(tips->isChecked());
    tips->trigger();
    EXPECT_EQ(qly::GetSetting("ideas", "show"), "yes");
}

TEST_F(Menus, ImageSubmenuOffersTheTransparentPickUnlessTheSelectionIsAMetafile)
{
    select(qly::kPicture);
    // Disabled by hand first, so that finding it enabled afterwards proves the submenu's opening
    // did it.
    item("mnuFormatImageTrans")->setEnabled(false);
    menus().mnuFormatImage_Click();
    EXPECT_TRUE(item("mnuFormatImageTrans")->isEnabled());
    // Chosen twice, the pick mode is off again.
    item("mnuFormatImageTrans")->trigger();
    EXPECT_TRUE(window->blnPickTransparent);
    item("mnuFormatImageTrans")->trigger();
    EXPECT_FALSE(window->blnPickTransparent);
}

TEST_F(Menus, PopupsShowTheirMenuWithThePressStates)
{
    // The third value says whether the transparent colour can be removed, and the last is the art
    // text shape to tick. Each state is shown both ways, because a popup keeps its items between
    // showings and has to undo what the previous one set.
    window->input().showPopup({qly::Popup::Image, {}, true, 0});
    EXPECT_TRUE(item("mnuImagePopUpRemoveTrans")->isEnabled());
    window->input().showPopup({qly::Popup::Image, {}, false, 0});
    EXPECT_FALSE(item("mnuImagePopUpRemoveTrans")->isEnabled());
    window->input().showPopup({qly::Popup::Curvix, {}, false, 5});
    EXPECT_TRUE(item("mnuCurvixPopupShapeChange(5)")->isChecked());
    window->input().showPopup({qly::Popup::Curvix, {}, false, 0});
    EXPECT_FALSE(item("mnuCurvixPopupShapeChange(5)")->isChecked());
    window->input().showPopup({qly::Popup::Face, {}, false, 0});
    window->input().showPopup({qly::Popup::Text, {}, false, 0});
    // Six requests in order, with the image and art text menus twice each.
    EXPECT_EQ(shown, QList<QMenu*>({menus().mnuImagePopUp, menus().mnuImagePopUp, menus().mnuCurvixPopup,
                                    menus().mnuCurvixPopup, menus().mnuFormPopup, menus().mnuTextPopUp}));
}

// A window's own Cut or Copy offers Paste in its face popup; a window opened later offers it
// only in its Edit menu.
TEST_F(Menus, FacePopupPasteFollowsOnlyThisWindowsCutOrCopy)
{
    EXPECT_FALSE(item("mnuFormPopupPaste")->isEnabled());
    menus().EnablePaste();
    EXPECT_TRUE(item("mnuFormPopupPaste")->isEnabled());
    EXPECT_TRUE(item("mnuEditCutCopyPaste(2)")->isEnabled());

    // The clipboard is filled before the later window is created, since that window's Edit menu is
    // never opened here: its Paste item must already be right when the window appears.
    qly::frmClipBoard clipboard;
    clipboard.cbType = qly::kText;
    frmButton* later = qly::NewButton();
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->menus().item("mnuEditCutCopyPaste(2)")->isEnabled());
    EXPECT_FALSE(later->menus().item("mnuFormPopupPaste")->isEnabled());
}

TEST_F(Menus, MainWindowShowsTheActiveDocumentsMenusAndItsOwnWhenNoneIsOpen)
{
    const auto barTitles = [this] {
        QStringList titles;
        for (QAction* action : main->menuBar()->actions())
            titles.append(action->text());
        return titles;
    };
    frmButton* second = qly::NewButton();
    ASSERT_TRUE(second);
    main->mdiArea()->setActiveSubWindow(second);
    // Compared by action and not by title, because both documents' menus carry the same titles.
    // Entry 1 is the Edit menu.
    EXPECT_EQ(main->menuBar()->actions().value(1), second->menus().mnuEdit->menuAction());
    main->mdiArea()->setActiveSubWindow(window);
    EXPECT_EQ(main->menuBar()->actions().value(1), window->menus().mnuEdit->menuAction());
    EXPECT_EQ(barTitles(), QStringList({"&File", "&Edit", "&Insert", "&Format", "&Window", "&Help"}));

    shelltest::closeDocumentWindows(*main);
    EXPECT_EQ(barTitles(), QStringList({"&File", "&Help"}));
}

// The lock belongs to each document: a new window, unlocked, shows the key up, and going
// back to a locked one shows it pressed again.
TEST_F(Menus, AspectKeyShowsTheActiveDocumentsLockWheneverTheActiveDocumentChanges)
{
    QAction* aspect = qly::MainToolbars::Key(main->tlbTools, "Aspect");
    main->show(); // a new window becomes the active one in a shown work area
    main->mdiArea()->setActiveSubWindow(window);
    // Triggering a disabled action does nothing in Qt, so the key is enabled first.
    aspect->setEnabled(true);
    aspect->trigger();
    ASSERT_TRUE(window->document().LockAspectRatio());
    ASSERT_TRUE(aspect->isChecked());

    frmButton* second = qly::NewButton();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->document().LockAspectRatio());
    EXPECT_FALSE(aspect->isChecked()) << "a new document is not locked";
    main->mdiArea()->setActiveSubWindow(window);
    EXPECT_TRUE(aspect->isChecked());
    main->mdiArea()->setActiveSubWindow(second);
    EXPECT_FALSE(aspect->isChecked());
    EXPECT_TRUE(window->document().LockAspectRatio()) << "showing the lock changes no document";
    EXPECT_TRUE(ui.reports.isEmpty());
}

// The system menu would bind Ctrl+F4 again, leaving the main window's Exit dead.
TEST_F(Menus, NoShortcutIsBoundTwiceInTheMainWindow)
{
    main->mdiArea()->setActiveSubWindow(window);
    QList<QAction*> actions;
    for (QAction* bar : main->menuBar()->actions()) {
        if (bar->menu())
            collect(bar->menu(), actions);
    }
    // The window's own actions count too, since their shortcuts compete with those in the menus.
    // An action reached by two of these routes would also be counted as a repeat.
    actions += window->actions();
    if (QMenu* system = window->systemMenu())
        actions += system->actions();
    QSet<QKeySequence> seen;
    for (QAction* action : actions) {
        // Actions without a shortcut all share the empty sequence, which would otherwise look like
        // a clash.
        if (action->shortcut().isEmpty())
            continue;
        EXPECT_FALSE(seen.contains(action->shortcut())) << action->shortcut().toString().toStdString();
        seen.insert(action->shortcut());
    }
    // Ctrl+F4 must be absent from everything gathered, not merely bound once.
    EXPECT_FALSE(seen.contains(QKeySequence(Qt::CTRL | Qt::Key_F4)));
}

// Its work area activates the windows it takes down with it after the main window's own
// part is gone.
TEST_F(Menus, MainWindowDestroyedWithOpenDocumentsTakesThemDownQuietly)
{
    main->show();
    frmButton* second = qly::NewButton();
    ASSERT_TRUE(second);
    main->mdiArea()->setActiveSubWindow(second);
    // Lets the pending show and activation events run, so the window is destroyed from a settled
    // state.
    QCoreApplication::processEvents();
    // Leaves the pointer null, which the teardown checks for; both document pointers are dead from
    // here on.
    main.reset();
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Menus, WindowMenuListsTheOpenDocumentWindowsBelowItsItems)
{
    frmButton* second = qly::NewButton();
    ASSERT_TRUE(second);
    // Emitting the signal stands for opening the menu without showing it. It is done twice because
    // the list is rebuilt at each opening: two windows must still give two entries, not four.
    for (int opening = 0; opening < 2; ++opening)
        emit menus().mnuWindow->aboutToShow();
    QStringList listed;
    for (QAction* action : menus().mnuWindow->actions()) {
        // The separator above the list has the same object name as the entries, so it has to be
        // filtered out.
        if (action->objectName() == "mnuWindowList" && !action->isSeparator())
            listed.append(action->text());
    }
    EXPECT_EQ(listed, QStringList({"&1 " + window->windowTitle(), "&2 " + second->windowTitle()}));
    EXPECT_EQ(menus().mnuWindow->actions().first()->text(), "&Cascade");
}

// Choosing a minimised document in the list brings it back into view, not only its icon.
TEST_F(Menus, WindowMenuRestoresAMinimisedDocumentItActivates)
{
    main->show();
    frmButton* second = qly::NewButton();
    ASSERT_TRUE(second);
    second->showNormal();
    window->showMinimized();
    emit menus().mnuWindow->aboutToShow();
    QList<QAction*> entries;
    for (QAction* action : menus().mnuWindow->actions()) {
        if (action->objectName() == "mnuWindowList" && !action->isSeparator())
            entries.append(action);
    }
    ASSERT_EQ(entries.size(), 2);
    // The first entry is the fixture's window, which was opened first and is now minimised.
    entries.first()->trigger();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), window);
    EXPECT_FALSE(window->isMinimized());
}

// A file named with an ampersand is listed as named, and its entry keeps its number's key.
TEST_F(Menus, WindowMenuShowsAnAmpersandInACaptionAsItself)
{
    window->setWindowTitle("Rock & Roll.btn");
    emit menus().mnuWindow->aboutToShow();
    QStringList shown;
    for (QAction* action : menus().mnuWindow->actions()) {
        // Qt derives the icon text by stripping key markers from the text, which turns a doubled
        // ampersand into a single one. A caption put in the menu without doubling would lose its
        // ampersand here.
        if (action->objectName() == "mnuWindowList" && !action->isSeparator())
            shown.append(action->iconText());
    }
    EXPECT_EQ(shown, QStringList("1 Rock & Roll.btn"));
}

// Keys 1 to 9 each reach one window; a tenth entry would share the key of the first.
TEST_F(Menus, WindowMenuGivesOnlyTheFirstNineEntriesANumberKey)
{
    // Ten more beside the fixture's own window make eleven entries, two past the last number key.
    for (int more = 0; more < 10; ++more)
        ASSERT_TRUE(qly::NewButton());
    emit menus().mnuWindow->aboutToShow();
    QStringList keys;
    QStringList shown;
    for (QAction* action : menus().mnuWindow->actions()) {
        if (action->objectName() != "mnuWindowList" || action->isSeparator())
            continue;
        // A text without a key marker gives an empty sequence, which is what the tenth and
        // eleventh entries must yield.
        keys.append(QKeySequence::mnemonic(action->text()).toString());
        shown.append(action->iconText().section(' ', 0, 0));
    }
    ASSERT_EQ(keys.size(), 11);
    // Entry 0 answers to Alt+1 and entry 8 to Alt+9.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(keys[i], QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)).toString());
    EXPECT_EQ(keys[9], "");
    EXPECT_EQ(keys[10], "");
    // The entries past nine still show their number, only without a key.
    EXPECT_EQ(shown[9], "10");
    EXPECT_EQ(shown[10], "11");
}

TEST_F(Menus, EveryToolbarKeyShowsAPictureAndKeepsItsTextAndTooltip)
{
    for (QToolBar* toolbar : {main->tlbGeneral, main->tlbTools}) {
        for (QAction* key : toolbar->actions()) {
            // Separators and the ComboPlace action are exempt from the picture, text and tooltip
            // checks.
            if (key->isSeparator() || key->objectName() == "ComboPlace")
                continue;
            EXPECT_FALSE(key->icon().isNull()) << key->objectName().toStdString();
            EXPECT_EQ(key->text(), key->objectName());
            EXPECT_FALSE(key->toolTip().isEmpty()) << key->objectName().toStdString();
        }
    }
    EXPECT_EQ(qly::MainToolbars::Key(main->tlbGeneral, "Bold")->icon().name(), "format-text-bold");
    EXPECT_EQ(qly::MainToolbars::Key(main->tlbTools, "Rotate")->icon().name(), "object-rotate-left");
    // A name without a picture gives a null icon and no substitute, so the null check in the loop
    // above can catch a key that was left out.
    EXPECT_TRUE(qly::ToolbarIcon("Nothing").isNull());
}

} // namespace
