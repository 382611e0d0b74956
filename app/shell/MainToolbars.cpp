/*
 * Builds the main window's two toolbars from constant tables and turns each click into a call, by
 * member name, on the active document window. A key's name ties everything together: it becomes
 * the action's object name, by which the route tables pick the command and the key lists switch
 * keys on and off. "New" and "Open" bypass the routes because they create their own window, and
 * the font box sends its choice through a handler of its own. Click handlers run inside guarded,
 * while SetAspectRatio lets its failures out to the caller.
 */
#include "MainToolbars.h"

#include "ErrorReport.h"
#include "ToolbarIcons.h"

#include "objects/Dispatch.h"
#include "toolkit/Screen.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QToolBar>

#include <iterator>

namespace qly {

// The types down to Route stay outside the unnamed namespace where MainToolbars' own member
// functions need them: addKeys takes a KeySpec pointer and route a Route pointer.
enum class KeyStyle { Button, Check, Separator, Placeholder };

struct KeySpec {
    const char* key;
    const char* tooltip;
    KeyStyle style;
};

// What route passes to the document's member: nothing, the row's fixed value, or whether the key
// is now down.
enum class Arg { None, Long, Pressed };

// One row links a key to the document member it calls. The value counts only with Arg::Long; the
// other rows carry a 0 that is not read.
struct Route {
    const char* key;
    const char* member;
    Arg arg;
    qint32 value;
};

namespace {

const QString kName = QStringLiteral("frmMain");

// The rows stand in the order of the bar. A key renamed here must be renamed in the routes and key
// lists below too: a name that no longer matches is skipped there without an error. Names compare
// with case, so "sep4" and "Sep4" are two different keys.
constexpr KeySpec kGeneralKeys[] = {
    {"New", "New Button", KeyStyle::Button},
    {"Open", "Open Button", KeyStyle::Button},
    {"Save", "Save Button", KeyStyle::Button},
    {"Seperator1", "", KeyStyle::Separator},
    {"Print", "Print Button", KeyStyle::Button},
    {"Preview", "Print Preview", KeyStyle::Button},
    {"Seperator2", "", KeyStyle::Separator},
    {"Undo", "Undo Last Change", KeyStyle::Button},
    {"sep3", "", KeyStyle::Separator},
    {"Cut", "Cut Object", KeyStyle::Button},
    {"Copy", "Copy Object", KeyStyle::Button},
    {"Paste", "Paste Object", KeyStyle::Button},
    {"Sep5", "", KeyStyle::Separator},
    {"ComboPlace", "", KeyStyle::Placeholder},
    {"Larger", "Make Standard Text Larger", KeyStyle::Button},
    {"Smaller", "Make Standard Text Smaller", KeyStyle::Button},
    {"Sep6", "", KeyStyle::Separator},
    {"Bold", "Make Text Bold", KeyStyle::Check},
    {"Italic", "Make Text Italic", KeyStyle::Check},
    {"Underline", "Underline Text", KeyStyle::Check},
    {"sep4", "", KeyStyle::Separator},
    {"Left", "Left Justify Text", KeyStyle::Button},
    {"Center", "Center Justify Text", KeyStyle::Button},
    {"Right", "Right Justify Text", KeyStyle::Button},
    {"Sep4", "", KeyStyle::Separator},
};

// "Center" also exists on the general bar, so a key is identified only by its bar and name
// together; lookups take the toolbar, and each bar has its own routes.
constexpr KeySpec kToolKeys[] = {
    {"Image", "Insert Image", KeyStyle::Button},
    {"Scan", "Acquire Digital Image", KeyStyle::Button},
    {"Shape", "Insert Shape", KeyStyle::Button},
    {"Text", "Insert Text", KeyStyle::Button},
    {"Sep1", "", KeyStyle::Separator},
    {"Back", "Send To Back", KeyStyle::Button},
    {"Front", "Bring to Front", KeyStyle::Button},
    {"Redraw", "Duplicate Object", KeyStyle::Button},
    {"Center", "Center Object In Printable Area", KeyStyle::Button},
    {"Aspect", "Lock Aspect Ratio", KeyStyle::Check},
    {"Sep2", "", KeyStyle::Separator},
    {"Rotate", "Rotate Image", KeyStyle::Button},
    {"Transparent", "Set Transparent Color", KeyStyle::Button},
    {"Sep3", "", KeyStyle::Separator},
    {"Delete", "Delete Selected Object", KeyStyle::Button},
};

// "New" and "Open" have no row, since tlbGeneral_ButtonClick deals with them first. The three
// justify keys share one member and differ in the value: "Right" calls ProcessJustifyCommand with
// 2.
constexpr Route kGeneralRoutes[] = {
    {"Save", "ProcessSaveCommand", Arg::None, 0},
    {"Print", "ProcessPrintCommand", Arg::None, 0},
    {"Preview", "ProcessPrintPreviewCommand", Arg::None, 0},
    {"Undo", "ProcessUndoCommand", Arg::None, 0},
    {"Cut", "ProcessCutCommand", Arg::None, 0},
    {"Copy", "ProcessCopyCommand", Arg::None, 0},
    {"Paste", "ProcessPasteCommand", Arg::None, 0},
    {"Larger", "ProcessFontEnlargeCommand", Arg::None, 0},
    {"Smaller", "ProcessFontShrinkCommand", Arg::None, 0},
    {"Bold", "ProcessBoldCommand", Arg::Pressed, 0},
    {"Italic", "ProcessItalicCommand", Arg::Pressed, 0},
    {"Underline", "ProcessUnderlineCommand", Arg::Pressed, 0},
    {"Left", "ProcessJustifyCommand", Arg::Long, 0},
    {"Center", "ProcessJustifyCommand", Arg::Long, 1},
    {"Right", "ProcessJustifyCommand", Arg::Long, 2},
};

// The three insert keys share ProcessInsertCommand and are told apart by its argument, so "Shape"
// calls it with 2.
constexpr Route kToolRoutes[] = {
    {"Image", "ProcessInsertCommand", Arg::Long, 1},
    {"Shape", "ProcessInsertCommand", Arg::Long, 2},
    {"Text", "ProcessInsertCommand", Arg::Long, 3},
    {"Scan", "ProcessScanCommand", Arg::None, 0},
    {"Back", "ProcessToBackCommand", Arg::None, 0},
    {"Front", "ProcessToFrontCommand", Arg::None, 0},
    {"Redraw", "ProcessDuplicateCommand", Arg::None, 0},
    {"Center", "ProcessCenterCommand", Arg::None, 0},
    {"Aspect", "ProcessAspectRatioCommand", Arg::Pressed, 0},
    {"Rotate", "ProcessRotateCommand", Arg::None, 0},
    {"Transparent", "ProcessTransparentCommand", Arg::None, 0},
    {"Delete", "ProcessDeleteCommand", Arg::None, 0},
};

// The document keys, switched off while no document window is open. "New" and "Open"
// always stay usable.
const char* const kGeneralDocumentKeys[] = {"Save", "Print", "Undo", "Cut", "Copy", "Paste", "Larger", "Smaller",
                                            "Bold", "Italic", "Underline", "Left", "Center", "Right", "Preview"};
// These stay off even when a document window opens, until EnableEditKeys decides on them.
const char* const kGeneralSelectionKeys[] = {"Cut", "Copy", "Paste"};
// "Paste" is left out because it depends on the clipboard, not on the selection.
const char* const kGeneralSelectedElementKeys[] = {"Cut", "Copy"};
// Holds each tools bar key except the separators, so that whole bar is off while no document
// window is open.
const char* const kToolDocumentKeys[] = {"Image", "Shape", "Text", "Back", "Front", "Redraw",
                                         "Center", "Delete", "Scan", "Rotate", "Transparent", "Aspect"};

// The lists must arrive as arrays, by reference, for the loop to know their length. A name the
// toolbar lacks is passed over.
void enableKeys(const QToolBar* toolbar, const auto& keys, bool enabled)
{
    for (const char* key : keys) {
        if (QAction* action = MainToolbars::Key(toolbar, QLatin1String(key)))
            action->setEnabled(enabled);
    }
}

// NewButton has reported its own failure when it gives no window; calling the missing
// window is the caller's failure.
void openInNewWindow(const MainToolbars::DocumentSource& newDocument)
{
    QObject* window = newDocument();
    if (!window)
        vb::raise(91);
    objects::call(window, QStringLiteral("ProcessOpenButtonCommand"), {QString()});
}

} // namespace

// The order matters: the font box must exist before addKeys puts it in the bar, the keys must
// exist before Key can find them, and the signals are connected last, so nothing done while
// building reaches a handler.
MainToolbars::MainToolbars(QMainWindow* main, DocumentSource activeDocument, DocumentSource newDocument)
    : QObject(main), activeDocument_(std::move(activeDocument)), newDocument_(std::move(newDocument))
{
    tlbGeneral = new QToolBar(QStringLiteral("General"), main);
    tlbGeneral->setObjectName(QStringLiteral("tlbGeneral"));
    main->addToolBar(Qt::TopToolBarArea, tlbGeneral);
    tlbTools = new QToolBar(QStringLiteral("Tools"), main);
    tlbTools->setObjectName(QStringLiteral("tlbTools"));
    main->addToolBar(Qt::LeftToolBarArea, tlbTools);

    cboFontName = new QComboBox(main);
    cboFontName->setObjectName(QStringLiteral("cboFontName"));
    cboFontName->setEditable(false);
    // Sizes are given in twips, 1440 to the inch; at 15 twips to the pixel the height of 315 comes
    // to 21 pixels.
    cboFontName->setFixedSize(toolkit::Screen::twipsToPixelsX(2935), toolkit::Screen::twipsToPixelsY(315));

    UseIconTheme();
    addKeys(tlbGeneral, kGeneralKeys, std::size(kGeneralKeys));
    addKeys(tlbTools, kToolKeys, std::size(kToolKeys));
    // Left open by the key tables: these two pairs start one state off.
    Key(tlbGeneral, QStringLiteral("Underline"))->setVisible(false);
    // A hidden key keeps its action: Key still finds it and enableKeys still sets its state.
    Key(tlbTools, QStringLiteral("Front"))->setVisible(false);
    // This holds only until EnableForOpenWindows runs, as both keys are in kToolDocumentKeys.
    Key(tlbTools, QStringLiteral("Rotate"))->setEnabled(false);
    Key(tlbTools, QStringLiteral("Transparent"))->setEnabled(false);

    connect(tlbGeneral, &QToolBar::actionTriggered, this, [this](QAction* button) { tlbGeneral_ButtonClick(button); });
    connect(tlbTools, &QToolBar::actionTriggered, this, [this](QAction* button) { tlbTools_ButtonClick(button); });
    connect(cboFontName, &QComboBox::currentIndexChanged, this, [this] { cboFontName_Click(); });
}

// Appends the keys in table order. Separators and the font box get an object name as well, so Key
// can find them like any button.
void MainToolbars::addKeys(QToolBar* toolbar, const KeySpec* keys, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const KeySpec& spec = keys[i];
        QAction* action = nullptr;
        switch (spec.style) {
        case KeyStyle::Separator: action = toolbar->addSeparator(); break;
        // The toolbar takes ownership of the box here. The action returned stands for the box in
        // the bar, while cboFontName remains the pointer to the widget itself.
        case KeyStyle::Placeholder: action = toolbar->addWidget(cboFontName); break;
        case KeyStyle::Button:
        case KeyStyle::Check:
            action = toolbar->addAction(QString::fromLatin1(spec.key));
            action->setToolTip(QString::fromLatin1(spec.tooltip));
            action->setCheckable(spec.style == KeyStyle::Check);
            // Both bars have a "Center" key: the tools bar's centres the element on the face.
            action->setIcon(ToolbarIcon(toolbar == tlbTools && action->text() == QLatin1String("Center")
                                            ? QStringLiteral("CenterObject")
                                            : action->text()));
            break;
        }
        action->setObjectName(QString::fromLatin1(spec.key));
    }
}

// Returns the first action with exactly this name, or null. Callers that use the result unchecked
// rely on the name being in that bar's key table.
QAction* MainToolbars::Key(const QToolBar* toolbar, const QString& key)
{
    for (QAction* action : toolbar->actions()) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

// Raises 91 both when no source was given and when the source has no window, so callers can use
// the result without a check.
QObject* MainToolbars::requireDocument() const
{
    QObject* document = activeDocument_ ? activeDocument_() : nullptr;
    if (!document)
        vb::raise(91);
    return document;
}

// Runs the first row that matches the key. The document is asked for only after a match, so a key
// without a row does nothing and raises nothing, even with no window open.
void MainToolbars::route(QAction* button, const Route* routes, size_t count)
{
    const QString key = button->objectName();
    for (size_t i = 0; i < count; ++i) {
        const Route& entry = routes[i];
        if (key != QLatin1String(entry.key))
            continue;
        // Qt flips a checkable action before it reports the click, so isChecked() is the new
        // state: pressing a raised "Bold" passes true.
        QVariantList args;
        if (entry.arg == Arg::Long)
            args.append(entry.value);
        else if (entry.arg == Arg::Pressed)
            args.append(button->isChecked());
        objects::call(requireDocument(), QString::fromLatin1(entry.member), args);
        return;
    }
}

void MainToolbars::tlbGeneral_ButtonClick(QAction* button)
{
    // line is moved on before each step, so it holds 2 when "Open" fails and 3 when a routed
    // command does.
    guarded(kName, QStringLiteral("tlbGeneral_ButtonClick"), [&](int32_t& line) {
        const QString key = button->objectName();
        if (key == QLatin1String("New")) {
            // The window returned is not needed here, so a null one raises nothing, unlike for
            // "Open".
            newDocument_();
            return;
        }
        line = 2;
        if (key == QLatin1String("Open"))
            return openInNewWindow(newDocument_);
        line = 3;
        route(button, kGeneralRoutes, std::size(kGeneralRoutes));
    });
}

void MainToolbars::tlbTools_ButtonClick(QAction* button)
{
    guarded(kName, QStringLiteral("tlbTools_ButtonClick"),
            [&](int32_t&) { route(button, kToolRoutes, std::size(kToolRoutes)); });
}

// Does the work of the "Open" key for other callers, handing guarded their procedure name instead
// of the click handler's.
void MainToolbars::OpenButton(const QString& procedure)
{
    guarded(kName, procedure, [&](int32_t&) { openInNewWindow(newDocument_); });
}

void MainToolbars::cboFontName_Click()
{
    guarded(kName, QStringLiteral("cboFontName_Click"), [&](int32_t&) {
        // The box may change before any document window exists; there is nothing to tell.
        QObject* document = activeDocument_ ? activeDocument_() : nullptr;
        // The index is -1 while nothing is chosen, as in an empty box; no font name is sent then.
        if (document && cboFontName->currentIndex() >= 0)
            objects::call(document, QStringLiteral("ProcessFontChangeCommand"), {cboFontName->currentText()});
    });
}

void MainToolbars::FillFontBox(const QStringList& names)
{
    // Adding to an empty box makes the first name current, which would signal a font change nobody
    // asked for. Names are appended, so filling twice lists them twice.
    const QSignalBlocker quiet(cboFontName);
    cboFontName->addItems(names);
}

// The signal is held back and the handler called by hand, so the document is told exactly once,
// even if the first font was already current.
void MainToolbars::SelectFirstFont()
{
    if (cboFontName->count() > 0) {
        const QSignalBlocker quiet(cboFontName);
        cboFontName->setCurrentIndex(0);
    }
    cboFontName_Click();
}

// Selects the name if the box lists it, and otherwise leaves the choice alone. The signal is not
// blocked here: when the index really changes, cboFontName_Click runs and sends the font to the
// document.
void MainToolbars::ReflectCurrentFont(const QString& strFontName)
{
    guarded(kName, QStringLiteral("ReflectCurrentFont"), [&](int32_t&) {
        for (int i = 0; i < cboFontName->count(); ++i) {
            if (cboFontName->itemText(i) == strFontName)
                cboFontName->setCurrentIndex(i);
        }
    });
}

// No handler of its own: a failure goes to the picture dialog that asked.
void MainToolbars::SetAspectRatio(bool& blnPressed)
{
    // setChecked does not count as a click, so the toolbar's handler stays quiet and the command
    // is sent once, by the call below.
    Key(tlbTools, QStringLiteral("Aspect"))->setChecked(blnPressed);
    QVariantList args{blnPressed};
    objects::call(requireDocument(), QStringLiteral("ProcessAspectRatioCommand"), args);
    // The caller gets back whatever the argument list holds after the call, so blnPressed serves
    // as both input and output.
    blnPressed = args.front().toBool();
}

void MainToolbars::EnableForOpenWindows(bool anyOpen)
{
    enableKeys(tlbGeneral, kGeneralDocumentKeys, anyOpen);
    // The document keys were all switched on just above, and this takes Cut, Copy and Paste back
    // out. A caller that knows of a selection or a filled clipboard must call EnableEditKeys
    // afterwards, not before.
    if (anyOpen)
        enableKeys(tlbGeneral, kGeneralSelectionKeys, false);
    enableKeys(tlbTools, kToolDocumentKeys, anyOpen);
    cboFontName->setEnabled(anyOpen);
}

// Sets the three edit keys without checking for an open window, so with none open it could switch
// them on again.
void MainToolbars::EnableEditKeys(bool elementSelected, bool clipboardHoldsElement)
{
    enableKeys(tlbGeneral, kGeneralSelectedElementKeys, elementSelected);
    Key(tlbGeneral, QStringLiteral("Paste"))->setEnabled(clipboardHoldsElement);
}

} // namespace qly
