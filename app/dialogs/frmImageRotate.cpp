/*
 * Offers four fixed turns for one picture and writes the chosen one to its RotationAngle on OK. An
 * option's index is also its position in kAngles, both when Form_Load selects the current turn and
 * when cmdFinish_Click stores the new one, so the captions must keep that order. The picture has
 * to be set before Form_Load reads it.
 */
#include "frmImageRotate.h"

#include "TwipLayout.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace qly {

namespace {

const QString kName = QStringLiteral("frmImageRotate");
constexpr int32_t kMetafile = 2;

} // namespace

frmImageRotate::frmImageRotate(Element* image) : ElementDialog(kName, QStringLiteral("Rotate Image"), 5010, 2445)
{
    buildControls();
    objImage = image;
    Form_Load();
    // The arrow keys start from the turn in force.
    for (QRadioButton* option : optRotate) {
        if (option->isChecked())
            option->setFocus();
    }
}

void frmImageRotate::buildControls()
{
    fraRotate = new QGroupBox(QStringLiteral("Rotate By"), this);
    placeInTwips(fraRotate, 120, 120, 3375, 1815);
    const std::array<QString, 4> captions{QStringLiteral("None"), QStringLiteral("90 Degrees Counterclockwise"),
                                          QStringLiteral("180 Degrees"), QStringLiteral("90 Degrees Clockwise")};
    for (int index = 0; index < 4; ++index) {
        // The shared parent makes the buttons exclusive, so checking one clears the others. The
        // last one, index 3, sits at 300 + 3 * 360 = 1380.
        optRotate[index] = new QRadioButton(captions[index], fraRotate);
        placeInTwips(optRotate[index], 240, 300 + index * 360, 3015, 285);
    }
    const std::array<QString, 2> finishes{QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    for (int index = 0; index < 2; ++index) {
        cmdFinish[index] = new QPushButton(finishes[index], this);
        placeInTwips(cmdFinish[index], 3660, 240 + index * 480, 1215, 375);
        connect(cmdFinish[index], &QPushButton::clicked, this, [this, index] { cmdFinish_Click(index); });
    }
    cmdFinish[0]->setDefault(true);
}

void frmImageRotate::ShowFor(const ElementDialogRequest& request)
{
    frmImageRotate dialog(request.element);
    dialog.exec();
}

void frmImageRotate::Form_Load()
{
    guarded(QStringLiteral("Form_Load"), [&](int32_t& line) {
        if (!objImage)
            return;
        line = 2;
        // The fallback for an angle that is not in kAngles: with 45 the loop below matches nothing
        // and None stays checked.
        optRotate[0]->setChecked(true);
        line = 3;
        if (objImage->get(QStringLiteral("ImageType")).toInt() == kMetafile) {
            optRotate[1]->setEnabled(false);
            optRotate[3]->setEnabled(false);
        }
        line = 4;
        const int angle = objImage->get(QStringLiteral("RotationAngle")).toInt();
        for (std::size_t index = 0; index < kAngles.size(); ++index) {
            if (angle == kAngles[index])
                optRotate[index]->setChecked(true);
        }
    });
}

void frmImageRotate::cmdFinish_Click(int index)
{
    if (index == 1)
        return reject();
    guarded(QStringLiteral("cmdFinish_Click"), [&](int32_t&) {
        if (objImage) {
            for (std::size_t option = 0; option < kAngles.size(); ++option) {
                if (optRotate[option]->isChecked()) {
                    // fromValue keeps the variant a 16-bit short; a plain conversion would store
                    // an int.
                    objImage->let(QStringLiteral("RotationAngle"), QVariant::fromValue<short>(kAngles[option]));
                    break;
                }
            }
        }
        // Inside the guarded body, so a failed write skips it and does not close the dialog as
        // accepted.
        accept();
    });
}

} // namespace qly
