/*
 * Builds the menu bar and popup menus of one document window and ties each item to a call on the
 * window or its document. The menus are made once, in the constructor, and reused; what changes is
 * the enabled, ticked or listed state of their items. Object names join the two halves: the build
 * methods give every menu and item a name, and the later methods look items up by it. States are
 * brought up to date just before showing, by handlers on aboutToShow for the bar menus and by
 * showPopup for a press reported through ButtonInput.
 */
#include "ButtonMenus.h"

#include "ButtonInput.h"
#include "ErrorReport.h"
#include "Settings.h"
#include "clsButton.h"
#include "frmAbout.h"
#include "frmButton.h"
#include "frmClipBoard.h"
#include "frmMain.h"
#include "modGeneral.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include <array>

namespace qly {

namespace {

// Menu order of the Change Shape items: Up (code 11) stands before Left (code 10).
constexpr std::array<int, 16> kShapeCodes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 12, 13, 14, 15};

// Runs parallel to kShapeCodes: the caption at an index belongs to the code at the same index, so
// both lists must change together. Index 10 is Triangle-Up with code 11, index 11 is Triangle-Left
// with code 10.
const char* const kShapeCaptions[] = {
    "&Rectangle", "&Square", "&Oval", "&Circle", "Ro&unded Rectangle", "Rounded S&quare",
    "Oc&tagon", "St&ar", "Equ&ilateral Triangle", "Trian&gle-Right", "Triangle-U&p", "Triangle-L&eft",
    "Triangle-Do&wn", "Dia&mond", "Pe&ntagon", "&Hexagon",
};

// The separator and the window entries all share this one name, which lets fillWindowList find and
// remove exactly what it added and leave the arrange items alone.
const QString kWindowListName = QStringLiteral("mnuWindowList");

// Makes the name of an item in an array, so ("mnuEditCutCopyPaste", 2) gives
// "mnuEditCutCopyPaste(2)". Building and looking up both go through here, which keeps the two
// spellings equal.
QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Null when nothing is selected. The handlers ask again at each opening instead of keeping the
// pointer, since the selection can change in between.
Element* selected(const frmButton& window)
{
    return window.document().SelectedControl();
}

} // namespace

// The window is the QObject parent and so owns this object. The order of the steps matters: build,
// then hook up the input, then set the first Paste state.
ButtonMenus::ButtonMenus(frmButton& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("ButtonMenus"));
    // item() dereferences all eleven top-level menus, so it must not be called until these seven
    // steps have run. A build method that needs one of its own items should use the pointer
    // addItem returns.
    buildFile();
    buildEdit();
    buildInsert();
    buildFormat();
    buildWindow();
    buildHelp();
    buildPopups();
    // The window's system menu would bind Ctrl+F4 (the main window's Exit) and its other
    // keys a second time.
    if (QMenu* system = window.systemMenu()) {
        // Only the keys are taken away; the system menu's items still work when clicked.
        for (QAction* action : system->actions())
            action->setShortcut(QKeySequence());
    }
    // Replaces the empty hook in ButtonInput. Both hooks capture this object, so they may be
    // called only while it lives.
    window.input().showPopup = [this](const PopupRequest& request) { showPopup(request); };
    // Answers with the item's stored state, not the present selection. Here only mnuEdit_Click
    // changes that state, so until Edit is first opened the answer is true, and later it reflects
    // the selection at the last opening.
    window.input().duplicateEnabled = [this] { return item(QStringLiteral("mnuEditDup"))->isEnabled(); };
    // A window opened while the clipboard holds an element offers Paste in its Edit menu,
    // not in its face popup.
    item(arrayName("mnuEditCutCopyPaste", 2))->setEnabled(frmClipBoard::currentType() != 0);
}

QList<QMenu*> ButtonMenus::barMenus() const
{
    return {mnuFile, mnuEdit, mnuInsert, mnuFormat, mnuWindow, mnuHelp};
}

// Searches the bar menus first and then the popups, and the first match wins, so a name must be
// unique across all of them. The match is case-sensitive. Callers here use the result without a
// null test, so a mistyped name would crash them.
QAction* ButtonMenus::item(const QString& name) const
{
    for (QMenu* menu : barMenus() + QList<QMenu*>{mnuFormPopup, mnuImagePopUp, mnuShapePopUp, mnuTextPopUp,
                                                   mnuCurvixPopup}) {
        // A top-level menu is handed back as its menuAction, the QAction through which the whole
        // menu can be enabled, hidden or ticked.
        if (menu->objectName() == name)
            return menu->menuAction();
        if (auto* action = menu->findChild<QAction*>(name))
            return action;
        // A submenu needs its own search because addMenu names the QMenu, not the action that
        // opens it. findChild looks through all levels, so nested submenus are found too.
        if (auto* sub = menu->findChild<QMenu*>(name))
            return sub->menuAction();
    }
    return nullptr;
}

// With a parent, the new menu becomes a submenu that the parent owns. Without one it belongs to
// the window but is placed nowhere; it is then reached through barMenus() or run as a popup.
QMenu* ButtonMenus::addMenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : new QMenu(caption, &window_);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction* ButtonMenus::addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> action)
{
    // The menu is the action's parent, which both deletes it with the menu and lets item() reach
    // it through findChild.
    auto* added = new QAction(caption, menu);
    added->setObjectName(name);
    menu->addAction(added);
    // The wrapper drops the checked flag that triggered carries, so commands take no arguments.
    // With this object as context, the connection ends when it is destroyed.
    connect(added, &QAction::triggered, this, [action = std::move(action)] { action(); });
    return added;
}

void ButtonMenus::buildFile()
{
    frmButton& w = window_;
    mnuFile = addMenu(nullptr, "mnuFile", QStringLiteral("&File"));
    addItem(mnuFile, "mnuFileNew", "&New", [] { NewButton(); })->setShortcut(Qt::CTRL | Qt::Key_N);
    addItem(mnuFile, "mnuFileOpen", "&Open...", [] {
        // The file is opened through a newly made window, not this one; when NewButton gives null,
        // nothing more happens.
        if (frmButton* opened = NewButton())
            opened->ProcessOpenButtonCommand(QString());
    })->setShortcut(Qt::CTRL | Qt::Key_O);
    addItem(mnuFile, "mnuFileSave", "&Save", [&w] { w.ProcessSaveCommand(); })->setShortcut(Qt::CTRL | Qt::Key_S);
    addItem(mnuFile, "mnuFileSaveAs", "Save &As...", [&w] { w.ProcessSaveAsCommand(); });
    mnuFile->addSeparator();
    addItem(mnuFile, "mnuFilePrint", "&Print...", [&w] { w.ProcessPrintCommand(); })->setShortcut(Qt::CTRL | Qt::Key_P);
    mnuFile->addSeparator();
    addItem(mnuFile, "mnuFileClose", "&Close", [&w] { w.close(); })->setShortcut(Qt::Key_F1);
}

void ButtonMenus::buildEdit()
{
    frmButton& w = window_;
    // The item commands keep this reference for as long as the menus exist, so the window must
    // hold on to the same document object for its whole life.
    clsButton& doc = w.document();
    mnuEdit = addMenu(nullptr, "mnuEdit", QStringLiteral("&Edit"));
    connect(mnuEdit, &QMenu::aboutToShow, this, [this] { mnuEdit_Click(); });
    addItem(mnuEdit, arrayName("mnuEditCutCopyPaste", 0), "&Cut", [&doc] { doc.Cut(); })->setShortcut(Qt::CTRL | Qt::Key_X);
    addItem(mnuEdit, arrayName("mnuEditCutCopyPaste", 1), "C&opy", [&doc] { doc.Copy(); })->setShortcut(Qt::CTRL | Qt::Key_C);
    QAction* paste = addItem(mnuEdit, arrayName("mnuEditCutCopyPaste", 2), "&Paste", [&doc] { doc.Paste(); });
    paste->setShortcut(Qt::CTRL | Qt::Key_V);
    // A starting value only; the constructor sets it from the clipboard once all menus exist.
    paste->setEnabled(false);
    addItem(mnuEdit, "mnuEditDup", "D&uplicate", [&doc] { doc.Duplicate(); })->setShortcut(Qt::CTRL | Qt::Key_D);
    addItem(mnuEdit, "mnuEditDelete", "&Delete", [&doc] { doc.Delete(true); });
    addItem(mnuEdit, "mnuEditUndo", "&Undo", [&doc] { doc.Undo(); })->setShortcut(Qt::CTRL | Qt::Key_Z);
    mnuEdit->addSeparator();
    addItem(mnuEdit, "mnuEditProperties", "&Properties...", [&doc] { doc.ShowProperties(); });
    mnuEdit->addSeparator();
    addItem(mnuEdit, "mnuEditBackColor", "&Background Color...", [&w] { w.FormBackColor(); });
    addItem(mnuEdit, "mnuEditRefresh", "&Refresh", [&w] { w.ProcessRefreshCommand(); })->setShortcut(Qt::CTRL | Qt::Key_R);
}

void ButtonMenus::buildInsert()
{
    frmButton& w = window_;
    clsButton& doc = w.document();
    mnuInsert = addMenu(nullptr, "mnuInsert", QStringLiteral("&Insert"));
    // The picture item goes through the window's ProcessInsertCommand, while shape and text call
    // Insert on the document directly.
    addItem(mnuInsert, "mnuInsertImage", "&Image ...", [&w] { w.ProcessInsertCommand(1); });
    addItem(mnuInsert, "mnuInsertShape", "&Shape ...", [&doc] { doc.Insert(2); });
    addItem(mnuInsert, "mnuInsertText", "&Text ...", [&doc] { doc.Insert(3); });
    addItem(mnuInsert, "mnuInsertBackColor", "&Background Color ...", [&w] { w.FormBackColor(); });
    mnuInsert->addSeparator();
    addItem(mnuInsert, "mnuInsertScanned", "S&canned Image ...", [&doc] { doc.Scan(); });
}

void ButtonMenus::buildFormat()
{
    frmButton& w = window_;
    clsButton& doc = w.document();
    mnuFormat = addMenu(nullptr, "mnuFormat", QStringLiteral("&Format"));
    connect(mnuFormat, &QMenu::aboutToShow, this, [this] { mnuFormat_Click(); });
    // Hidden, yet still built and named, because mnuFormat_Click looks it up and sets its enabled
    // state with the others.
    addItem(mnuFormat, "mnuFormatFront", "Bring To &Front", [&doc] { doc.ToFront(); })->setVisible(false);
    addItem(mnuFormat, "mnuFormatBack", "Send To &Back", [&doc] { doc.ToBack(); });
    addItem(mnuFormat, "mnuFormatCenter", "&Center Object", [&doc] { doc.Center(); });
    mnuFormat->addSeparator();

    mnuFormatImage = addMenu(mnuFormat, "mnuFormatImage", QStringLiteral("&Image"));
    connect(mnuFormatImage, &QMenu::aboutToShow, this, [this] { mnuFormatImage_Click(); });
    addItem(mnuFormatImage, "mnuFormatImageRotate", "&Rotate Image", [&doc] { doc.Rotate(); });
    addItem(mnuFormatImage, "mnuFormatImageTrans", "&SetTransparentColor", [&w] { w.ProcessTransparentCommand(); });

    QMenu* shape = addMenu(mnuFormat, "mnuFormatShape", QStringLiteral("&Shape"));
    addItem(shape, "mnuFormatShapeColor", "Change &Color", [&doc] { doc.ShapeColor(); });
    addShapeItems(addMenu(shape, "mnuFormatShapeChange", QStringLiteral("Change &Shape")));
    addItem(shape, "mnuFormatShapeProps", "&Properties", [&doc] { doc.ShowProperties(); });

    QMenu* text = addMenu(mnuFormat, "mnuFormatText", QStringLiteral("&Text"));
    addItem(text, arrayName("mnuFormatTextChange", 0), "Change &Text", [&doc] { doc.SetText(); });
    addItem(text, arrayName("mnuFormatTextChange", 1), "Change Text &Color", [&doc] { doc.FontColor(); });
    addItem(text, arrayName("mnuFormatTextChange", 2), "&Properties", [&doc] { doc.ShowProperties(); });

    QMenu* curvix = addMenu(mnuFormat, "mnuFormatCurvix", QStringLiteral("&Curvix"));
    addItem(curvix, "mnuFormatCurvixText", "Change &Text", [&doc] { doc.SetText(); });
    addItem(curvix, "mnuFormatCurvixFont", "Change &Font", [&doc] { doc.Font(); });
    addItem(curvix, "mnuFormatCurvixColor", "Change &Color", [&doc] { doc.FontColor(); });
    addCurvixShapeItems(addMenu(curvix, "mnuFormatCurvixShape", QStringLiteral("Change &Shape")),
                        "mnuFormatCurvixShapeChange");
    addItem(curvix, "mnuFormatCurvixProperties", "&Properties", [&doc] { doc.ShowProperties(); });
    mnuFormat->addSeparator();
    addItem(mnuFormat, "mnuFormatShowTips", "Show Tips At Startup", [this] { mnuFormatShowTips_Click(); })
        ->setCheckable(true);
}

void ButtonMenus::addShapeItems(QMenu* menu)
{
    clsButton& doc = window_.document();
    for (int index = 0; index < int(kShapeCodes.size()); ++index) {
        // The item's name carries the menu index, while the command gets the code looked up from
        // it: "mnuFormatShapeChangeShapes(10)" is Triangle-Up and passes 11 to ChangeShape.
        addItem(menu, arrayName("mnuFormatShapeChangeShapes", index), QString::fromLatin1(kShapeCaptions[index]),
                [&doc, index] { doc.ChangeShape(int16_t(shapeCode(index))); });
    }
}

// Serves both the Format menu and the art-text popup; the name keeps the two sets of items apart
// for tickCurvixShape.
void ButtonMenus::addCurvixShapeItems(QMenu* menu, const char* name)
{
    clsButton& doc = window_.document();
    const QStringList& captions = curvixShapeCaptions();
    // Counts from 1 because the index is itself the shape code: "Regular" is caption 0, item 1 and
    // code 1. Qt flips the tick of a clicked checkable item by itself; tickCurvixShape puts the
    // whole set right before the next showing for an art text.
    for (int index = 1; index <= captions.size(); ++index) {
        addItem(menu, arrayName(name, index), captions.at(index - 1), [&doc, index] {
            doc.ChangeCurvixShape(int16_t(index));
        })->setCheckable(true);
    }
}

void ButtonMenus::buildWindow()
{
    mnuWindow = addMenu(nullptr, "mnuWindow", QStringLiteral("&Window"));
    // Turns a member function of the main window into a menu command. The main window is looked up
    // at each click, not when the menu is built, and without one the click does nothing.
    const auto arrange = [](void (frmMain::*how)()) {
        return [how] {
            if (frmMain* main = frmMain::instance())
                (main->*how)();
        };
    };
    addItem(mnuWindow, "mnuWindowCascade", "&Cascade", arrange(&frmMain::Cascade));
    addItem(mnuWindow, "mnuWindowTileH", "Tile &Horizontally", arrange(&frmMain::TileHorizontally));
    addItem(mnuWindow, "mnuWindowTileV", "Tile &Vertically", arrange(&frmMain::TileVertically));
    addItem(mnuWindow, "mnuWindowArrange", "&Arrange Icons", arrange(&frmMain::ArrangeIcons));
    // The list is rebuilt at every opening, so windows opened, closed or renamed since the last
    // time show correctly.
    connect(mnuWindow, &QMenu::aboutToShow, this, [this] { fillWindowList(); });
}

// The open document windows below the arrange items, numbered, the active one ticked.
void ButtonMenus::fillWindowList()
{
    // Runs before the check for an area, so an old list disappears even when there is none to
    // replace it. Deleting a QAction also takes it out of its menu, and findChildren returns a
    // separate list, so deleting inside the loop does not disturb it.
    for (QAction* old : mnuWindow->findChildren<QAction*>(kWindowListName, Qt::FindDirectChildrenOnly))
        delete old;
    QMdiArea* area = window_.mdiArea();
    if (!area)
        return;
    // Creation order keeps a window's number the same when another one is activated; closing an
    // earlier window moves the later ones up.
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    auto* separator = new QAction(mnuWindow);
    separator->setSeparator(true);
    separator->setObjectName(kWindowListName);
    mnuWindow->addAction(separator);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* listed = windows.at(i);
        // Only 1 to 9 are keys: "&10" would share the first window's key.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        auto* entry = new QAction(number + QLatin1Char(' ') + MenuItemText(listed->windowTitle()), mnuWindow);
        entry->setObjectName(kWindowListName);
        entry->setCheckable(true);
        entry->setChecked(listed == area->activeSubWindow());
        // The QPointer turns null if the window is destroyed between filling the list and the
        // click, and the entry then does nothing.
        connect(entry, &QAction::triggered, area, [area, listed = QPointer<QMdiSubWindow>(listed)] {
            if (!listed)
                return;
            // A minimised document chosen here is wanted in view, not only active as an icon.
            if (listed->isMinimized())
                listed->showNormal();
            area->setActiveSubWindow(listed);
        });
        mnuWindow->addAction(entry);
    }
}

void ButtonMenus::buildHelp()
{
    mnuHelp = addMenu(nullptr, "mnuHelp", QStringLiteral("&Help"));
    addItem(mnuHelp, "mnuHelpAbout", "&About Quillory...", [this] {
        // The dialog lives on the stack and exec() blocks until it closes. An exception while it
        // is made or shown is reported under the name given here.
        opening("mnuHelpAbout_Click", [&] {
            frmAbout about(&window_);
            about.exec();
        });
    });
}

// Adds the block of editing items that the shape, text and art-text popups share. A caption's
// position picks its command, so callers must keep the order Cut, Copy, Paste, Duplicate, Center,
// Front, Back, Delete. They may stop early, but a ninth caption would make actions.at throw.
void ButtonMenus::addPopupChanges(QMenu* menu, const char* name, const QStringList& captions)
{
    frmButton& w = window_;
    const std::array<std::function<void()>, 8> actions{
        [&w] { w.ProcessCutCommand(); },       [&w] { w.ProcessCopyCommand(); },
        [&w] { w.ProcessPasteCommand(); },     [&w] { w.ProcessDuplicateCommand(); },
        [&w] { w.ProcessCenterCommand(); },    [&w] { w.ProcessToFrontCommand(); },
        [&w] { w.ProcessToBackCommand(); },    [&w] { w.ProcessDeleteCommand(); },
    };
    for (int index = 0; index < captions.size(); ++index) {
        QAction* added = addItem(menu, arrayName(name, index), captions.at(index), actions.at(size_t(index)));
        // Cut, Copy, Paste and Bring To Front are carried but never offered.
        added->setVisible(index != 0 && index != 1 && index != 2 && index != 5);
        // Starts disabled like the other Paste items; EnablePaste enables it, though it stays
        // hidden.
        if (index == 2)
            added->setEnabled(false);
    }
}

void ButtonMenus::buildPopups()
{
    frmButton& w = window_;
    clsButton& doc = w.document();
    mnuFormPopup = addMenu(nullptr, "mnuFormPopup", QStringLiteral("FormPopup"));
    // This Paste is visible, unlike those in the shape, text and art-text popups. Here only
    // EnablePaste turns it on.
    addItem(mnuFormPopup, "mnuFormPopupPaste", "&Paste", [&doc] { doc.Paste(); })->setEnabled(false);
    addItem(mnuFormPopup, "mnuFormPopupBackColor", "&Edit Background Color", [&w] { w.FormBackColor(); });

    mnuImagePopUp = addMenu(nullptr, "mnuImagePopUp", QStringLiteral("ImagePopUp"));
    addItem(mnuImagePopUp, "mnuImagePopUpRemoveTrans", "Remove &Transparency", [&doc] { doc.Transparent(false, 0, 0); });
    mnuImagePopUp->addSeparator();
    addItem(mnuImagePopUp, arrayName("mnuImagePopUpChange", 0), "&Rotate", [&doc] { doc.Rotate(); });
    addItem(mnuImagePopUp, arrayName("mnuImagePopUpChange", 1), "D&uplicate", [&doc] { doc.Duplicate(); });
    addItem(mnuImagePopUp, arrayName("mnuImagePopUpChange", 2), "C&enter", [&doc] { doc.Center(); });
    addItem(mnuImagePopUp, "mnuImagePopUpFront", "Bring To &Front", [&doc] { doc.ToFront(); })->setVisible(false);
    addItem(mnuImagePopUp, "mnuImagePopUpBack", "Send To &Back", [&doc] { doc.ToBack(); });
    addItem(mnuImagePopUp, "mnuImagePopUpDelete", "&Delete", [&doc] { doc.Delete(true); });

    mnuShapePopUp = addMenu(nullptr, "mnuShapePopUp", QStringLiteral("ShapePopUp"));
    addItem(mnuShapePopUp, "mnuShapePopUpProperties", "&Properties", [&doc] { doc.ShowProperties(); });
    mnuShapePopUp->addSeparator();
    addPopupChanges(mnuShapePopUp, "mnuShapePopUpChange",
                    {"&Cut", "C&opy", "&Paste", "D&uplicate", "&Center", "Bring To &Front", "Send To &Back", "&Delete"});

    mnuTextPopUp = addMenu(nullptr, "mnuTextPopUp", QStringLiteral("TextPopUp"));
    addItem(mnuTextPopUp, "mnuTextPopUpChgText", "Change &Text", [&doc] { doc.SetText(); });
    addItem(mnuTextPopUp, "mnuTextPopUpChgColor", "Change Text &Color", [&doc] { doc.FontColor(); });
    QMenu* align = addMenu(mnuTextPopUp, "mnuTextPopUpAlign", QStringLiteral("&Alignment"));
    // The arguments are alignment codes, 0 left, 1 center and 2 right. The menu lists Right before
    // Center, so a code cannot be derived from an item's position.
    addItem(align, "mnuTextPopUpAlignML", "&Left", [&doc] { doc.JustifyText(0); });
    addItem(align, "mnuTextPopUpAlignMR", "&Right", [&doc] { doc.JustifyText(2); });
    addItem(align, "mnuTextPopUpAlignMC", "&Center", [&doc] { doc.JustifyText(1); });
    addItem(mnuTextPopUp, "mnuTextPopUpProps", "&Properties", [&w] { w.ProcessPropertiesCommand(); });
    mnuTextPopUp->addSeparator();
    addPopupChanges(mnuTextPopUp, "mnuTextPopUpChange",
                    {"C&ut", "C&opy", "P&aste", "D&uplicate", "C&enter", "Bring To F&ront", "Send To &Back", "&Delete"});

    mnuCurvixPopup = addMenu(nullptr, "mnuCurvixPopup", QStringLiteral("Hidden Curvix Popup"));
    addItem(mnuCurvixPopup, "mnuCurvixPopUpText", "Change &Text", [&doc] { doc.SetText(); });
    addItem(mnuCurvixPopup, "mnuCurvixPopupFont", "Change &Font", [&doc] { doc.Font(); });
    addItem(mnuCurvixPopup, "mnuCurvixPopupColor", "Change Text &Color", [&doc] { doc.FontColor(); });
    addCurvixShapeItems(addMenu(mnuCurvixPopup, "mnuCurvixPopupShape", QStringLiteral("Change Text &Effect")),
                        "mnuCurvixPopupShapeChange");
    addItem(mnuCurvixPopup, "mnuCurvixPopupProperties", "&Properties", [&doc] { doc.ShowProperties(); });
    mnuCurvixPopup->addSeparator();
    // Five captions stop the shared block after Center; Front, Back and Delete follow as items
    // with names of their own. EnablePaste relies on this exact array name, with its final s.
    addPopupChanges(mnuCurvixPopup, "mnuCurvixPopupChanges", {"&Cut", "C&opy", "P&aste", "D&uplicate", "C&enter"});
    addItem(mnuCurvixPopup, "mnuCurvixPopupFront", "Bring To F&ront", [&doc] { doc.ToFront(); })->setVisible(false);
    addItem(mnuCurvixPopup, "mnuCurvixPopupBack", "Send To &Back", [&doc] { doc.ToBack(); });
    addItem(mnuCurvixPopup, "mnuCurvixPopupDelete", "&Delete", [&doc] { doc.Delete(true); });
}

// Runs the body of a menu handler and hands whatever it throws to the window's ReportError, so
// that no exception leaves through Qt's signal delivery, which does not support that. The
// procedure name tells the report where it happened.
template <typename Body>
void ButtonMenus::opening(const char* procedure, Body&& body)
{
    try {
        body();
    } catch (...) {
        // current_exception() gives the caught exception only inside this handler, so it has to be
        // taken here. It also covers exceptions not derived from std::exception.
        window_.ReportError(QString::fromLatin1(procedure), 1, std::current_exception());
    }
}

// Sets the items that need a selected element. The states last until the next opening, and the
// Duplicate state is also what ButtonInput gets from duplicateEnabled.
void ButtonMenus::mnuEdit_Click()
{
    opening("mnuEdit_Click", [&] {
        const bool any = selected(window_) != nullptr;
        for (const QString& name : {arrayName("mnuEditCutCopyPaste", 0), arrayName("mnuEditCutCopyPaste", 1),
                                    QStringLiteral("mnuEditDup"), QStringLiteral("mnuEditProperties"),
                                    QStringLiteral("mnuEditDelete")})
            item(name)->setEnabled(any);
        // Paste depends on the clipboard alone, so it can be offered with nothing selected. This
        // is also the place that can disable it again, as EnablePaste only enables.
        item(arrayName("mnuEditCutCopyPaste", 2))->setEnabled(frmClipBoard::currentType() != 0);
    });
}

void ButtonMenus::mnuFormat_Click()
{
    opening("mnuFormat_Click", [&] {
        const QString tips = GetSetting(QStringLiteral("ideas"), QStringLiteral("show"), QStringLiteral("yes"));
        // Tips count as on unless the stored value is exactly "no"; a missing setting reads as
        // "yes" and ticks the item.
        item(QStringLiteral("mnuFormatShowTips"))->setChecked(tips != QLatin1String("no"));
        const Element* element = selected(window_);
        // 0 stands for no selection and must differ from every element kind, because the art-text
        // branch below uses the element without testing it for null. At most one of the four
        // submenus is enabled, the one for the selected kind.
        const int kind = element ? element->kind() : 0;
        item(QStringLiteral("mnuFormatImage"))->setEnabled(kind == kPicture);
        item(QStringLiteral("mnuFormatShape"))->setEnabled(kind == kShape);
        item(QStringLiteral("mnuFormatText"))->setEnabled(kind == kText);
        item(QStringLiteral("mnuFormatCurvix"))->setEnabled(kind == kArtText);
        for (const char* name : {"mnuFormatFront", "mnuFormatBack", "mnuFormatCenter"})
            item(QLatin1String(name))->setEnabled(element != nullptr);
        if (kind == kArtText)
            tickCurvixShape("mnuFormatCurvixShapeChange", element->get(QStringLiteral("Shape")).toInt());
    });
}

// An art text of a shape the menus do not list (read from a file) ticks no item.
void ButtonMenus::tickCurvixShape(const char* name, int shape)
{
    // Writes every item, not only the matching one, so the tick of a previously shown element is
    // cleared. A shape of 0 matches no index and leaves all unticked.
    for (int index = 1; index <= curvixShapeCaptions().size(); ++index)
        item(arrayName(name, index))->setChecked(index == shape);
}

void ButtonMenus::mnuFormatImage_Click()
{
    opening("mnuFormatImage_Click", [&] {
        const Element* element = selected(window_);
        // The order of the tests matters: the null check guards the other two, and ImageType is
        // read only from a picture. Everything but a picture with ImageType 2 leaves the item
        // enabled, which does no harm for other kinds because mnuFormat_Click disables the whole
        // submenu for them.
        const bool metafile =
            element && element->kind() == kPicture && element->get(QStringLiteral("ImageType")).toInt() == 2;
        item(QStringLiteral("mnuFormatImageTrans"))->setEnabled(!metafile);
    });
}

// The item has already flipped its tick when this runs; the stored value follows the tick
// it showed, and the tick itself only follows the setting on the menu's next opening.
void ButtonMenus::mnuFormatShowTips_Click()
{
    opening("mnuFormatShowTips_Click", [&] {
        QAction* tips = item(QStringLiteral("mnuFormatShowTips"));
        // Undoes Qt's flip to learn what the user saw. With "yes" stored the item shows ticked;
        // the click unticks it, wasTicked comes out true, the tick is put back and "no" is saved.
        // The next opening reads "no" and unticks it.
        const bool wasTicked = !tips->isChecked();
        tips->setChecked(wasTicked);
        SaveSetting(QStringLiteral("ideas"), QStringLiteral("show"),
                    wasTicked ? QStringLiteral("no") : QStringLiteral("yes"));
    });
}

// Sets the states that depend on the pressed element, then runs the menu. The popups are reused,
// so these states must be written on every request or the last element's would show.
void ButtonMenus::showPopup(const PopupRequest& request)
{
    QMenu* menu = nullptr;
    switch (request.menu) {
    case Popup::Face: menu = mnuFormPopup; break;
    case Popup::Image:
        menu = mnuImagePopUp;
        item(QStringLiteral("mnuImagePopUpRemoveTrans"))->setEnabled(request.removeTransparencyEnabled);
        break;
    case Popup::Shape: menu = mnuShapePopUp; break;
    case Popup::Text: menu = mnuTextPopUp; break;
    case Popup::Curvix:
        menu = mnuCurvixPopup;
        tickCurvixShape("mnuCurvixPopupShapeChange", request.tickedShape);
        break;
    }
    // The press is in canvas pixels and the menu needs screen coordinates. The default runner
    // blocks until the menu closes, which gives ButtonInput::showPopup the waiting it promises.
    popupRunner()(menu, window_.canvas()->mapToGlobal(request.at));
}

// Covers the Edit menu and the four popups that carry a Paste item; the picture popup has none.
// The copies in the shape, text and art-text popups stay hidden all the same.
void ButtonMenus::EnablePaste()
{
    for (const QString& name : {arrayName("mnuEditCutCopyPaste", 2), QStringLiteral("mnuFormPopupPaste"),
                                arrayName("mnuCurvixPopupChanges", 2), arrayName("mnuShapePopUpChange", 2),
                                arrayName("mnuTextPopUpChange", 2)})
        item(name)->setEnabled(true);
}

// An index outside the sixteen items gives -1, which is no shape code: 10 gives 11, 11 gives 10,
// 16 gives -1.
int ButtonMenus::shapeCode(int index)
{
    return index >= 0 && index < int(kShapeCodes.size()) ? kShapeCodes.at(size_t(index)) : -1;
}

const QStringList& ButtonMenus::curvixShapeCaptions()
{
    // The position fixes the code, position plus one, so "Arch Down" in twelfth place is code 12.
    // A caption put in the middle would shift the code of every one after it.
    static const QStringList captions{
        "Regular",     "Pennant Right", "Pennant Left",  "Pennant Up",      "Pennant Down",
        "Flag Right",  "Flag Left",     "Flag Up",       "Flag Down",       "Convex Up",
        "Convex Down", "Arch Down",     "Arch Up",       "Double Convex",   "Double Concave",
        "Circle Top Half", "Circle Bottom Half",
    };
    return captions;
}

// Returns a reference to one function shared by all document windows, so a replacement applies to
// each of them and stays until it is set back.
std::function<void(QMenu*, QPoint)>& ButtonMenus::popupRunner()
{
    static std::function<void(QMenu*, QPoint)> runner = [](QMenu* menu, QPoint at) { menu->exec(at); };
    return runner;
}

} // namespace qly
