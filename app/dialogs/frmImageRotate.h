#pragma once

#include "ElementDialog.h"
#include "ElementDialogs.h"

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace qly {

// "Rotate Image": turns one picture element to one of four orientations. No preview: OK
// writes RotationAngle straight to the element, also when it is unchanged. Metafiles turn
// only by 0 or 180 degrees.
class frmImageRotate : public ElementDialog {
    Q_OBJECT

public:
    // The angle each option writes: none, a quarter turn counter-clockwise, a half turn, a
    // quarter turn clockwise.
    static constexpr std::array<int16_t, 4> kAngles{0, 90, 180, 270};

    // Loads the dialog on the picture (which may be null: then nothing is preselected).
    explicit frmImageRotate(Element* objImage);

    // The caller's steps: the picture, load, show.
    static void ShowFor(const ElementDialogRequest& request);

    QPointer<Element> objImage;

    QGroupBox* fraRotate = nullptr;
    std::array<QRadioButton*, 4> optRotate{};
    // 0 "&OK", 1 "&Cancel".
    std::array<QPushButton*, 2> cmdFinish{};

    void cmdFinish_Click(int index);

private:
    void buildControls();
    void Form_Load();
};

} // namespace qly
