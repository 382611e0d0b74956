#pragma once

// The element dialogs: how one plugs in.
//
// An element dialog creates or edits one element of a document window. It never touches the
// element while it is open: it edits a preview element of the same kind that sits on the
// dialog and copies it back on OK.
//
// - Derive from ElementDialog. Give the constructor the dialog's name, caption and size in
//   twips; place controls with placeInTwips (TwipLayout.h) and previews with MakePreview.
//   When the dialog first shows, fitFixedLayout fits the layout to the font and style
//   (captions take their text's width where their parent has room, nothing starts above
//   its frame's line); align a column of swatches with fitSwatchCaptions.
//   Call RelayErrorsOf(preview, ...) so failures recorded by a preview's library are
//   reported first and then cleared; report through guarded(procedure, body).
// - Keep the element references and the parent as the caller sets them: QPointer<Element>
//   members (objShape, objText, objCurvix, objImage) and frmParentForm. Run the dialog's load
//   steps where its caller's order needs them (in the constructor when the caller sets
//   properties after loading, as for the shape dialog), and give the dialog a static
//   ShowFor(const ElementDialogRequest&) that does the caller's steps and exec(); list it in
//   FormElementDialogRunner::ShowModal (ElementDialogs.cpp). Callers open dialogs only
//   through ShowElementDialog, so tests answer them without a display.
// - Form_Activate fills the preview and controls from the element. It runs once after the
//   first show and again only when one of the program's own windows (the error dialog, a
//   child dialog shown with ShowChildDialog) closes over the dialog; never because a colour
//   dialog, font dialog or message box closed over it.
// - Lists: fill them with LoadGradientCombo/LoadShapeCombo (ListFillers.h), connect each
//   list's click handler to QComboBox::activated, and select from code with ClickListEntry
//   (runs the handler also when the entry is selected already) or, for a value read from an
//   element, ClickListedEntry (a value the list does not hold stays unselected, unwritten).
// - Live changes: write one preview property, then RefreshPreview(preview). Colour buttons:
//   PickColor; font buttons: PickFont; swatches: Swatch.
// - OK: Commit(preview, element, blnCopySize, blnCopyFile) copies through
//   frmParentForm->CopyProperties (never the position) and unloads the dialog.
// - Cancel, Esc and the close box all reach Form_Cancel: unload an element made for the
//   dialog there with UnloadElement (the caller keeps a new element exactly when its
//   array's upper bound still equals its index, see ElementSurvived). A failure reported
//   there keeps the dialog open. The dialog unloads itself; the caller unloads nothing.
// - Reduced dialogs (no preview, the element written directly on OK, as in the rotate
//   dialog) derive too and leave RelayErrorsOf, frmParentForm and Form_Cancel alone.
// - Tests drive a dialog shown modally without exec() and give it a DialogParentForm that
//   records the calls (tests/app/dialogs/DialogFixture.h).

#include "CommonDialog.h"
#include "DialogActivation.h"
#include "DialogParentForm.h"
#include "Element.h"
#include "ElementArray.h"
#include "ErrorReport.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <exception>
#include <span>

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

namespace qly {

// Previews belong to no control array.
inline constexpr int16_t kPreviewIndex = -1;

// A visible preview element of kind on container, its box in twips.
Element* MakePreview(ElementKind kind, QWidget* container, float left, float top, float width, float height);

// A drop-down list (list-only combo box) of a fixed dialog at its design place, 315 twips high.
QComboBox* DropDownList(QWidget* parent, int left, int top, int width);
// A horizontal dividing line of a fixed dialog at its design place, 30 twips high.
QFrame* DividerLine(QWidget* parent, int left, int top, int width);

// Selects the entry at position and runs the list's click handler (whatever is connected to
// QComboBox::activated) as a user's choice does, also when it was selected already. A
// position outside the list raises error 380.
void ClickListEntry(QComboBox* list, int position);
// For a value read from an element: as ClickListEntry when the list holds position;
// otherwise the list is left unselected, no handler runs and the result is false.
bool ClickListedEntry(QComboBox* list, int position);

// The caller's test after a dialog for a member it loaded at index: the member stays exactly
// when its array's upper bound still equals index.
inline bool ElementSurvived(const ElementArray& array, int16_t index)
{
    return array.UBound() == index;
}

// Neutral colours of swatches not in use.
inline constexpr uint32_t kSwatchGrey = 0x00C0C0C0;
inline constexpr uint32_t kButtonFace = 0x8000000F;

// One swatch: the button that opens the colour dialog, its caption and the bordered label
// that shows the colour. The label only shows; the colour in force is the preview's.
struct Swatch {
    QToolButton* cmdColor = nullptr;
    QLabel* lblColorDesc = nullptr;
    QLabel* lblColor = nullptr;

    // Made on parent with its top-left corner at left, top (twips); the label starts white.
    static Swatch make(QWidget* parent, const QString& caption, int left, int top);
    void paint(uint32_t oleColor);
    // The colour the label shows.
    uint32_t shown() const;
    // In use: button and caption enabled, the label in colour; else both disabled and the
    // label in the neutral colour.
    void setInUse(bool inUse, uint32_t colour);
};

// Widens the captions of a column of swatches to its widest caption's text at the program's
// font where that is wider than designed, and moves the buttons and colour labels right by
// as much, so the column stays aligned.
void fitSwatchCaptions(std::span<Swatch> column);

// The colour button's step: the colour dialog starts from current with custom colours open
// (Flags 3) and the chosen colour is returned. A cancel returns current unchanged, or
// raises error 32755 when the dialog's CancelError is set.
uint32_t PickColor(CommonDialog& dialog, uint32_t current);

// The font button's step (Flags &H40003) on the preview's font: name, bold, italic and size
// (and the underline when underlineFromPreview) go into the dialog, and the answer's name,
// bold, italic, underline and size come back into the font. The dialog offers no effects,
// so the underline passes through it unchanged.
void PickFont(CommonDialog& dialog, Element& preview, bool underlineFromPreview = true);

class ElementDialog : public QDialog {
    Q_OBJECT

public:
    ~ElementDialog() override;

    // The window that commits the dialog; set by the caller.
    DialogParentForm* frmParentForm = nullptr;

    // Cancel, Esc and the close box: the cancel steps, then the dialog unloads.
    void reject() override;

protected:
    // Fixed single border, no minimise or maximise box, centred on the screen.
    ElementDialog(const QString& name, const QString& caption, int widthTwips, int heightTwips);

    virtual void Form_Activate() {}
    // The cancel steps; false keeps the dialog open (a failure was reported).
    virtual bool Form_Cancel() { return true; }

    void RelayErrorsOf(Element* first, Element* second = nullptr);
    void ReportError(const QString& procedure, int32_t line, std::exception_ptr failure);
    template <typename Body>
    bool guarded(const QString& procedure, Body&& body);

    // The live-preview step's repaint, under the hourglass on the dialog.
    void RefreshPreview(Element& preview);
    // Fills the preview from the element through the parent (neither position nor size).
    void FillPreview(Element* element, Element* preview);
    // OK: when element is set, copies preview into it through the parent (never the
    // position); then the dialog unloads.
    void Commit(Element* preview, Element* element, bool blnCopySize, bool blnCopyFile = false);
    // Unloads an element made for the dialog from its document window.
    void UnloadElement(Element* element);
    // Shows a child dialog of the program modally; this dialog activates again after it.
    int ShowChildDialog(QDialog& child);

    void showEvent(QShowEvent* event) override;

private:
    friend void OwnWindowClosed();
    void queueActivation();
    void activate();

    QPointer<Element> relayFirst_;
    QPointer<Element> relaySecond_;
    bool shown_ = false;
    bool activating_ = false;
};

template <typename Body>
bool ElementDialog::guarded(const QString& procedure, Body&& body)
{
    return guardedWith([&](int32_t line, std::exception_ptr failure) { ReportError(procedure, line, failure); },
                       body);
}

} // namespace qly
