#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace qly {

// The window shown while the font list is built.
class frmSplash : public QDialog {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    QProgressBar* prbFonts = nullptr;
    QLabel* lblFonts = nullptr;

    // Centred on the screen, as the start-up places it.
    void centre();
};

} // namespace qly
