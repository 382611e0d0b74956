#pragma once

#include "Element.h"
#include "FileSystemObject.h"

#include <QList>
#include <QPointer>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>

class QObject;

namespace qly {

class frmButton;
class frmClipBoard;
class Grip;
enum class ElementDialogKind;

// The model and command layer of one button face, owned by its document window. It holds
// the document's state and the stacking list of its elements, and reaches the elements only
// through their members; an element shows a change only when its Refresh is called.
class clsButton {
public:
    clsButton();
    ~clsButton();
    clsButton(const clsButton&) = delete;
    clsButton& operator=(const clsButton&) = delete;

    // --- properties ---
    uint32_t Color() const { return Color_; }
    void setColor(uint32_t lngColor);
    frmButton* Form() const { return Form_; }
    void setForm(frmButton* frmForm);
    QString Caption() const { return Caption_; }
    void setCaption(const QString& strCaption);
    bool IsDirty() const { return IsDirty_; }
    void setIsDirty(bool blnIsDirty);
    Element* SelectedControl() const { return SelectedControl_; }
    void setSelectedControl(Element* ctlControl);
    bool LockAspectRatio() const { return LockAspectRatio_; }
    void setLockAspectRatio(bool blnLock);

    // --- stacking order ---
    void ToFront();
    void ToBack();
    void Refresh();
    void SelectiveRefresh();
    // What lies behind the translucent shapes changed inside changed (window pixels) below
    // list position backmost: each of them from that position to the front that reaches into
    // it copies again, back to front, and what it shows then counts as changed for those in
    // front of it. Best effort, element by element, as after a drag.
    void repaintTranslucentOver(QRegion changed, int16_t backmost);

    // The most elements a button holds. Each element is a widget of the window, and Qt paints
    // sibling widgets recursively, one stack frame each: far more elements would overflow
    // the stack at the first paint.
    static constexpr int kMaxElements = 10'000;

    // Position code of ZOrderAdd and ZOrderMove: -1 back, 0 front, n position n.
    static constexpr int16_t kBack = -1;
    static constexpr int16_t kFront = 0;
    void ZOrderAdd(Element* ctlControl, int16_t intPosition);
    void ZOrderMove(int16_t intFrom, int16_t intTo);
    void ZOrderRemove(int16_t intPosition);
    void ZOrderRefresh();
    void ZOrderReindex();
    // The document's elements, position 1 (front-most) first.
    const QList<QPointer<Element>>& ZOrderList() const { return ZOrderList_; }
    // A snapshot of the list, back-most first (the order of repainting and printing); an
    // element unloaded meanwhile reads as null.
    QList<QPointer<Element>> BackToFront() const { return {ZOrderList_.rbegin(), ZOrderList_.rend()}; }

    // --- commands of the other parts of the document ---
    void Insert(int32_t intType);
    void Duplicate();
    bool SaveButton();
    bool SaveAsButton();
    void Copy();
    void Cut();
    void Paste();
    void Center();
    void Delete(bool blnUndo);
    void FontEnlarge();
    void FontShrink();
    void FontUnderline(bool blnValue);
    void FontItalic(bool blnValue);
    void FontBold(bool blnValue);
    void PrintButtons();
    void JustifyText(int16_t intAlignment);
    void Undo();
    void HideGrips();
    void HideFocusRectangle();
    void PrintPreview();
    void Rotate();
    void FontNameChange(const QString& strFontName);
    void OpenButton(const QString& strString);
    void Scan();
    void ShowProperties();
    void SetText();
    void ChangeShape(int16_t intShape);
    void ChangeCurvixShape(int16_t intShape);
    void FontColor();
    void ShapeColor();
    void Font();
    void PrintButton(int32_t lngPrinterHeight, int32_t lngPrinterLeft, int32_t lngPrinterTop, int32_t lngPrinterWidth,
                     QObject* objPEGPrinter, QObject* objPrinter, float sngScalingFactorX, float sngScalingFactorY);
    // True when everything was copied; a failure has been reported.
    bool CopyProperties(Element* ctlSource, Element* ctlDest, bool blnCopyPosition, bool blnCopySize,
                        bool blnCopyFile);
    void FromFile(int32_t intType);
    void Move(float sngLeft, float sngTop);
    void ShowGrips();

    // --- selection, resizing with grips ---
    // The front-most element whose box holds the window point, edges included.
    bool ClickedInControl(float X, float Y, Element*& ctlControl) const;
    // Mirrors the selection on the main window's toolbars and font box, then shows the grips.
    void SelectControl();
    void MoveGrips(Grip* ctlControl, float sngBeginX, float sngEndX, float sngBeginY, float sngEndY,
                   bool blnLockAspectRatio);
    void Resize(Grip* picSizer);
    // The picture's transparent colour from the pixel at X, Y (twips inside it).
    void Transparent(bool blnTransparent, float X, float Y);
    // The pixel column or row of a pick at that many twips: nearest whole twip, then
    // nearest pixel at 15 twips each, halves to even.
    static int32_t PickPixel(float twips);
    // Takes the one-step undo record: the selected element, or the background colour.
    void UndoCollectInfo();

    // --- one-step undo record ---
    int32_t UndoType = 0;
    uint32_t UndoColor = 0;
    QPointer<Element> UndoElement;

    QString ButtonPath;
    bool SavingAs = false;
    FileSystemObject objFSO;

    // The capture of a failure under procedure: a failure the selected element's library
    // recorded is reported with that record's function and line.
    void ReportError(const QString& procedure, int32_t line, std::exception_ptr failure);
    // While reports are held, only the first failure is kept, and releasing reports it: an
    // open whose records fail alike gives one report rather than one per record.
    void holdReports();
    void releaseReports();

private:
    struct HeldReport {
        QString procedure;
        int32_t line;
        std::exception_ptr failure;
    };

    friend class ButtonStorage;
    void CopyToNew(int32_t kind);
    void ShowFocusRectangle();
    // The end of an insert or a paste: the selected new element as a click selects it, and
    // the keyboard.
    void selectInserted();
    // The selected element when it is of one of the kinds; null otherwise.
    Element* SelectedOf(std::initializer_list<ElementKind> kinds) const;
    // One edit of the selected element of those kinds, its refresh step (with grips when
    // asked), the document marked changed.
    void EditSelected(const QString& procedure, std::initializer_list<ElementKind> kinds,
                      const std::function<void(Element&)>& edit, bool grips);
    // The element's dialog, then its refresh step; false when the element is gone.
    bool EditInDialog(ElementDialogKind dialog, const QPointer<Element>& element);
    void StepFontSize(const QString& procedure, double step);
    // The colour dialog on the colour member of the selected element of those kinds.
    void ChooseColor(const QString& procedure, std::initializer_list<ElementKind> kinds);
    void SetResizingMousePointers();
    void UndoSnapshotElement();
    // Undo of an element record: the snapshot goes back into the element it was taken from,
    // which is made again only when it has been removed meanwhile.
    void UndoElementState(ElementKind kind);
    // Whether element is one of the window's loaded members from index 1 up (an element
    // that was unloaded, member 0 and the clipboard's holders are not).
    bool isDocumentMember(const Element* element) const;
    void keepSelectionIfNothingMade(Element* before);
    // True when the button has room for one more element; otherwise the user is told so.
    bool hasRoomForElement() const;
    // True when the pictures of the button can take one more element showing the picture
    // that element shows, in a file of its own (kMaxButtonMetafileCost, kMaxButtonPictureBytes);
    // otherwise the user is told so, with the picture's name.
    bool hasPictureRoomFor(const Element* element) const;
    // True when the pictures of the button hold no more memory than they may with element
    // turned as it is now; otherwise the user is told so, with the picture's name.
    bool hasPictureRoomToTurn(Element& element) const;
    // The clipboard, error 91 while the main window has not loaded it.
    static frmClipBoard& clipboard();
    template <typename Body>
    bool guarded(const QString& procedure, Body&& body);
    int16_t count() const { return static_cast<int16_t>(ZOrderList_.size()); }

    frmButton* Form_ = nullptr;
    uint32_t Color_ = 0x00FFFFFF;
    QString Caption_;
    bool IsDirty_ = false;
    QPointer<Element> SelectedControl_;
    bool LockAspectRatio_ = false;
    QList<QPointer<Element>> ZOrderList_;
    bool holdingReports_ = false;
    std::optional<HeldReport> heldReport_;
    // The element the undo snapshot was taken from.
    QPointer<Element> UndoSource_;
};

template <typename Body>
bool clsButton::guarded(const QString& procedure, Body&& body)
{
    int32_t line = 1;
    try {
        body(line);
        return true;
    } catch (...) {
        ReportError(procedure, line, std::current_exception());
        return false;
    }
}

} // namespace qly
