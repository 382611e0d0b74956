#pragma once

#include "ElementDialog.h"

#include <array>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace qly {

// "3D Text Effects": the 3D style of a styled text and the colours it draws with, chosen for
// the text dialog's preview. The swatches hold the chosen colours until OK, which writes the
// style and the colours of the swatches in use only. A style the list does not offer (from a
// file) stays unselected and OK then writes nothing.
class frmText3D : public ElementDialog {
    Q_OBJECT

public:
    // Loads the dialog on the styled text it writes, owned by the window it is opened from.
    frmText3D(Element* objText, QWidget* owner);

    QPointer<Element> objText;

    QGroupBox* fra3D = nullptr;
    QComboBox* cbo3D = nullptr;
    // 0 "Top Left Color" (Fore3DColor1), 1 "Bottom Right Color" (Fore3DColor2), 2 "Shadow
    // Color" (ForeShadowColor).
    std::array<Swatch, 3> swatches;
    // 0 "&OK", 1 "&Cancel".
    std::array<QPushButton*, 2> cmdChoice{};
    CommonDialog cdlDialog;

    void cbo3D_Click();
    void cmdColor_Click(int index);
    void cmdChoice_Click(int index);

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void showStyle(int32_t style);
};

} // namespace qly
