// Commands that change which elements a document has: inserting, duplicating, deleting.
#include "clsButton.h"

#include "ElementDialog.h"
#include "ElementDialogs.h"
#include "MessageBox.h"
#include "PictureBudget.h"
#include "NewMembers.h"
#include "PropertySets.h"
#include "frmButton.h"
#include "frmMain.h"

#include "runtime/RuntimeError.h"
#include "toolkit/Screen.h"

#include <QComboBox>

namespace qly {

namespace {

// A new styled text starts in the font the main window's font box names.
void startNewText(Element& text)
{
    text.let(QStringLiteral("Text"), QString());
    const frmMain* main = frmMain::instance();
    const QString fontName = main && main->cboFontName ? main->cboFontName->currentText() : QString();
    if (!fontName.isEmpty())
        writeMember(text, "Font.Name", fontName);
}

// Loads the new member (two for text: the dialog keeps a styled or an art text), hidden,
// and shows the kind's dialog on it; returns what was loaded.
QList<QPointer<Element>> showInsertDialog(frmButton& window, ElementKind kind, bool lockAspectRatio,
                                          NewMembers& made)
{
    ElementDialogRequest request;
    request.parentForm = &window;
    request.isNew = true;
    if (kind == kPicture) {
        request.dialog = ElementDialogKind::PictureFile;
        request.element = made.Load(window.lumImage);
        request.lockAspectRatio = lockAspectRatio;
    } else if (kind == kShape) {
        request.dialog = ElementDialogKind::Shape;
        request.element = made.Load(window.lumShape);
    } else {
        request.dialog = ElementDialogKind::Text;
        request.element = made.Load(window.lumText);
        startNewText(*request.element);
        request.artText = made.Load(window.lumCurvix);
    }
    for (Element* element : {request.element.data(), request.artText.data()}) {
        if (element)
            element->setVisible(false);
    }
    ShowElementDialog(request);
    return {request.element, request.artText};
}

// A new text's size once its dialog has made it: a half-circle art text (shape 16 or 17)
// is square, every other text three times as wide as high.
void sizeNewText(Element& text)
{
    const bool halfCircle = text.kind() == kArtText &&
                            QList<int>{16, 17}.contains(text.get(QStringLiteral("Shape")).toInt());
    text.setWidth(3000);
    text.setHeight(halfCircle ? 3000 : 1000);
}

} // namespace

// The dialog decides whether the element is made: it stays exactly when its array's upper
// bound is still the index it was loaded at.
void clsButton::Insert(int32_t intType)
{
    NewMembers made(*this);
    guarded(QStringLiteral("Insert"), [&](int32_t& line) {
        if (!Form_ || intType < kPicture || intType > kText || !hasRoomForElement())
            return;
        line = 2;
        const QList<QPointer<Element>> loaded =
            showInsertDialog(*Form_, static_cast<ElementKind>(intType), LockAspectRatio_, made);
        line = 5;
        Element* inserted = nullptr;
        for (Element* element : loaded) {
            if (!element || !ElementSurvived(Form_->array(element->kind()), element->Index()))
                continue;
            if (intType == kText)
                sizeNewText(*element);
            // A picture over the budget is left out; the command's end unloads it.
            if (!hasPictureRoomFor(element))
                return;
            inserted = element;
        }
        if (!inserted)
            return;
        setSelectedControl(inserted);
        UndoType = 6;
        UndoElement = inserted;
        line = 6;
        showAtNewPlace(Form_, *inserted);
        line = 7;
        ZOrderAdd(inserted, kFront);
        Refresh();
        line = 8;
        ShowFocusRectangle();
        selectInserted();
        IsDirty_ = true;
    });
}

// A closed dialog, or a paste from the toolbar, leaves the keyboard where it was before (the
// main window's font box, say) and Cut and Copy as they were (off in a window just opened),
// so the arrows and Ctrl keys would not reach the new element.
void clsButton::selectInserted()
{
    SelectControl();
    if (Form_)
        Form_->takeKeyboard();
}

bool clsButton::hasRoomForElement() const
{
    if (ZOrderList_.size() < kMaxElements)
        return true;
    MsgBox(QStringLiteral("A button can hold at most %1 elements. Delete an element before adding another.")
               .arg(kMaxElements),
           vbExclamation, kAppTitle, Form_);
    return false;
}

bool clsButton::hasPictureRoomFor(const Element* element) const
{
    std::optional<PictureCost> cost = element ? pictureCost(*element) : std::nullopt;
    if (!cost)
        return true;
    // Each new element takes its own copy of the picture's file.
    cost->file.clear();
    const PictureBudget exceeded = pictureTally(ZOrderList_).exceededBy(*cost);
    if (exceeded == PictureBudget::None)
        return true;
    const QString message =
        exceeded == PictureBudget::Drawing
            ? QStringLiteral("The metafile pictures of this button would take more drawing together than a button "
                             "may, so \"%1\" is not added. Delete a metafile picture before adding another.")
            : QStringLiteral("The pictures of this button would take more memory together than a button may, so "
                             "\"%1\" is not added. Delete a picture before adding another.");
    MsgBox(message.arg(pictureName(*element)), vbExclamation, kAppTitle, Form_);
    return false;
}

bool clsButton::isDocumentMember(const Element* element) const
{
    return element && Form_ && element->Index() >= 1 && Form_->array(element->kind())(element->Index()) == element;
}

// The copy goes to the back of the stacking list; the screen shows it behind the others at
// the document's next restack. The grips go with the selection to the copy, so a Delete
// removes the element they mark.
void clsButton::Duplicate()
{
    NewMembers made(*this);
    guarded(QStringLiteral("Duplicate"), [&](int32_t& line) {
        if (!Form_ || !SelectedControl_ || !hasRoomForElement() || !hasPictureRoomFor(SelectedControl_))
            return;
        line = 2;
        const ElementKind kind = SelectedControl_->kind();
        Element* copy = made.Load(Form_->array(kind));
        if (!CopyProperties(SelectedControl_, copy, false, true, kind == kPicture))
            return;
        ZOrderAdd(copy, kBack);
        setSelectedControl(copy);
        line = 3;
        showAtNewPlace(Form_, *copy);
        ShowGrips();
        line = 4;
        IsDirty_ = true;
    });
}

// The element's picture file stays where it is, whether it was shared or a working copy.
void clsButton::Delete(bool blnCollectUndoInfo)
{
    guarded(QStringLiteral("Delete"), [&](int32_t& line) {
        if (!Form_ || !SelectedControl_)
            return;
        line = 2;
        const toolkit::MousePointerGuard hourglass;
        line = 3;
        if (blnCollectUndoInfo)
            UndoCollectInfo();
        line = 4;
        Element* element = SelectedControl_;
        if (!isDocumentMember(element))
            vb::raise(vb::kSubscriptOutOfRange);
        const int16_t place = element->ZIndex();
        const QRect shown = element->control()->geometry();
        ZOrderRemove(place);
        Form_->array(element->kind()).Unload(element->Index());
        setSelectedControl(nullptr);
        IsDirty_ = true;
        line = 5;
        HideGrips();
        HideFocusRectangle();
        // The elements in front of it no longer have it behind them.
        repaintTranslucentOver(shown, int16_t(place - 1));
    });
}

} // namespace qly
