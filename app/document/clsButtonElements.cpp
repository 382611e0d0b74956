// Commands that change which elements a document has: duplicating and deleting.
#include "clsButton.h"

#include "NewMembers.h"
#include "PropertySets.h"
#include "frmButton.h"

#include "runtime/RuntimeError.h"
#include "toolkit/Screen.h"

namespace qly {

bool clsButton::isDocumentMember(const Element* element) const
{
    return element && Form_ && element->Index() >= 1 && Form_->array(element->kind())(element->Index()) == element;
}

// The copy goes to the back of the stacking list without grips; the screen shows it behind
// the others at the document's next restack.
void clsButton::Duplicate()
{
    NewMembers made(*this);
    guarded(QStringLiteral("Duplicate"), [&](int32_t& line) {
        if (!Form_ || !SelectedControl_)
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
        ZOrderRemove(element->ZIndex());
        Form_->array(element->kind()).Unload(element->Index());
        setSelectedControl(nullptr);
        IsDirty_ = true;
        line = 5;
        HideGrips();
        HideFocusRectangle();
    });
}

} // namespace qly
