#include "ListFillers.h"

#include "ErrorReport.h"

#include "runtime/RuntimeError.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <array>

namespace qly {

namespace {

const QString kName = QStringLiteral("modGeneral");
constexpr int32_t kObjectVariableNotSet = 91;

// Position = lumGradientType. Entry 12's lower-case "to" is the list's own wording.
constexpr std::array<const char*, 20> kGradientCaptions{
    "Left To Right",
    "Right To Left",
    "Top To Bottom",
    "Bottom To Top",
    "Outside To Center",
    "Center To Outside",
    "Diagonal Top Left To Bottom Right",
    "Diagonal Bottom Right To Top Left",
    "Diagonal Top Right To Bottom Left",
    "Diagonal Bottom Left To Top Right",
    "Diagonal Top Left/Bottom Right To Center",
    "Diagonal Center To Top Left/Bottom Right",
    "Diagonal Top Right/Bottom Left to Center",
    "Diagonal Center To Top Right/Bottom Left",
    "Ellipse From Center",
    "Ellipse To Center",
    "Left/Right To Center",
    "Center To Left/Right",
    "Top/Bottom To Center",
    "Center To Top/Bottom",
};

// Position = lumShapeType.
constexpr std::array<const char*, 16> kShapeCaptions{
    "Rectangle",     "Square",          "Oval",     "Circle",     "Rounded Rectangle",    "Rounded Square",
    "Octagon",       "Star",            "Equilateral Triangle", "Triangle-Right", "Triangle-Left",
    "Triangle-Up",   "Triangle-Down",   "Diamond",  "Pentagon",   "Hexagon",
};

template <std::size_t N>
void fill(QComboBox* cboCombo, const std::array<const char*, N>& captions, const QString& procedure)
{
    guarded(kName, procedure, [&](int32_t& line) {
        if (!cboCombo)
            vb::raise(kObjectVariableNotSet);
        // Qt selects the first entry put into an empty list; these lists leave the choice open.
        const int selected = cboCombo->currentIndex();
        for (std::size_t code = 0; code < N; ++code) {
            line = static_cast<int32_t>(code) + 2;
            // A position past the end of the list is refused, as the list's AddItem does.
            if (static_cast<int>(code) > cboCombo->count())
                vb::raise(vb::kInvalidProcedureCall);
            cboCombo->insertItem(static_cast<int>(code), QString::fromLatin1(captions[code]));
        }
        const QSignalBlocker quiet(cboCombo);
        cboCombo->setCurrentIndex(selected);
    });
}

} // namespace

void LoadGradientCombo(QComboBox* cboCombo)
{
    fill(cboCombo, kGradientCaptions, QStringLiteral("modGeneralLoadGradientCombo"));
}

void LoadShapeCombo(QComboBox* cboCombo)
{
    fill(cboCombo, kShapeCaptions, QStringLiteral("modGeneralLoadShapeCombo"));
}

} // namespace qly
