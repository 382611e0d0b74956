#include "ModalDialog.h"
#include "frmPrint.h"

#include "../AppTestSupport.h"
#include "../ScaledOutline.h"
#include "../document/DocumentFixture.h"

#include "printing/PegPrinter.h"
#include "toolkit/Screen.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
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

// Answers the first box with Retry once it has made the missing folder, and keeps the texts.
class MakeFolderThenRetry : public qly::Prompter {
public:
    MakeFolderThenRetry(QStringList& log, QString folder) : log_(log), folder_(std::move(folder)) {}
    int MsgBox(const QString& prompt, int style, const QString& title, QWidget*) override
    {
        log_ << title + ": " + prompt;
        if (log_.size() > 1 || style != (qly::vbRetryCancel | qly::vbExclamation))
            return qly::vbCancel;
        QDir().mkpath(folder_);
        return qly::vbRetry;
    }

private:
    QStringList& log_;
    QString folder_;
};

// A PDF file that cannot be written is named with the reason, and Retry prints the whole
// job again once the reason is gone.
TEST_F(PrintDialog, APdfFileThatCannotBeWrittenIsNamedAndRetryPrintsTheJob)
{
    QStringList boxes;
    const QString pdf = dir.filePath("later/named.pdf");
    auto previous = qly::setPrompter(std::make_unique<MakeFolderThenRetry>(boxes, dir.filePath("later")));
    frmPrint dialog(nullptr, printers({}));
    dialog.AddButton(window, QImage(), "Untitled Button");
    dialog.Form_Activate();
    dialogFiles << pdf;
    dialog.cboPrintQuality->setCurrentIndex(0);
    dialog.cmdPrint_Click(0);
    qly::setPrompter(std::move(previous));
    EXPECT_EQ(boxes, QStringList{"Printing Error: The PDF file \"" + pdf + "\" could not be written: Path not found."});
    EXPECT_TRUE(dialog.printed());
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(QDir(dir.filePath("later")).entryList(QDir::Files), QStringList{"named.pdf"});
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

// The popup that fills a slot shows each window's caption as it stands, "&" included.
TEST_F(PrintDialog, WindowListShowsAnAmpersandInACaptionAsItself)
{
    frmPrint dialog(nullptr, printers({}));
    dialog.AddButton(window, QImage(), "Rock & Roll.btn");
    EXPECT_EQ(dialog.mnuWindowList->actions().last()->iconText(), "Rock & Roll.btn");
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

// A 1.25-inch slot shows the 320-pixel capture at a quarter of its size. Thin lines, such as
// a face's outline and the strokes of its letters, stay visible there: bands of one-pixel
// lines, every fourth column from a different first column in each band, all show.
TEST_F(PrintDialog, ASlotKeepsTheThinLinesOfItsCapture)
{
    QImage capture(320, 320, QImage::Format_RGB32);
    capture.fill(Qt::white);
    for (int band = 0; band < 4; ++band)
        for (int y = band * 80; y < band * 80 + 80; ++y)
            for (int x = band; x < 320; x += 4)
                capture.setPixel(x, y, qRgb(0, 0, 0));
    frmPrint dialog(nullptr, printers({}));
    dialog.AddButton(window, capture, "A");
    dialog.Form_Activate();
    const QImage slot = dialog.picPreview[0]->grab().toImage();
    ASSERT_EQ(slot.size(), QSize(80, 80));
    for (int band = 0; band < 4; ++band) {
        const int y = band * 20 + 10;
        int darkest = 255;
        for (int x = 0; x < slot.width(); ++x)
            darkest = std::min(darkest, qGray(slot.pixel(x, y)));
        EXPECT_LT(darkest, 224) << "the lines from column " << band << " are lost";
    }
}

// An empty slot's dotted frame keeps all four sides on scaled screens as well.
TEST_F(PrintDialog, EmptySlotsShowTheirWholeFrameAtEveryScale)
{
    frmPrint dialog(nullptr, printers({}));
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
        for (const int slot : {1, 2, 3}) {
            EXPECT_EQ(apptest::outlineEdgesShown(dialog, *dialog.picPreview[slot], ratio),
                      QStringList({"top", "left", "bottom", "right"}))
                << "slot " << slot << " at " << ratio;
        }
}

// The window states a window passes through, from the moment it is watched.
class StateLog : public QObject {
public:
    explicit StateLog(QWidget& watched) : watched_(watched) { watched.installEventFilter(this); }
    ~StateLog() override { watched_.removeEventFilter(this); }
    QList<Qt::WindowStates> states;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            states << watched_.windowState();
        return false;
    }

private:
    QWidget& watched_;
};

TEST_F(PrintDialog, OpensWithEveryWindowInCreationOrderAndRestoresAMinimisedOne)
{
    QMdiArea area;
    area.resize(800, 700);
    area.show();
    QList<qly::frmButton*> windows{window, newWindow(), newWindow()};
    const char* captions[] = {"One", "Two", "Three"};
    // Faces in red, green and blue (OLE colours are BGR).
    const uint32_t faces[] = {0x000000FF, 0x0000FF00, 0x00FF0000};
    const QRgb faceRgb[] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 3; ++i) {
        area.addSubWindow(windows[i]);
        windows[i]->show();
        windows[i]->document().setCaption(captions[i]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return windows[i]->blnLayoutDone; }, 2000));
        windows[i]->document().setColor(faces[i]);
    }
    area.setActiveSubWindow(windows[0]);
    windows[1]->showMinimized();
    if (!windows[1]->isMinimized())
        GTEST_SKIP() << "this platform does not minimise a document window";
    const StateLog middle(*windows[1]);

    QStringList queued;
    QString slotZero;
    QList<QImage> pictures;
    auto previous = qly::setModalRunner([&](QDialog& shown) {
        auto& dialog = dynamic_cast<frmPrint&>(shown);
        dialog.show(); // activation, as exec's showing does
        for (const auto& entry : dialog.slotModel().queue()) {
            queued << QString::number(entry.number) + " " + entry.caption;
            pictures << entry.picture;
        }
        slotZero = dialog.slotModel().tag(0);
        dialog.cmdPrint_Click(1);
    });
    windows[0]->ProcessPrintCommand();
    qly::setModalRunner(previous);

    EXPECT_EQ(queued, (QStringList{"1 One", "2 Two", "3 Three"}));
    EXPECT_EQ(slotZero, "3"); // the window queued last, not the one whose command opened it
    // Each capture shows its own window's face.
    ASSERT_EQ(pictures.size(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(pictures[i].isNull()) << captions[i];
        EXPECT_EQ(pictures[i].pixel(160, 160) & 0xFFFFFF, faceRgb[i]) << captions[i];
    }
    const bool opened = std::any_of(middle.states.begin(), middle.states.end(),
                                    [](Qt::WindowStates state) { return state & Qt::WindowMaximized; });
    EXPECT_TRUE(opened) << "maximised for its capture";
    ASSERT_FALSE(middle.states.isEmpty());
    EXPECT_TRUE(middle.states.back() & Qt::WindowMinimized) << "minimised again";
    EXPECT_TRUE(windows[1]->isMinimized());
    EXPECT_TRUE(ui.reports.isEmpty()) << ui.reports.front().function.toStdString() << ": "
                                      << ui.reports.front().description.toStdString();
}

} // namespace
