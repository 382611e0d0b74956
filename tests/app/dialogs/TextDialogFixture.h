#pragma once

// The text dialog opened as its callers open it: on new elements of both kinds (insert) or
// on one existing element (edit), shown modally without blocking.

#include "DialogFixture.h"

#include "TestFonts.h"
#include "frmText.h"

#include <QTabBar>

#include <memory>

namespace dialogtest {

class TextDialogTest : public DialogTest {
protected:
    void TearDown() override
    {
        dialog.reset();
        DialogTest::TearDown();
    }

    // Loads an element of kind as the insert command hands it over: no text yet, a font the
    // tests install, placed and sized.
    qly::Element* element(qly::ElementKind kind)
    {
        qly::Element* loaded = load(kind);
        loaded->let("Text", QString());
        qly::writeMember(*loaded, "Font.Name", qlytest::kSansFamily);
        loaded->Move(150, 210, 2400, 900);
        return loaded;
    }

    void open(qly::Element* text, qly::Element* artText, bool isNew)
    {
        dialog = std::make_unique<qly::frmText>(text, artText, &parent, isNew);
        showModal(*dialog);
    }

    void openNew() { open(element(qly::kText), element(qly::kArtText), true); }

    void showArtTab() { dialog->tabPreview->setCurrentIndex(qly::frmText::kArtTab - 1); }

    qly::Element* textPreview() const { return dialog->lumPreviewText; }
    qly::Element* artPreview() const { return dialog->lumPreviewCurvix; }

    RecordingParent parent{window};
    std::unique_ptr<qly::frmText> dialog;
};

} // namespace dialogtest
