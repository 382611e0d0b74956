/*
 * Turns the mouse, key and drag events of one button window into operations on its document. An
 * application-wide filter catches the presses on the face and grips and the window's keys, while
 * elements report theirs through the subscriptions made by wireElement. A press stores its grab
 * point in the window's lngDragX and lngDragY and starts a drag; the drag-over and drop handlers
 * read that point later, so a press has to come first. Keys are looked up as a KeyAction, which
 * runKey carries out. Handlers that change the document from a press, drop or key run inside
 * handled, which reports exceptions.
 */
#include "ButtonInput.h"

#include "DragGeometry.h"
#include "MainToolbars.h"
#include "clsButton.h"
#include "frmButton.h"
#include "frmMain.h"
#include "modGeneral.h"

#include "objects/Events.h"
#include "runtime/RuntimeError.h"
#include "toolkit/ControlInput.h"
#include "toolkit/DragController.h"
#include "toolkit/Screen.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolBar>

namespace qly {

namespace {

using toolkit::DragController;
using toolkit::Screen;

// Gives the procedure name under which a failed press is reported; a kind outside the four cases
// gets the plain event name.
const char* mouseDownName(ElementKind kind)
{
    switch (kind) {
    case kPicture: return "lumImage_MouseDown";
    case kShape: return "lumShape_MouseDown";
    case kText: return "lumText_MouseDown";
    case kArtText: return "lumCurvix_MouseDown";
    }
    return "MouseDown";
}

// The type a picture cached when its file was set; a picture that cannot tell counts as
// none, so the pointer logic never reports per mouse move.
int32_t imageTypeOf(const Element& element)
{
    try {
        return element.get(QStringLiteral("ImageType")).toInt();
    } catch (...) {
        return 0;
    }
}

Grip* gripOf(QWidget* source)
{
    // Null means the dragged widget is no grip, which is how the drop code tells a resize from a
    // move.
    return qobject_cast<Grip*>(source);
}

// The art-text popup has an item for each of the seventeen shapes, 1 to 17.
bool hasShapeItem(int shape)
{
    return shape >= 1 && shape <= 17;
}

QAction* toolbarKey(QToolBar* toolbar, const char* key)
{
    return toolbar ? MainToolbars::Key(toolbar, QLatin1String(key)) : nullptr;
}

bool keyEnabled(QToolBar* toolbar, const char* key)
{
    // A missing toolbar or key counts as disabled, so callers need no check of their own.
    const QAction* action = toolbarKey(toolbar, key);
    return action && action->isEnabled();
}

// Ctrl+Tab and Ctrl+Shift+Tab, with the Ctrl press that starts them, are the frame's: it
// steps through its document windows with them. The key table has no use for any of them.
bool framesWindowKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Control)
        return true;
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && key.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

// The window is the QObject parent and deletes this object. Its canvas and grips must already
// exist, because wireWindow uses them at once.
ButtonInput::ButtonInput(frmButton& window) : QObject(&window), window_(window)
{
    wireWindow();
}

clsButton& ButtonInput::document() const
{
    return window_.document();
}

// Runs body with a step number that body raises as it goes. When something throws, the last step
// reached is reported with the procedure name, and the exception stops here instead of passing
// into Qt's event loop. The count starts at 1, so a body sets it only from its second step on.
template <typename Body>
void ButtonInput::handled(const char* procedure, Body&& body)
{
    int32_t line = 1;
    try {
        body(line);
    } catch (...) {
        window_.ReportError(QString::fromLatin1(procedure), line, std::current_exception());
    }
}

// ---- wiring ----

void ButtonInput::wireWindow()
{
    QWidget* face = window_.canvas();
    face->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and the pointer shape would
    // not follow a free mouse.
    face->setMouseTracking(true);
    DragController::setDragScope(face);
    DragController::setDropTarget(face, {[this](QWidget* source, float x, float y, int state) {
                                             Form_DragOver(source, x, y, state);
                                         },
                                         [this](QWidget* source, float x, float y) { Form_DragDrop(source, x, y); }});
    for (int i = GripArray::LBound(); i <= GripArray::UBound(); ++i) {
        Grip* grip = &window_.picResize(i);
        grip->setMouseTracking(true);
        // The grip's place is read inside the callback, not now, because grips move while the
        // selection is stretched. The offset turns a position inside the grip into one on the
        // face.
        DragController::setDropTarget(
            grip, {[this, grip](QWidget* source, float x, float y, int) {
                       receiverDragOver({grip->Left(), grip->Top()}, source, x, y);
                   },
                   [this, i](QWidget* source, float x, float y) { picResize_DragDrop(i, source, x, y); }});
    }
    connect(&DragController::instance(), &DragController::cancelled, this, &ButtonInput::dragCancelled);
    // One filter sees the face's and the grips' mouse and every key of the window.
    qApp->installEventFilter(this);
}

void ButtonInput::wireElement(Element* element)
{
    QWidget* control = element->control();
    // The callbacks can outlive the element. A QPointer turns null when its object is deleted, so
    // each callback that uses the element is guarded by a test of it.
    QPointer<Element> watched = element;
    const auto subscribe = [&](const char* event, std::function<void(QVariantList&)> handler) {
        objects::subscribe(control, QLatin1String(event),
                           [watched, handler](const QString&, int32_t, QVariantList& args) {
                               if (watched)
                                   handler(args);
                           },
                           this);
    };
    subscribe("MouseDown", [this, watched](QVariantList& a) {
        elementMouseDown(*watched, short(a.at(0).toInt()), short(a.at(1).toInt()), a.at(2).toFloat(),
                         a.at(3).toFloat());
    });
    subscribe("MouseMove", [this, watched](QVariantList& a) {
        elementMouseMove(*watched, short(a.at(0).toInt()), short(a.at(1).toInt()), a.at(2).toFloat(),
                         a.at(3).toFloat());
    });
    subscribe("KeyDown", [this](QVariantList& a) {
        short keyCode = short(a.at(0).toInt());
        Handle_KeyDown(keyCode, short(a.at(1).toInt()));
        // Handle_KeyDown sets the code to 0 when it succeeds; writing it back into the argument
        // list lets the sender of the event see that.
        a[0] = keyCode;
    });
    subscribe("DblClick", [this, watched](QVariantList&) { elementDblClick(*watched); });
    DragController::setDropTarget(
        control, {[this, watched](QWidget* source, float x, float y, int) {
                      if (watched)
                          receiverDragOver({watched->Left(), watched->Top()}, source, x, y);
                  },
                  [this, watched](QWidget* source, float x, float y) {
                      if (watched)
                          ProcessControlDragDrop({watched->Left(), watched->Top()}, source, x, y);
                  }});
}

bool ButtonInput::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are dealt with first because the rest of the function casts the event to a mouse event.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        return filterKey(watched, event);
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (!press && event->type() != QEvent::MouseMove)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A press reports the one button that caused it, while a move reports all the buttons held.
    const short button = press ? toolkit::vbButton(mouse->button()) : toolkit::vbButtons(mouse->buttons());
    const short shift = toolkit::vbShift(mouse->modifiers());
    const float x = Screen::pixelsToTwipsX(mouse->position().x());
    const float y = Screen::pixelsToTwipsY(mouse->position().y());
    if (watched == window_.canvas()) {
        if (press) {
            // Kept in pixels for the face popup, since Form_MouseDown receives only twips.
            lastPress_ = mouse->position().toPoint();
            Form_MouseDown(button, shift, x, y);
        } else {
            Form_MouseMove(button, shift, x, y);
        }
        return true;
    }
    // The filter sees the grips of every window in the application; the parent test keeps this
    // object to its own.
    if (Grip* grip = qobject_cast<Grip*>(watched); grip && grip->parentWidget() == window_.canvas()) {
        if (press)
            picResize_MouseDown(grip->Index(), button, shift, x, y);
        else
            picResize_MouseMove(grip->Index(), button, shift, x, y);
        return true;
    }
    // Other events go on to their receiver, including presses on elements, which arrive through
    // their subscriptions.
    return false;
}

// ---- the face ----

void ButtonInput::Form_MouseDown(short Button, short Shift, float X, float Y)
{
    handled("Form_MouseDown", [&](int32_t& line) {
        Element* found = nullptr;
        // A press that reaches the face can still belong to an element. It is passed on in that
        // element's coordinates: X 1500 over an element with Left 1200 becomes 300.
        if (document().ClickedInControl(X, Y, found)) {
            line = 2;
            elementMouseDown(*found, Button, Shift, X - found->Left(), Y - found->Top());
            return;
        }
        line = 3;
        // The popup is requested while the former selection still stands; the steps below clear it
        // afterwards, for either button.
        if (Button == 2)
            popup(Popup::Face, lastPress_);
        line = 4;
        window_.canvas()->setCursor(Qt::ArrowCursor);
        document().HideGrips();
        document().HideFocusRectangle();
        window_.repaintFace();
        document().setSelectedControl(nullptr);
        if (frmMain* main = frmMain::instance()) {
            // With nothing selected, the style keys must not go on showing the last text's state.
            for (const char* key : {"Bold", "Italic", "Underline"}) {
                if (QAction* action = toolbarKey(main->tlbGeneral, key))
                    action->setChecked(false);
            }
        }
    });
}

void ButtonInput::Form_MouseMove(short, short, float, float)
{
    // Restores the default pointer after an element or grip has set its own.
    Screen::setMousePointer(0);
}

// ---- elements ----

void ButtonInput::elementMouseDown(Element& element, short Button, short, float X, float Y)
{
    handled(mouseDownName(element.kind()), [&](int32_t& line) {
        QPointer<Element> pressed = &element;
        // The element takes no focus itself; its window's keys must come here after a press.
        window_.takeKeyboard();
        if (element.kind() == kPicture)
            window_.canvas()->unsetCursor();
        // SelectControl takes no argument, so the selection has to be set before it is called.
        document().setSelectedControl(pressed);
        document().SelectControl();
        line = 2;
        // Selecting runs document code that could delete the element; the QPointer is null then,
        // and neither popup nor drag may use it.
        if (!pressed)
            return;
        if (Button == 2) {
            // X and Y are the press inside the element: the popup shows there.
            const QPoint at = pressed->control()->mapTo(
                window_.canvas(), QPoint(Screen::twipsToPixelsX(X), Screen::twipsToPixelsY(Y)));
            popup(element.kind() == kPicture  ? Popup::Image
                  : element.kind() == kShape  ? Popup::Shape
                  : element.kind() == kText   ? Popup::Text
                                              : Popup::Curvix,
                  at, pressed);
            // A right press ends here, so it selects the element but starts no drag and leaves the
            // stored grab point alone.
            return;
        }
        line = 3;
        pressElement(*pressed, Button, X, Y);
    });
}

void ButtonInput::pressElement(Element& element, short, float X, float Y)
{
    switch (element.kind()) {
    case kPicture:
        window_.lngDragX = wholeTwips(X);
        window_.lngDragY = wholeTwips(Y);
        // In pick mode a press on a picture of type 1 hands its position to Transparent instead of
        // starting a drag. The mode lasts for one such press; a press on a picture of another type
        // drags as usual and leaves it on.
        if (window_.blnPickTransparent && imageTypeOf(element) == 1) {
            document().Transparent(true, X, Y);
            window_.blnPickTransparent = false;
            return;
        }
        document().ToFront();
        element.Drag(1);
        document().SelectControl();
        document().UndoCollectInfo();
        return;
    // A shape keeps its stacking place when pressed, unlike the other kinds; ToFront is called for
    // it once a drop has moved it.
    case kShape:
        beginDrag(element, X, Y);
        return;
    case kText:
    case kArtText:
        document().ToFront();
        beginDrag(element, X, Y);
        return;
    }
}

void ButtonInput::beginDrag(Element& element, float X, float Y)
{
    // For an element the grab point is measured from its own corner, in whole twips, whereas
    // picResize_MouseDown stores a point on the face.
    window_.lngDragX = wholeTwips(X);
    window_.lngDragY = wholeTwips(Y);
    element.Drag(1);
    document().UndoCollectInfo();
}

void ButtonInput::popup(Popup menu, QPoint at, const Element* element)
{
    PopupRequest request{menu, at};
    if (element && menu == Popup::Image) {
        // The Transparent property is read only for type 1, so a picture of another type has the
        // item disabled without being asked.
        request.removeTransparencyEnabled =
            imageTypeOf(*element) == 1 && element->get(QStringLiteral("Transparent")).toBool();
    } else if (element && menu == Popup::Curvix) {
        const int shape = element->get(QStringLiteral("Shape")).toInt();
        // A shape without an item ticks none: 17 stays 17, but 18 becomes 0.
        request.tickedShape = hasShapeItem(shape) ? shape : 0;
    }
    // The callback is optional; without one a right press only changes the selection.
    if (showPopup)
        showPopup(request);
}

void ButtonInput::elementMouseMove(Element& element, short, short, float, float)
{
    // The same test as in pressElement, so the pick pointer appears exactly where a press would
    // pick instead of drag.
    const bool pick = element.kind() == kPicture && window_.blnPickTransparent && imageTypeOf(element) == 1;
    Screen::setMousePointer(pick ? 2 : 0);
}

void ButtonInput::elementDblClick(Element& element)
{
    switch (element.kind()) {
    case kPicture: return;
    case kArtText: return window_.ProcessPropertiesCommand();
    default: return document().ShowProperties();
    }
}

// ---- grips ----

void ButtonInput::picResize_MouseDown(int Index, short, short, float X, float Y)
{
    handled("picResize_MouseDown", [&](int32_t& line) {
        // With the aspect ratio locked, grips with an odd index start no drag: grip 3 is ignored,
        // while grip 4 works.
        if (document().LockAspectRatio() && Index % 2 == 1)
            return;
        line = 2;
        Grip& grip = window_.picResize(Index);
        // The start point is stored in face coordinates, because MoveGrips compares it with the
        // pointer's place on the face. A press 40 twips inside a grip at Left 2400 gives 2440.
        window_.lngDragX = wholeTwips(double(grip.Left()) + X);
        window_.lngDragY = wholeTwips(double(grip.Top()) + Y);
        line = 3;
        grip.Drag(1);
    });
}

void ButtonInput::picResize_MouseMove(int Index, short, short, float, float)
{
    Screen::setMousePointer(window_.picResize(Index).MousePointer());
}

// ---- drag and drop ----

void ButtonInput::Form_DragOver(QWidget* source, float X, float Y, int)
{
    receiverDragOver({0, 0}, source, X, Y);
}

void ButtonInput::receiverDragOver(TwipPoint receiver, QWidget* source, float X, float Y)
{
    // Only a grip draws a rubber band; a dragged element shows nothing until it lands.
    Grip* grip = gripOf(source);
    if (!grip)
        return;
    // The position arrives relative to whatever lies under the pointer, so the receiver's corner
    // is added: X 100 over an element at Left 1800 means 1900 on the face.
    document().MoveGrips(grip, float(window_.lngDragX), receiver.Left + X, float(window_.lngDragY),
                         receiver.Top + Y, document().LockAspectRatio());
}

// The common start of a drop: the drag ends, a dragged grip resizes the selection, a
// dragged element lands with its grab point under the pointer unless that is the origin.
ButtonInput::Dropped ButtonInput::dropSource(QWidget* source, float X, float Y, TwipPoint receiver, int32_t& line)
{
    DragController::instance().Drag(source, 2);
    line = 2;
    if (Grip* grip = gripOf(source)) {
        document().Resize(grip);
        return Dropped::Resized;
    }
    line = 3;
    Element* element = Element::of(source);
    // The receiver's corner goes in with the drop position, so a drop on another element or a grip
    // is placed in the same coordinates as one on the face.
    const auto place = droppedPlace(X, Y, window_.lngDragX, window_.lngDragY, receiver.Left, receiver.Top);
    // Either the widget is no element or there is no new place for it; callers then leave
    // selection, stacking and grips untouched.
    if (!element || !place)
        return Dropped::Ignored;
    line = 4;
    element->Move(place->Left, place->Top);
    return Dropped::Moved;
}

void ButtonInput::Form_DragDrop(QWidget* source, float X, float Y)
{
    handled("Form_DragDrop", [&](int32_t& line) {
        const Dropped dropped = dropSource(source, X, Y, {0, 0}, line);
        if (dropped == Dropped::Ignored)
            return;
        if (dropped == Dropped::Moved) {
            document().SelectiveRefresh();
            // ToFront and ShowGrips below take no argument and work on the selection, so the moved
            // element has to become it first. After a resize the selection is already the right
            // one.
            document().setSelectedControl(Element::of(source));
        }
        // Steps 2 to 4 are set inside dropSource, which shares this counter, so the numbering goes
        // on from 5.
        line = 5;
        document().ToFront();
        document().ShowGrips();
    });
}

void ButtonInput::ProcessControlDragDrop(TwipPoint receiver, QWidget* source, float X, float Y)
{
    handled("ProcessControlDragDrop", [&](int32_t& line) {
        const Dropped dropped = dropSource(source, X, Y, receiver, line);
        if (dropped == Dropped::Ignored)
            return;
        if (dropped == Dropped::Moved)
            document().setSelectedControl(Element::of(source));
        line = 6;
        document().ToFront();
        document().ShowGrips();
        document().SelectiveRefresh();
    });
}

void ButtonInput::picResize_DragDrop(int Index, QWidget* source, float X, float Y)
{
    handled("picResize_DragDrop", [&](int32_t& line) {
        DragController::instance().Drag(source, 2);
        line = 2;
        if (Grip* grip = gripOf(source)) {
            document().Resize(grip);
        } else {
            const Grip& receiver = window_.picResize(Index);
            // This call has its own handled, so a failure in it is reported under its own name and
            // the steps below still run.
            ProcessControlDragDrop({receiver.Left(), receiver.Top()}, source, X, Y);
        }
        line = 3;
        document().SelectiveRefresh();
        document().ToFront();
        document().ShowGrips();
    });
}

// A grip let go outside the face leaves the element as it is: the grips go back around it.
void ButtonInput::dragCancelled(QWidget* source)
{
    // The controller is shared by all windows, so only a grip of this face counts. A dragged
    // element needs nothing, as it does not move before it is dropped.
    Grip* grip = gripOf(source);
    if (grip && grip->parentWidget() == window_.canvas())
        document().ShowGrips();
}

// ---- keys ----

// Every key pressed anywhere in the window comes here once, before the widget with the
// focus. A key the table acts on is claimed from the application's shortcuts, so the menu
// item showing the same shortcut never runs it a second time; any other key is first
// offered to them (the menu bar's Alt access keys, the main window's Ctrl+F4), and comes
// back here as a key press only when none took it.
bool ButtonInput::filterKey(QObject* receiver, QEvent* event)
{
    // Qt also sends key events to the native window object, which is no widget; passing those over
    // keeps one key from being handled twice.
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !(widget == &window_ || window_.isAncestorOf(widget)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (framesWindowKey(*key))
        return false;
    short keyCode = toolkit::virtualKeyCode(key->key());
    const short shift = toolkit::vbShift(key->modifiers());
    if (event->type() == QEvent::ShortcutOverride) {
        if (!keyTableUses(keyCode, shift))
            return false;
        // Accepting the override makes Qt deliver the key as an ordinary press instead of running
        // a shortcut. The action itself runs when that press arrives.
        key->accept();
        return true;
    }
    // A key without a virtual code runs nothing, yet it is consumed below like the others, so the
    // widget with the focus does not receive it.
    if (keyCode)
        Handle_KeyDown(keyCode, shift);
    return true;
}

KeyStates ButtonInput::keyStates() const
{
    KeyStates states;
    // Without a main window the three clipboard states keep the defaults of KeyStates.
    if (frmMain* main = frmMain::instance()) {
        states.cut = keyEnabled(main->tlbGeneral, "Cut");
        states.copy = keyEnabled(main->tlbGeneral, "Copy");
        states.paste = keyEnabled(main->tlbGeneral, "Paste");
    }
    // With no callback set, duplicating counts as allowed.
    states.duplicate = !duplicateEnabled || duplicateEnabled();
    return states;
}

void ButtonInput::Handle_KeyDown(short& KeyCode, short Shift)
{
    handled("Handle_KeyDown", [&](int32_t& line) {
        // The table is told whether an element is selected, because commands such as Move need
        // one.
        const KeyAction action = keyAction(KeyCode, Shift, document().SelectedControl() != nullptr, keyStates());
        line = 2;
        runKey(action);
        line = 6;
        // Reached only when the command did not throw; after a reported failure the caller keeps
        // the original code. A key with no command is zeroed too.
        KeyCode = 0;
    });
}

void ButtonInput::runKey(const KeyAction& action)
{
    switch (action.command) {
    case KeyCommand::None: return;
    case KeyCommand::Delete: return document().Delete(true);
    case KeyCommand::Move: {
        const Element* selected = document().SelectedControl();
        // The action holds offsets, while Move takes a position: Left 1200 with dx -15 moves to
        // 1185.
        return document().Move(selected->Left() + action.dx, selected->Top() + action.dy);
    }
    case KeyCommand::TestError:
        // Thrown on purpose: handled in Handle_KeyDown catches it and reports it at step 2, the
        // same path a real failure takes.
        throw vb::Error(1000, QStringLiteral("This is a test of error handling.  SHIFT+CTRL+ALT+E was pressed."));
    case KeyCommand::NewWindow: NewButton(); return;
    case KeyCommand::OpenWindow:
        // The open command runs in the new window, not in this one, and is skipped when no window
        // was created.
        if (frmButton* opened = NewButton())
            opened->ProcessOpenButtonCommand(QString());
        return;
    case KeyCommand::Save: return window_.ProcessSaveCommand();
    case KeyCommand::Print: return window_.ProcessPrintCommand();
    case KeyCommand::Cut: return window_.ProcessCutCommand();
    case KeyCommand::Copy: return window_.ProcessCopyCommand();
    case KeyCommand::Paste: return window_.ProcessPasteCommand();
    case KeyCommand::Duplicate: return window_.ProcessDuplicateCommand();
    case KeyCommand::Undo: return window_.ProcessUndoCommand();
    case KeyCommand::Refresh: return window_.ProcessRefreshCommand();
    // Goes through Qt's close event, so the window can still refuse to close.
    case KeyCommand::Close: window_.close(); return;
    }
}

} // namespace qly
