#pragma once

#include <QDialog>
#include <QElapsedTimer>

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
    // Shows the window and paints it once it is on the screen; input waits meanwhile.
    void showPainted();

    // The bar runs from 0 to intFonts.
    void BeginFonts(int intFonts);
    // The font just read and how many have been read. The window repaints for the first
    // font, then every few fonts (at most a few times a second) and for the last one, so a
    // long list costs no more than its names.
    void ShowFont(const QString& strFontName, int intDone);

private:
    QElapsedTimer sinceRepaint_;
};

} // namespace qly
