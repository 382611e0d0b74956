#pragma once

#include "Element.h"
#include "Grips.h"
#include "KeyTable.h"

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <functional>

class QWidget;

namespace qly {

class frmButton;
class clsButton;

// The popup menus a press shows; the menus themselves belong to the window (ButtonMenus).
enum class Popup { Face, Image, Shape, Text, Curvix };

struct PopupRequest {
    Popup menu = Popup::Face;
    // Where the press was, in the face's pixels.
    QPoint at;
    // The picture popup's "Remove Transparency" item.
    bool removeTransparencyEnabled = false;
    // The art-text popup's ticked shape item (1 to 17); 0 ticks none.
    int tickedShape = 0;
};

// The document window's mouse, drag and key handling: selecting by press (the bare face
// finds the element under a see-through pixel by its box), the press table of each element
// kind, the pointers, double-clicks, the drag-over and drop handlers of moving and
// resizing, and the one key dispatcher every key of the window goes through.
class ButtonInput : public QObject {
    Q_OBJECT

public:
    explicit ButtonInput(frmButton& window);

    // Wires an element's events and makes it a drop target; the arrays call it for every
    // element they load.
    void wireElement(Element* element);

    // --- mouse ---
    void Form_MouseDown(short Button, short Shift, float X, float Y);
    void Form_MouseMove(short Button, short Shift, float X, float Y);
    void elementMouseDown(Element& element, short Button, short Shift, float X, float Y);
    void elementMouseMove(Element& element, short Button, short Shift, float X, float Y);
    void elementDblClick(Element& element);
    void picResize_MouseDown(int Index, short Button, short Shift, float X, float Y);
    void picResize_MouseMove(int Index, short Button, short Shift, float X, float Y);

    // --- drag and drop; X and Y in twips of the receiving control ---
    void Form_DragOver(QWidget* source, float X, float Y, int State);
    void receiverDragOver(TwipPoint receiver, QWidget* source, float X, float Y);
    void Form_DragDrop(QWidget* source, float X, float Y);
    void ProcessControlDragDrop(TwipPoint receiver, QWidget* source, float X, float Y);
    void picResize_DragDrop(int Index, QWidget* source, float X, float Y);

    // --- keys ---
    void Handle_KeyDown(short& KeyCode, short Shift);

    // Shows a popup and returns when it has closed (its command has run); the window's
    // menus install it.
    std::function<void(const PopupRequest&)> showPopup;
    // The Edit menu's Duplicate item, as last set; enabled at start.
    std::function<bool()> duplicateEnabled = [] { return true; };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Body>
    void handled(const char* procedure, Body&& body);
    clsButton& document() const;
    void wireWindow();
    void pressElement(Element& element, short Button, float X, float Y);
    void beginDrag(Element& element, float X, float Y);
    void popup(Popup menu, QPoint at, const Element* element = nullptr);
    KeyStates keyStates() const;
    void runKey(const KeyAction& action);
    bool filterKey(QObject* receiver, QEvent* event);
    void dragCancelled(QWidget* source);
    enum class Dropped { Resized, Moved, Ignored };
    Dropped dropSource(QWidget* source, float X, float Y, TwipPoint receiver, int32_t& line);

    frmButton& window_;
    QPoint lastPress_;
};

} // namespace qly
