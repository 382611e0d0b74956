#pragma once

#include "ElementDialog.h"

#include <functional>

namespace qly {

// What the two dialogs that fill a new picture element share ("Select An Image" and
// "Scan Image"): the element made for them, removed again by Cancel, the close box and
// any failure, and the commit of the preview with a working copy of its picture file.
class PictureDialog : public ElementDialog {
    Q_OBJECT

public:
    // The new, still invisible picture element; set by the caller.
    QPointer<Element> objImage;

protected:
    using ElementDialog::ElementDialog;

    // OK: hides the dialog, runs beforeCommit, lets the picture keep its own size and
    // commits the preview into objImage with its file copied. A commit that fails, or that
    // leaves the element without a picture, is reported and removes the element and the
    // working copy made for it.
    void CommitPicture(const QString& procedure, Element* preview, const std::function<void()>& beforeCommit = {});
    // After a failure was reported: the element and any working copy made for it go and the
    // dialog closes, so nothing can use the element again.
    void Abandon(const QString& procedure);
    bool Form_Cancel() override;
};

} // namespace qly
