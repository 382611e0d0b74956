#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qly {

// One tip of the day, chosen at random from the tips file, and the switch that turns the
// tips off for later starts.
class frmIdea : public QDialog {
    Q_OBJECT

public:
    explicit frmIdea(QWidget* parent = nullptr);

    // The tip of the text at r (0 <= r < 1) among the tips the text holds: tips are split at
    // line ends (CR LF, or a lone LF), so a text ending in a line end has an empty last tip.
    static QString RandomIdea(const QString& strIdeas, double r);
    // Draws r from a clock-seeded generator; tests may replace the draw.
    static void setRandomSource(std::function<double()> source);

    QPlainTextEdit* txtIdea = nullptr;
    QCheckBox* chkDont = nullptr;
    QPushButton* cmdClose = nullptr;

    void done(int result) override;

private:
    void Form_Load();
    QString RandomIdea(const QString& strIdeas);

    QLabel* picIdeas = nullptr;
};

} // namespace qly
