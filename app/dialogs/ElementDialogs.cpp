/*
 * Sends each request for an element dialog through one replaceable runner; the default one, made
 * on first use, passes it to the matching form's ShowFor.
 */
#include "ElementDialogs.h"

#include "frmImageLoad.h"
#include "frmImageRotate.h"
#include "frmImageScan.h"
#include "frmShape.h"
#include "frmText.h"

namespace qly {

namespace {

std::unique_ptr<ElementDialogRunner>& runnerSlot()
{
    static std::unique_ptr<ElementDialogRunner> runner = std::make_unique<FormElementDialogRunner>();
    return runner;
}

} // namespace

void ShowElementDialog(const ElementDialogRequest& request)
{
    runnerSlot()->ShowModal(request);
}

std::unique_ptr<ElementDialogRunner> setElementDialogRunner(std::unique_ptr<ElementDialogRunner> runner)
{
    // The swap leaves the former runner in the parameter, and returning it hands its ownership to
    // the caller. The new runner must not be null, since the next ShowElementDialog calls through
    // it.
    std::swap(runnerSlot(), runner);
    return runner;
}

// One case per dialog, each dialog's ShowFor doing its caller's steps.
void FormElementDialogRunner::ShowModal(const ElementDialogRequest& request)
{
    switch (request.dialog) {
    case ElementDialogKind::Shape:
        return frmShape::ShowFor(request);

    case ElementDialogKind::Rotate:
        return frmImageRotate::ShowFor(request);

    case ElementDialogKind::Text:
        return frmText::ShowFor(request);

    case ElementDialogKind::PictureFile:
        return frmImageLoad::ShowFor(request);

    case ElementDialogKind::Scan:
        return frmImageScan::ShowFor(request);
    }
}

} // namespace qly
