#pragma once

class QComboBox;

namespace qly {

// The gradient-style and shape lists of the shape and text dialogs. Each caption goes in at
// the list position equal to its code, so on the empty list of a freshly loaded dialog the
// selected position is the code. Neither selects an entry; failures are reported.
void LoadGradientCombo(QComboBox* cboCombo);
void LoadShapeCombo(QComboBox* cboCombo);

} // namespace qly
