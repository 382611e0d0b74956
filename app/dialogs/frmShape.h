#pragma once

#include "ElementDialog.h"
#include "ElementDialogs.h"

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;

namespace qly {

// "Pick A Shape": the outline, the fill style, its colours and the gradient direction of
// a shape element, edited on the preview lumPreviewShape and committed to objShape on OK.
// The fill list offers 0 "Opaque", 1 "Gradient" and 3 "Translucent" (its item data); a
// stored fill style it does not offer stays as it is until the user chooses one.
class frmShape : public ElementDialog {
    Q_OBJECT

public:
    // Loads the dialog: the lists filled, IsNewShape True.
    frmShape();

    // The callers' steps: load, then the shape, the window and whether the shape is new.
    static void ShowFor(const ElementDialogRequest& request);

    QPointer<Element> objShape;
    bool IsNewShape = false;
    // Raised just before a list is selected from code: its click handler then only lowers it.
    bool SkipComboClick = false;

    QGroupBox* fraShape = nullptr;
    QComboBox* cboShape = nullptr;
    QGroupBox* fraBackStyles = nullptr;
    QComboBox* cboStyle = nullptr;
    QFrame* Line1 = nullptr;
    // 0 "Color" (ForeColor), 1 "Gradient 1", 2 "Gradient 2".
    std::array<Swatch, 3> swatches;
    QComboBox* cboGradStyle = nullptr;
    QGroupBox* fraShapePreview = nullptr;
    Element* lumPreviewShape = nullptr;
    // 0 "&OK", 1 "&Cancel".
    std::array<QPushButton*, 2> cmdChoice{};
    CommonDialog cdlColor;

    void cboShape_Click();
    void cboGradStyle_Click();
    void cboStyle_Click();
    void cmdColor_Click(int index);
    void cmdChoice_Click(int index);

protected:
    void Form_Activate() override;
    bool Form_Cancel() override;

private:
    void buildControls();
    void Form_Load();
    // A shape or gradient list's choice: its position into the preview's member, unless
    // SkipComboClick is raised.
    void listChosen(const QString& procedure, QComboBox* list, const char* member, bool hourglass = true);
    // Raises SkipComboClick and selects position, when the list holds it.
    void selectQuietly(QComboBox* list, int position);
    // The swatches and the gradient list that the fill style uses, enabled and painted.
    void showFillStyle(int32_t style);
    uint32_t previewColour(int swatch) const;
};

} // namespace qly
