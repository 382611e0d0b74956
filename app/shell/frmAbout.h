#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qly {

// The About window: the program's name, version, legal notice and company, and the system
// it runs on.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblOS = nullptr;
    QPlainTextEdit* txtControls = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    void Form_Load();
    void cmdOK_Click();
};

} // namespace qly
