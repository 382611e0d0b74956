/*
 * Shows the print dialog: the settings, a preview of the sheet's slots and the buttons that start
 * or leave the job. The constructor builds the widgets and then loads the printer data into them.
 * Clicks change the SlotModel and then repaint, and the SlotBox widgets read that model when they
 * paint. Handlers run their bodies through handler, which reports a failure and then activates the
 * form again. Print gathers a PrintSettings and passes it, with the model's sheet, to a PrintJob
 * on the dialog's own printing control.
 */
#include "frmPrint.h"

#include "CommonDialog.h"
#include "ErrorReport.h"
#include "MessageBox.h"
#include "ModalDialog.h"
#include "PrintJob.h"
#include "PrinterErrorHandler.h"
#include "TwipLayout.h"
#include "modGeneral.h"

#include "printing/PegPrinter.h"
#include "toolkit/Screen.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace qly {

namespace {

const QString kName = QStringLiteral("frmPrint");

QRect twipsToPixels(float left, float top, float width, float height)
{
    using toolkit::Screen;
    // Position and size are converted separately, each from its own twip value.
    return QRect(Screen::twipsToPixelsX(left), Screen::twipsToPixelsY(top), Screen::twipsToPixelsX(width),
                 Screen::twipsToPixelsY(height));
}

} // namespace

// --- a slot ---

SlotBox::SlotBox(frmPrint& dialog, int index, QWidget* parent) : QWidget(parent), dialog_(dialog), index_(index)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    // An empty slot thus has the background of an entry field, not that of the dialog.
    colours.setColor(QPalette::Window, palette().color(QPalette::Base));
    setPalette(colours);
}

void SlotBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const SlotModel& model = dialog_.model_;
    // The lookup gives null for an empty tag, and the slot then gets the dotted frame below.
    if (const SlotModel::Queued* entry = model.queued(model.tag(index_))) {
        // Shrunk by averaging, so that the face's outline and thin strokes of its letters
        // stay visible instead of falling between the pixels picked.
        painter.drawImage(rect(), entry->picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    // Along the middle of the outer pixels, so that a slot starting between two device
    // pixels on a scaled screen keeps its top and left sides.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void SlotBox::mousePressEvent(QMouseEvent*)
{
    dialog_.picPreview_Click(index_);
}

// --- the dialog ---

frmPrint::frmPrint(QWidget* parent, std::unique_ptr<printing::PegPrinter> pegPrinter)
    : QDialog(parent), pegPrinter_(pegPrinter ? std::move(pegPrinter) : std::make_unique<printing::PegPrinter>())
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Print"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(toolkit::Screen::twipsToPixelsX(7965), toolkit::Screen::twipsToPixelsY(6435));
    // The widgets must exist before the layout is fitted, and Form_Load fills the combo boxes and
    // checks an option made here.
    buildWidgets();
    fitFixedLayout(this);
    Form_Load();
    // The keyboard starts on the size chosen, the first of the settings.
    for (QRadioButton* option : optButtonSize) {
        if (option->isChecked())
            option->setFocus();
    }
}

frmPrint::~frmPrint() = default;

void frmPrint::buildWidgets()
{
    auto* settings = new QGroupBox(QStringLiteral("Print Settings"), this);
    placeInTwips(settings, 240, 240, 7575, 1335);
    buildSettings(settings);

    cmdPrint[0] = new QPushButton(QStringLiteral("&Print"), this);
    placeInTwips(cmdPrint[0], 6720, 1800, 1095, 375);
    // As the default button it also answers the Enter key.
    cmdPrint[0]->setDefault(true);
    cmdPrint[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    placeInTwips(cmdPrint[1], 6720, 2280, 1095, 375);
    cmdAdvanced = new QPushButton(QStringLiteral("&Advanced..."), this);
    placeInTwips(cmdAdvanced, 6720, 2760, 1095, 375);
    // The index tells the shared click handler which button it was: 0 prints and 1 cancels.
    for (int i = 0; i < 2; ++i)
        connect(cmdPrint[i], &QPushButton::clicked, this, [this, i] { cmdPrint_Click(i); });
    connect(cmdAdvanced, &QPushButton::clicked, this, [this] { cmdAdvanced_Click(); });

    auto* tips = new QGroupBox(QStringLiteral("Tips"), this);
    placeInTwips(tips, 6600, 3600, 1215, 2415);
    QLabel* tip = labelInTwips(tips,
                               QStringLiteral("Click on empty boxes to select button to print or click on button "
                                              "preview to fill all empty boxes."),
                               120, 240, 975, 2055);
    tip->setWordWrap(true);
    tip->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* preview = new QGroupBox(QStringLiteral("Print Preview"), this);
    placeInTwips(preview, 240, 1680, 6135, 4575);
    buildSlots(preview);

    mnuWindowList = new QMenu(this);
    QAction* placeholder = mnuWindowList->addAction(QStringLiteral("Placeholder"));
    // Stays invisible, so the menu shows only the documents that AddButton appends.
    placeholder->setVisible(false);
    mnuDelete = new QMenu(this);
    // Neither delete-menu action carries a slot number: both work on the model's current slot,
    // which picPreview_Click sets before it opens the menu.
    connect(mnuDelete->addAction(QStringLiteral("&Fill All With This Preview")), &QAction::triggered, this,
            [this] { mnuDeleteFill_Click(); });
    mnuDelete->addSeparator();
    connect(mnuDelete->addAction(QStringLiteral("&Delete This Preview")), &QAction::triggered, this,
            [this] { mnuDeleteDeleteThis_Click(); });
}

void frmPrint::buildSettings(QWidget* frame)
{
    labelInTwips(frame, QStringLiteral("Button Size:"), 120, 375, 900, 255);
    // By index: 0 is 2.25 inches, 1 is 3 inches, 2 is 1.25 inches.
    static constexpr struct {
        const char* caption;
        int left;
    } options[] = {{"2.25\"", 1920}, {"3.00\"", 2760}, {"1.25\"", 1080}};
    // The left positions show the options as 1.25, 2.25, 3.00, but i must stay equal to the
    // ButtonSize value, because optButtonSize_Click casts it to that type.
    for (int i = 0; i < 3; ++i) {
        optButtonSize[i] = new QRadioButton(QString::fromLatin1(options[i].caption), frame);
        placeInTwips(optButtonSize[i], options[i].left, 360, 735, 255);
        connect(optButtonSize[i], &QRadioButton::clicked, this, [this, i] { optButtonSize_Click(i); });
    }
    labelInTwips(frame, QStringLiteral("Number of Sheets:"), 120, 750, 1500, 255);
    txtNumOfSheets = new QLineEdit(QStringLiteral("1"), frame);
    placeInTwips(txtNumOfSheets, 1680, 720, 495, 315);
    // With three digits the count can reach 999 at most.
    txtNumOfSheets->setMaxLength(3);
    // Typed keys are filtered below; the validator also refuses pasted text.
    txtNumOfSheets->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")),
                                                                 txtNumOfSheets));
    // Routes the field's key presses through eventFilter.
    txtNumOfSheets->installEventFilter(this);
    // The printer labels start 120 twips right of their design place, which left the
    // "3.00\"" option's caption touching "Select A Printer:" at the dialog font.
    labelInTwips(frame, QStringLiteral("Select A Printer:"), 3600, 390, 1260, 255);
    cboPrinterSelect = new QComboBox(frame);
    placeInTwips(cboPrinterSelect, 4920, 360, 2535, 315);
    labelInTwips(frame, QStringLiteral("Print Quality:"), 3600, 870, 1260, 255);
    cboPrintQuality = new QComboBox(frame);
    placeInTwips(cboPrintQuality, 4920, 840, 1815, 315);
}

void frmPrint::buildSlots(QWidget* frame)
{
    shpBackground = new QFrame(frame);
    // These four numbers equal the defaults of SlotBackground, from which placeSlots works out the
    // slots; change both together or the slots drift off the background.
    placeInTwips(shpBackground, 120, 240, 5895, 4215);
    shpBackground->setAutoFillBackground(true);
    // The boxes are siblings of the background, made after it so that they lie on top. They get
    // their places later, from placeSlots.
    for (int i = 0; i < kSlotCount; ++i)
        picPreview[i] = new SlotBox(*this, i, frame);
}

void frmPrint::Form_Load()
{
    // The set-up stops at its first step that does not succeed; the dialog then still opens
    // with what was reached. The queue exists before any of it.
    QString current;
    // The order matters: the current printer's name is read before the list is filled, and the
    // list is filled before that name is looked up in it.
    const std::function<void()> steps[] = {
        [&] { pegPrinter_->setRequestErrors(true); },
        [&] { current = pegPrinter_->PrinterName(); },
        [&] { centreOnScreen(this); },
        [&] {
            cboPrinterSelect->clear();
            for (int i = 1; i <= pegPrinter_->PrinterCount(); ++i)
                cboPrinterSelect->addItem(pegPrinter_->PrinterNameAt(i));
        },
        [&] {
            // A name that is not in the list gives index -1, which leaves the box without a
            // selection.
            cboPrinterSelect->setCurrentIndex(
                cboPrinterSelect->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
        },
        [&] {
            cboPrintQuality->clear();
            // Counts down from -1, so Draft carries -1, Low -2, Medium -3 and High -4 as item
            // data, which cmdPrint_Click reads back as the quality.
            int code = -1;
            for (const char* quality : {"Draft", "Low", "Medium", "High"})
                cboPrintQuality->addItem(QString::fromLatin1(quality), code--);
        },
        [&] {
            // setChecked does not emit clicked, so the click handler is called directly to size
            // and show the slots.
            optButtonSize[kSize125]->setChecked(true);
            optButtonSize_Click(kSize125);
        },
        [&] { cboPrintQuality->setCurrentIndex(3); },
    };
    for (const auto& step : steps) {
        // True when the step failed for good; retries have already been offered inside
        // runPrinterStep.
        if (runPrinterStep(step)) {
            MsgBox(QStringLiteral("You will not be able to print.  Please install a printer"), vbOKOnly, kAppTitle, this);
            return;
        }
    }
}

void frmPrint::handler(const QString& procedure, const std::function<void()>& body)
{
    // After a failure the form is activated again, which puts the current document back into slot
    // 0. The inActivate_ flag keeps a failing Form_Activate from calling itself without end.
    const bool done = guarded(kName, procedure, [&](int32_t&) { body(); });
    if (!done && !inActivate_)
        Form_Activate();
}

void frmPrint::AddButton(QObject* window, const QImage& picture, const QString& caption)
{
    handler(QStringLiteral("AddButton"), [&] {
        const int number = model_.AddButton(window, picture, caption);
        QAction* item = mnuWindowList->addAction(MenuItemText(caption));
        // The number is captured by value, so the menu item keeps pointing at its own document
        // however many are queued later.
        connect(item, &QAction::triggered, this, [this, number] { mnuWindow_Click(number); });
    });
}

void frmPrint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the dialog's first showing activates it; Qt's own message boxes and the printer's
    // properties closing over it do not, so they never refill slot 0.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frmPrint::Form_Activate()
{
    // Set before the handler runs, because handler reads the flag when the body fails.
    inActivate_ = true;
    handler(QStringLiteral("Form_Activate"), [&] {
        model_.activate();
        repaintSlots();
    });
    inActivate_ = false;
}

void frmPrint::placeSlots()
{
    const SlotBackground background;
    // Only the slots of the chosen size are placed; at 3 inches boxes 4 and 5 keep their old
    // geometry and stay hidden.
    for (int slot = 0; slot < slotsOfSize(model_.size()); ++slot) {
        const SlotPlace place = slotPlace(model_.size(), slot, background);
        picPreview[slot]->setGeometry(twipsToPixels(place.Left, place.Top, place.Size, place.Size));
    }
}

void frmPrint::repaintSlots()
{
    // update only schedules a paint event; the boxes look up the model when that event arrives.
    for (int slot = 0; slot < kSlotCount; ++slot)
        picPreview[slot]->update();
}

void frmPrint::optButtonSize_Click(int index)
{
    handler(QStringLiteral("optButtonSize_Click"), [&] {
        // Hiding all boxes first means that a change from six slots to four leaves none of the
        // extra ones on show.
        for (SlotBox* box : picPreview)
            box->hide();
        // The model must have the new size before placeSlots and the loop below ask for it.
        model_.setSize(ButtonSize(index));
        placeSlots();
        for (int slot = 0; slot < slotsOfSize(model_.size()); ++slot)
            picPreview[slot]->show();
        repaintSlots();
    });
}

void frmPrint::picPreview_Click(int index)
{
    handler(QStringLiteral("picPreview_Click"), [&] {
        // The slot becomes current before the menu opens, because the chosen menu action fills or
        // clears the current slot.
        model_.click(index);
        QMenu* popup = model_.filled(index) ? mnuDelete : mnuWindowList;
        // Blocks until the menu closes.
        popup->exec(QCursor::pos());
    });
}

void frmPrint::mnuWindow_Click(int number)
{
    handler(QStringLiteral("mnuWindow_Click"), [&] {
        // Also makes this document the current one, so a later activation puts it into slot 0.
        model_.choose(number);
        repaintSlots();
    });
}

void frmPrint::mnuDeleteFill_Click()
{
    handler(QStringLiteral("FillAllEmpty"), [&] {
        // With "2" in the current slot, the shown slots without a tag all get "2"; filled slots
        // keep theirs.
        model_.fillAllEmpty();
        repaintSlots();
    });
}

void frmPrint::mnuDeleteDeleteThis_Click()
{
    handler(QStringLiteral("mnuDeleteDeleteThis_Click"), [&] {
        // Clears only the slot's tag; the document stays in the queue and in the window menu.
        model_.deleteCurrent();
        repaintSlots();
    });
}

bool frmPrint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtNumOfSheets && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Editing keys pass: Delete comes with the character 127, which types nothing.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            // Only the first character is tested, and only when it is printable, so control keys
            // such as Backspace reach the field.
            const char16_t key = text.at(0).unicode();
            if (key < u'0' || key > u'9') {
                QApplication::beep();
                // Returning true swallows the key before the field sees it.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString frmPrint::pdfFileForJob()
{
    CommonDialog save(false, this);
    save.Filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    save.ShowSave();
    // cmdPrint_Click takes an empty name as no file chosen and then starts no job.
    return save.FileName;
}

void frmPrint::cmdPrint_Click(int index)
{
    if (index != 0) {
        // Leaving by Cancel starts no job and does not touch printed_.
        hide();
        reject();
        return;
    }
    PrintSettings settings;
    // Stays false if the body below fails part way, so incomplete settings never reach a job.
    bool ready = false;
    handler(QStringLiteral("cmdPrint_Click"), [&] {
        // Shows the user the count that will be used: an empty field or "0" reads as 0 against a
        // count of 1 and becomes "1", while "007" gives 7 on both sides and is left as typed.
        if (sheetCountOf(txtNumOfSheets->text()) != txtNumOfSheets->text().toInt())
            txtNumOfSheets->setText(QStringLiteral("1"));
        settings.printerName = cboPrinterSelect->currentText();
        // The data is invalid when no quality is selected, as when Form_Load stopped early; the
        // code is then 0.
        settings.quality = cboPrintQuality->currentData().isValid() ? cboPrintQuality->currentData().toInt() : 0;
        settings.size = model_.size();
        settings.sheets = sheetCountOf(txtNumOfSheets->text());
        // Without a printer queue the sheets can still go to a PDF file the user names.
        if (pegPrinter_->PrinterCount() == 0)
            settings.pdfFile = pdfFileForJob();
        // Ready needs either a printer or a file name.
        ready = pegPrinter_->PrinterCount() > 0 || !settings.pdfFile.isEmpty();
    });
    // The dialog stays open here, so the user can try again.
    if (!ready)
        return;
    // Runs outside handler, since the job handles its own step failures. It holds a reference to
    // the dialog's control, which outlives this local object.
    PrintJob job(*pegPrinter_);
    // The dialog is accepted below whatever Run returns, so printed_, not the dialog's result,
    // tells whether the sheets were printed.
    printed_ = job.Run(settings, model_.sheet());
    hide();
    accept();
}

void frmPrint::cmdAdvanced_Click()
{
    handler(QStringLiteral("cmdAdvanced_Click"), [&] {
        const QPrinterInfo info = QPrinterInfo::printerInfo(cboPrinterSelect->currentText());
        // A name that matches no installed printer gives a null info, and so does an empty
        // selection.
        if (info.isNull()) {
            MsgBox(QStringLiteral("Can't open advanced settings"), vbOKOnly, QStringLiteral("Error opening settings"), this);
            return;
        }
        // The printer's own page properties; what is changed there stays with the printer's
        // settings dialog, the print dialog reads nothing back.
        QPrinter printer(info, QPrinter::HighResolution);
        // Works on the local printer object through a pointer, so that object must live until the
        // modal dialog has closed.
        QPageSetupDialog properties(&printer, this);
        showModal(properties);
    });
}

} // namespace qly
