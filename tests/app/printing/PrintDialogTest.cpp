#include "ModalDialog.h"
#include "frmPrint.h"

#include "../AppTestSupport.h"
#include "../document/DocumentFixture.h"

#include "printing/PegPrinter.h"
#include "toolkit/Screen.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using qly::frmPrint;

std::unique_ptr<printing::PegPrinter> printers(const QStringList& names)
{
    return std::make_unique<printing::PegPrinter>(names, nullptr);
}

// Message boxes shown for real (closed again at once), so the dialog sees a modal window
// open and close over it; their texts and titles are kept.
class RealBoxes : public qly::Prompter {
public:
    explicit RealBoxes(QStringList& log) : log_(log) {}
    int MsgBox(const QString& prompt, int, const QString& title, QWidget* parent) override
    {
        log_ << title + ": " + prompt;
        QMessageBox box(QMessageBox::Information, title, prompt, QMessageBox::Ok, parent);
        QTimer::singleShot(0, &box, [&box] { box.accept(); });
        box.exec();
        return qly::vbOK;
    }

private:
    QStringList& log_;
};

class PrintDialog : public apptest::DocumentTest {};

TEST_F(PrintDialog, SetUpListsThePrintersAndStartsAtHighAndOneAndAQuarterInch)
{
    frmPrint dialog(nullptr, printers({"Alpha", "Beta"}));
    ASSERT_EQ(dialog.cboPrinterSelect->count(), 2);
    EXPECT_EQ(dialog.cboPrinterSelect->currentText(), "Alpha");
    ASSERT_EQ(dialog.cboPrintQuality->count(), 4);
    const char* names[] = {"Draft", "Low", "Medium", "High"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.cboPrintQuality->itemText(i), names[i]);
        EXPECT_EQ(dialog.cboPrintQuality->itemData(i).toInt(), -1 - i);
    }
    EXPECT_EQ(dialog.cboPrintQuality->currentIndex(), 3);
    EXPECT_TRUE(dialog.optButtonSize[qly::kSize125]->isChecked());
    EXPECT_EQ(dialog.slotModel().size(), qly::kSize125);
    EXPECT_EQ(dialog.txtNumOfSheets->text(), "1");
    EXPECT_TRUE(ui.prompts.isEmpty());

    // 693.75 twips is 46 pixels at 15 twips per pixel.
    EXPECT_EQ(dialog.picPreview[0]->geometry(),
              QRect(toolkit::Screen::twipsToPixelsX(693.75), toolkit::Screen::twipsToPixelsY(845), 80, 80));
    dialog.optButtonSize_Click(qly::kSize300);
    EXPECT_TRUE(dialog.picPreview[3]->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.picPreview[4]->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.picPreview[1]->geometry().left(), toolkit::Screen::twipsToPixelsX(3360));
}

TEST_F(PrintDialog, WithoutAPrinterTheSheetsGoToAPdfFileTheUserNames)
{
    frmPrint dialog(nullptr, printers({}));
    EXPECT_EQ(dialog.cboPrinterSelect->count(), 0);
    EXPECT_TRUE(ui.prompts.isEmpty());
    dialog.AddButton(window, QImage(), "Untitled Button");
    dialog.Form_Activate();
    const QString pdf = dir.filePath("named.pdf");
    dialogFiles << pdf;
    dialog.txtNumOfSheets->setText("2");
    dialog.cboPrintQuality->setCurrentIndex(0); // draft keeps the file small
    dialog.cmdPrint_Click(0);
    EXPECT_TRUE(dialog.printed()) << (ui.prompts.isEmpty() ? "" : ui.prompts.front().text.toStdString())
                                  << (ui.reports.isEmpty() ? "" : ui.reports.front().description.toStdString());
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(PrintDialog, TheSheetCountTakesDigitsOnly)
{
    frmPrint dialog(nullptr, printers({}));
    dialog.txtNumOfSheets->clear();
    QTest::keyClicks(dialog.txtNumOfSheets, "1a2b3");
    EXPECT_EQ(dialog.txtNumOfSheets->text(), "123");
    QTest::keyClick(dialog.txtNumOfSheets, '4');
    EXPECT_EQ(dialog.txtNumOfSheets->text(), "123");
    QTest::keyClick(dialog.txtNumOfSheets, Qt::Key_Backspace);
    EXPECT_EQ(dialog.txtNumOfSheets->text(), "12");
    // Delete comes with the character 127 from the X server, yet types nothing: it edits.
    QTest::keyClick(dialog.txtNumOfSheets, Qt::Key_Home);
    QTest::sendKeyEvent(QTest::Click, dialog.txtNumOfSheets, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    EXPECT_EQ(dialog.txtNumOfSheets->text(), "2");
    EXPECT_EQ(dialog.txtNumOfSheets->cursorPosition(), 0);
    dialog.txtNumOfSheets->setText("12");
    // Text that arrives other than by typing is refused too.
    dialog.txtNumOfSheets->selectAll();
    dialog.txtNumOfSheets->insert("x9");
    EXPECT_EQ(dialog.txtNumOfSheets->text(), "12");
}

TEST_F(PrintDialog, MessageBoxesOverTheDialogDoNotRefillSlotZero)
{
    QStringList boxes;
    auto previous = qly::setPrompter(std::make_unique<RealBoxes>(boxes));
    {
        frmPrint dialog(nullptr, printers({}));
        qly::frmButton* second = newWindow();
        dialog.AddButton(window, QImage(), "A");
        dialog.AddButton(second, QImage(), "B");
        dialog.show();
        EXPECT_EQ(dialog.slotModel().tag(0), "2");
        dialog.mnuWindow_Click(1);
        ASSERT_EQ(dialog.slotModel().tag(0), "1");
        dialog.cmdAdvanced_Click(); // no such printer: a message box
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes, QStringList{"Error opening settings: Can't open advanced settings"});
        EXPECT_EQ(dialog.slotModel().tag(0), "1");
    }
    qly::setPrompter(std::move(previous));
}

TEST_F(PrintDialog, OpensWithEveryWindowInCreationOrderAndRestoresAMinimisedOne)
{
    QMdiArea area;
    area.resize(800, 700);
    area.show();
    QList<qly::frmButton*> windows{window, newWindow(), newWindow()};
    const char* captions[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
        area.addSubWindow(windows[i]);
        windows[i]->show();
        windows[i]->document().setCaption(captions[i]);
    }
    area.setActiveSubWindow(windows[0]);
    windows[1]->showMinimized();
    // Whether the document window lets itself be minimised here (it may not offer it); either
    // way it ends as it was found.
    const bool minimised = windows[1]->isMinimized();

    QStringList queued;
    QString slotZero;
    bool middleOpenWhileQueued = false;
    auto previous = qly::setModalRunner([&](QDialog& shown) {
        auto& dialog = dynamic_cast<frmPrint&>(shown);
        dialog.show(); // activation, as exec's showing does
        for (const auto& entry : dialog.slotModel().queue())
            queued << QString::number(entry.number) + " " + entry.caption;
        slotZero = dialog.slotModel().tag(0);
        middleOpenWhileQueued = !dialog.slotModel().queue()[1].picture.isNull();
        dialog.cmdPrint_Click(1);
    });
    windows[0]->ProcessPrintCommand();
    qly::setModalRunner(previous);

    EXPECT_EQ(queued, (QStringList{"1 One", "2 Two", "3 Three"}));
    EXPECT_EQ(slotZero, "3"); // the window queued last, not the one whose command opened it
    EXPECT_TRUE(middleOpenWhileQueued);
    EXPECT_EQ(windows[1]->isMinimized(), minimised);
    EXPECT_TRUE(ui.reports.isEmpty()) << ui.reports.front().function.toStdString() << ": "
                                      << ui.reports.front().description.toStdString();
}

} // namespace
