#include "NewMembers.h"

#include "ElementArray.h"
#include "clsButton.h"
#include "frmButton.h"

namespace qly {

Element* NewMembers::Load(ElementArray& elements)
{
    Element* element = elements.Load(static_cast<int16_t>(elements.UBound() + 1));
    loaded_.append(element);
    return element;
}

NewMembers::~NewMembers()
{
    for (const QPointer<Element>& element : loaded_) {
        if (!element || !button_.Form() || button_.ZOrderList().contains(element))
            continue;
        ElementArray& elements = button_.Form()->array(element->kind());
        // A dialog that was cancelled has unloaded its element already.
        if (elements(element->Index()) != element)
            continue;
        if (button_.SelectedControl() == element)
            button_.setSelectedControl(nullptr);
        if (button_.UndoElement == element)
            button_.UndoElement = nullptr;
        try {
            elements.Unload(element->Index());
        } catch (...) {
            // Unloading a member that is there does not fail; nothing may leave a destructor.
        }
    }
}

} // namespace qly
