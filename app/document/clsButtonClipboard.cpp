// Cut, copy and paste through the program's own clipboard, and the document's one-step undo.
#include "clsButton.h"

#include "PropertySets.h"
#include "frmButton.h"
#include "frmClipBoard.h"

#include "runtime/RuntimeError.h"

namespace qly {

frmClipBoard& clsButton::clipboard()
{
    frmClipBoard* form = frmClipBoard::instance();
    if (!form)
        vb::raise(91);
    return *form;
}

// A picture on the clipboard gets a working copy of its own, independent of the source.
void clsButton::Copy()
{
    guarded(QStringLiteral("Copy"), [&](int32_t& line) {
        if (!SelectedControl_ || !Form_)
            return;
        line = 2;
        const ElementKind kind = SelectedControl_->kind();
        frmClipBoard& holder = clipboard();
        // A copy that failed leaves the clipboard's content as it was.
        if (CopyProperties(SelectedControl_, &holder.member(kind), true, true, kind == kPicture))
            holder.cbType = kind;
        line = 3;
        Form_->EnablePasteCommands();
    });
}

// A cut picture on the clipboard shares the removed element's file.
void clsButton::Cut()
{
    guarded(QStringLiteral("Cut"), [&](int32_t& line) {
        if (!SelectedControl_ || !Form_)
            return;
        line = 2;
        UndoCollectInfo();
        line = 3;
        const ElementKind kind = SelectedControl_->kind();
        frmClipBoard& holder = clipboard();
        // The element goes only once the clipboard holds it.
        if (!CopyProperties(SelectedControl_, &holder.member(kind), true, true, false))
            return;
        holder.cbType = kind;
        Delete(true);
        line = 4;
        Form_->EnablePasteCommands();
    });
}

// Every paste makes a further element, with its own working copy for a picture, and selects
// it as an insert does. The document counts as changed even when there was nothing to paste.
void clsButton::Paste()
{
    guarded(QStringLiteral("Paste"), [&](int32_t& line) {
        if (!Form_)
            return;
        line = 2;
        const int32_t type = frmClipBoard::currentType();
        if (type >= kPicture && type <= kArtText) {
            Element& held = clipboard().member(static_cast<ElementKind>(type));
            if (!hasRoomForElement() || !hasPictureRoomFor(&held))
                return;
            const QPointer<Element> before = SelectedControl_;
            setSelectedControl(&held);
            CopyToNew(type);
            keepSelectionIfNothingMade(before);
            if (SelectedControl_ != before)
                selectInserted();
        }
        line = 3;
        IsDirty_ = true;
    });
}

// A copy that made no element leaves the selection with the element the grips still mark, so
// Delete and the arrow keys act on what the user sees selected.
void clsButton::keepSelectionIfNothingMade(Element* before)
{
    if (isDocumentMember(SelectedControl_))
        return;
    setSelectedControl(isDocumentMember(before) ? before : nullptr);
}

void clsButton::UndoSnapshotElement()
{
    guarded(QStringLiteral("UndoCollectInfo"), [&](int32_t& line) {
        if (!Form_ || !SelectedControl_)
            return;
        line = 3;
        const ElementKind kind = SelectedControl_->kind();
        Element* snapshot = Form_->array(kind)(0);
        if (!snapshot)
            vb::raise(91);
        CopyProperties(SelectedControl_, snapshot, true, true, false);
        UndoType = kind;
        UndoSource_ = SelectedControl_;
    });
}

// The record stays, so a second Undo does the same again; an undo is not itself undone.
void clsButton::Undo()
{
    guarded(QStringLiteral("Undo"), [&](int32_t& line) {
        if (!Form_)
            return;
        line = 2;
        switch (UndoType) {
        case kPicture:
        case kShape:
        case kText:
        case kArtText:
            UndoElementState(static_cast<ElementKind>(UndoType));
            break;
        case 5:
            // Straight to the member: no deselection, no new record, no element repainted.
            Color_ = UndoColor;
            Form_->shpCircle.BackColor = UndoColor;
            Form_->repaintFace();
            break;
        case 6:
            // After the first Undo the inserted element is gone and there is nothing to remove.
            if (isDocumentMember(UndoElement)) {
                setSelectedControl(UndoElement);
                Delete(false);
            }
            break;
        default:
            break;
        }
        line = 3;
        IsDirty_ = true;
    });
}

void clsButton::UndoElementState(ElementKind kind)
{
    Element* snapshot = Form_->array(kind)(0);
    if (!snapshot)
        vb::raise(91);
    if (!isDocumentMember(UndoSource_)) {
        if (!hasRoomForElement() || !hasPictureRoomFor(snapshot))
            return;
        const QPointer<Element> before = SelectedControl_;
        setSelectedControl(snapshot);
        CopyToNew(kind);
        if (!isDocumentMember(SelectedControl_))
            return keepSelectionIfNothingMade(before);
        UndoSource_ = SelectedControl_;
    }
    Element* target = UndoSource_;
    setSelectedControl(target);
    const QRect before = target->control()->geometry();
    CopyProperties(snapshot, target, true, true, kind == kPicture);
    refreshWithHourglass(Form_, *target);
    ShowGrips();
    // Where it stood and where it stands now, it changed what lies behind the elements in front.
    repaintTranslucentOver(QRegion(before) + target->control()->geometry(), target->ZIndex());
}

} // namespace qly
