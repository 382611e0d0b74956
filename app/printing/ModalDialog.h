#pragma once

#include <functional>

class QDialog;

namespace qly {

// Shows the printing windows (the print dialog, the preview, the printer's properties)
// modally. The program runs Qt's own loop; tests install a runner that works the dialog
// and closes it, so nothing waits for a user.
void showModal(QDialog& dialog);

// Installs a runner (null: Qt's exec) and returns the previous one.
std::function<void(QDialog&)> setModalRunner(std::function<void(QDialog&)> runner);

} // namespace qly
