#pragma once

#include "Element.h"

#include <QPointer>

#include <memory>

namespace qly {

class DialogParentForm;

// The element dialogs a command can open.
enum class ElementDialogKind { Shape, Text, PictureFile, Rotate, Scan };

// What a caller hands an element dialog before showing it.
struct ElementDialogRequest {
    ElementDialogKind dialog = ElementDialogKind::Shape;
    // objShape, objText or objImage.
    QPointer<Element> element;
    // The text dialog's objCurvix.
    QPointer<Element> artText;
    DialogParentForm* parentForm = nullptr;
    // IsNewShape or IsNew: the element was made for the dialog.
    bool isNew = false;
    // The picture file dialog's "Lock Aspect Ratio" box starts ticked.
    bool lockAspectRatio = false;
};

// Opens element dialogs. The program shows its forms; tests install one that answers as a
// dialog would (committing through the parent, or unloading a new element).
class ElementDialogRunner {
public:
    virtual ~ElementDialogRunner() = default;
    virtual void ShowModal(const ElementDialogRequest& request) = 0;
};

// Shows the dialog of the request modally; returns when it has been unloaded. The caller
// then looks at its control arrays (ElementSurvived) or refreshes the element.
void ShowElementDialog(const ElementDialogRequest& request);

// Installs a runner and returns the previous one.
std::unique_ptr<ElementDialogRunner> setElementDialogRunner(std::unique_ptr<ElementDialogRunner> runner);

// The program's dialog forms.
class FormElementDialogRunner : public ElementDialogRunner {
public:
    void ShowModal(const ElementDialogRequest& request) override;
};

} // namespace qly
