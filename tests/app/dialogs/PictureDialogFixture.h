#pragma once

// The two dialogs that fill a new picture element, opened as their commands open them.

#include "DialogFixture.h"

#include "ProgramPaths.h"

#include <QDir>

namespace dialogtest {

template <typename Dialog>
class PictureDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        QDir().mkpath(qly::ProgramPaths::workingFolder());
    }

    void TearDown() override
    {
        dialog.reset();
        DialogTest::TearDown();
    }

    // Loads a new, invisible picture element and opens the dialog on it.
    void open()
    {
        image = load(qly::kPicture);
        image->setVisible(false);
        dialog = std::make_unique<Dialog>();
        dialog->objImage = image;
        dialog->frmParentForm = &parent;
        showModal(*dialog);
    }

    // A request for the dialog on a new picture element, as its command makes one.
    qly::ElementDialogRequest newPictureRequest(qly::ElementDialogKind kind)
    {
        qly::ElementDialogRequest request;
        request.dialog = kind;
        request.element = load(qly::kPicture);
        request.parentForm = window;
        return request;
    }

    int16_t pictures() const { return window->array(qly::kPicture).UBound(); }

    RecordingParent parent{window};
    std::unique_ptr<Dialog> dialog;
    QPointer<qly::Element> image;
};

} // namespace dialogtest
