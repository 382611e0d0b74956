#pragma once

#include "SlotModel.h"

#include "printing/PegPrinter.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;


namespace qly {

class frmPrint;

// One slot of the sheet: the queued document's picture stretched over it, or a dotted frame
// while it is empty.
class SlotBox : public QWidget {
public:
    SlotBox(frmPrint& dialog, int index, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    frmPrint& dialog_;
    int index_;
};

// The print dialog: queues every open document, shows one sheet's slots at the chosen button
// size, lets the user fill them, and prints the sheets on the chosen printer and quality.
// The dialog holds the choices only; the sheets are drawn by SheetPrinter through PrintJob.
class frmPrint : public QDialog {
    Q_OBJECT

public:
    // The printing control is the program's (the installed printers) unless one is given.
    explicit frmPrint(QWidget* parent = nullptr, std::unique_ptr<printing::PegPrinter> pegPrinter = nullptr);
    ~frmPrint() override;

    void AddButton(QObject* window, const QImage& picture, const QString& caption);

    // --- event handlers, callable as the user's actions ---
    void Form_Activate();
    void optButtonSize_Click(int index);
    void picPreview_Click(int index);
    void mnuWindow_Click(int number);
    void mnuDeleteFill_Click();
    void mnuDeleteDeleteThis_Click();
    void cmdPrint_Click(int index);
    void cmdAdvanced_Click();

    const SlotModel& slotModel() const { return model_; }
    printing::PegPrinter& pegPrinter() { return *pegPrinter_; }

    // Whether the last Print delivered every sheet (false after a cancel or a failure).
    bool printed() const { return printed_; }

    std::array<QRadioButton*, 3> optButtonSize{};
    QLineEdit* txtNumOfSheets = nullptr;
    QComboBox* cboPrinterSelect = nullptr;
    QComboBox* cboPrintQuality = nullptr;
    std::array<QPushButton*, 2> cmdPrint{};
    QPushButton* cmdAdvanced = nullptr;
    QFrame* shpBackground = nullptr;
    std::array<SlotBox*, kSlotCount> picPreview{};
    QMenu* mnuWindowList = nullptr;
    QMenu* mnuDelete = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SlotBox;
    void buildWidgets();
    void buildSettings(QWidget* frame);
    void buildSlots(QWidget* frame);
    void Form_Load();
    void placeSlots();
    void repaintSlots();
    QString pdfFileForJob();
    // Runs a handler under the error convention; after a reported failure the dialog is
    // active again, as when the error window closes over it.
    void handler(const QString& procedure, const std::function<void()>& body);

    std::unique_ptr<printing::PegPrinter> pegPrinter_;
    SlotModel model_;
    bool activated_ = false;
    bool inActivate_ = false;
    bool printed_ = false;
};

} // namespace qly
