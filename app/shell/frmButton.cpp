/*
 * An MDI child window in which one button is edited: a canvas paints the round face, four element
 * arrays hold the controls lying on it, and a clsButton carries out the work. The Process commands
 * hand their call to that clsButton through a common wrapper that turns an exception into an error
 * report. The face's circles are plain data that a start-up timer fills in once and the canvas
 * reads at each paint. Closing runs from closeEvent through Form_QueryUnload, which may ask about
 * saving, to Form_Unload, which takes the window out of the open count once.
 */
#include "frmButton.h"

#include "ButtonInput.h"
#include "ButtonMenus.h"
#include "ErrorReport.h"
#include "MessageBox.h"
#include "PrintStopped.h"
#include "WaitCursor.h"
#include "clsButton.h"
#include "frmClipBoard.h"
#include "modGeneral.h"

#include "toolkit/OleColor.h"
#include "toolkit/Screen.h"
#include "toolkit/WhatLiesBehind.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QPainter>
#include <QResizeEvent>

namespace qly {

namespace {

// Serves both as the window's object name and as the module name in error reports.
const QString kName = QStringLiteral("frmButton");

// Converts a shape's twips to pixels; at 15 twips a pixel, the circle at 420 with width 3960
// becomes 28 and 264.
QRect pixelBox(const FaceShape& shape)
{
    using toolkit::Screen;
    return QRect(Screen::twipsToPixelsX(shape.Left), Screen::twipsToPixelsY(shape.Top),
                 Screen::twipsToPixelsX(shape.Width), Screen::twipsToPixelsY(shape.Height));
}

// The face: the window's white back with the button circle and the inner guide circle,
// painted under every element. Translucent elements draw it into their copies of what lies
// behind them.
class FaceCanvas : public QWidget, public toolkit::ControlContainer {
public:
    explicit FaceCanvas(frmButton* window) : window_(window)
    {
        // Qt fills the back with the palette's Window colour before paintEvent runs, which is why
        // paintEvent draws only the circles. drawOwnFace paints without that help and has to fill
        // the back itself.
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
    }

    // The face circle with its margin (420 + 3960 + 420 twips), for a restored window.
    QSize sizeHint() const override
    {
        return {toolkit::Screen::twipsToPixelsX(4800), toolkit::Screen::twipsToPixelsY(4800)};
    }

    // The back as the widget fills it, then the circles.
    void drawOwnFace(QPainter& painter) const override
    {
        painter.fillRect(rect(), palette().brush(QPalette::Window));
        drawCircles(painter);
    }

    // The grips and the focus rectangle mark the selection; they are not on the button.
    bool showsBehindControls(const QWidget& child) const override
    {
        return !qobject_cast<const Grip*>(&child) && !qobject_cast<const FocusRectangle*>(&child);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawCircles(painter);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // An invalid old size means there was no size before, so there is no gained strip to
        // report.
        if (event->oldSize().isValid())
            window_->faceGrew(event->oldSize());
    }

private:
    void drawCircles(QPainter& painter) const
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (window_->shpCircle.Visible) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(toolkit::toQColor(window_->shpCircle.BackColor));
            // A one-pixel outline reaches one pixel past the rectangle given to drawEllipse, so a
            // box of 264 pixels is drawn as 263 to stay inside it. The inner circle below is
            // treated the same way.
            painter.drawEllipse(pixelBox(window_->shpCircle).adjusted(0, 0, -1, -1));
        }
        if (window_->shpInnerBorder.Visible) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(pixelBox(window_->shpInnerBorder).adjusted(0, 0, -1, -1));
        }
    }

    // Not owned: the window is the canvas's parent and outlives its use here.
    frmButton* window_;
};

} // namespace

// Members are initialised in the order of their declaration, whatever this list says, so canvas_
// has to be declared ahead of the four arrays that receive it.
frmButton::frmButton(QWidget* parent)
    : QMdiSubWindow(parent), canvas_(new FaceCanvas(this)), cdlColor(true, this), lumImage(kPicture, canvas_),
      lumShape(kShape, canvas_), lumText(kText, canvas_), lumCurvix(kArtText, canvas_)
{
    setObjectName(kName);
    // An accepted close also deletes the window, so callers must not keep using a pointer to it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(canvas_);
    setWindowTitle(QStringLiteral("Button"));
    tmrStartup.setInterval(1);
    connect(&tmrStartup, &QTimer::timeout, this, [this] { tmrStartup_Timer(); });
    // Made before the hooks that call it, and the hooks before Form_Load, whose loadTemplates asks
    // the arrays for their first elements.
    input_ = new ButtonInput(*this);
    for (ElementArray* elements : {&lumImage, &lumShape, &lumText, &lumCurvix})
        elements->setLoadHook([this](Element* element) { input_->wireElement(element); });
    Form_Load();
    // Made only after Form_Load, which is why the load calls EnablePaste directly and not
    // EnablePasteCommands, which goes through menus_.
    menus_ = new ButtonMenus(*this);
}

frmButton::~frmButton()
{
    // Covers a window destroyed without a close event; after a normal close, unloaded_ makes this
    // call do nothing.
    Form_Unload();
}

void frmButton::Form_Load()
{
    // line is moved on before each step, so that a failure can be traced to the step it happened
    // in.
    guarded(kName, QStringLiteral("Form_Load"), [&](int32_t& line) {
        objButton = std::make_unique<clsButton>();
        objButton->setForm(this);
        line = 2;
        // Maximised by NewButton once it stands in the work area: a window marked maximised
        // before that keeps the mark but never gets the work area's size.
        blnLayoutDone = false;
        tmrStartup.start();
        line = 3;
        // gintButtonCount numbers the captions and is not lowered when a window closes, unlike
        // gintOpenButtons, which Form_Unload takes down again. With a count of 1 the caption has
        // no number; with 2 it is "Untitled Button (2)".
        ++gintButtonCount;
        ++gintOpenButtons;
        CheckOpenForms();
        line = 4;
        objButton->setCaption(gintButtonCount <= 1 ? QStringLiteral("Untitled Button")
                                                   : QStringLiteral("Untitled Button (%1)").arg(gintButtonCount));
        line = 5;
        if (frmClipBoard::currentType() != 0)
            EnablePaste();
        line = 6;
        loadTemplates();
    });
    // objButton is empty here only when making it failed above. The commands use it without a
    // check, so it is made again, this time outside the guard.
    if (!objButton)
        objButton = std::make_unique<clsButton>();
}

// Member 0 of each array is the hidden template. A kind whose library is not installed
// (error 429, no such control) is left out rather than keeping the window from opening.
void frmButton::loadTemplates()
{
    for (ElementArray* elements : {&lumImage, &lumShape, &lumText, &lumCurvix}) {
        try {
            elements->Load(0)->Move(0, 0, 375, 255);
        } catch (const vb::Error& error) {
            // Any other error ends the loop and goes on to the guard in Form_Load, leaving the
            // later kinds without a template.
            if (error.number() != 429)
                throw;
        }
    }
}

// Sets both circles once and then stops its own timer. They share the centre 2400, 2400: 420 +
// 3960 / 2 for the outer one and 780 + 3240 / 2 for the inner one. That is also the middle of the
// canvas's preferred 4800 twips.
void frmButton::tmrStartup_Timer()
{
    guarded(kName, QStringLiteral("tmrStartup_Timer"), [&](int32_t& line) {
        if (blnLayoutDone)
            return;
        shpCircle.Visible = false;
        shpCircle.Left = 420;
        shpCircle.Top = 420;
        shpCircle.Width = 3960;
        shpCircle.Height = 3960;
        shpCircle.Visible = true;
        line = 3;
        shpInnerBorder.Left = 780;
        shpInnerBorder.Top = 780;
        shpInnerBorder.Width = 3240;
        shpInnerBorder.Height = 3240;
        shpInnerBorder.Visible = true;
        line = 4;
        blnLayoutDone = true;
        tmrStartup.stop();
        // The shapes are plain values and do not repaint themselves, so the canvas has to be told.
        repaintFace();
    });
}

void frmButton::repaintFace()
{
    // Only queues a paint, so several calls in a row end in one; ProcessPrintPreviewCommand uses
    // repaint() where the drawing must happen at once.
    canvas_->update();
}

// Redraws translucent elements over the area a resize has added, since they hold copies of what
// lies behind them. Growing from 300 by 300 to 320 by 300 gains a strip 20 wide at the right;
// shrinking gains nothing. objButton is tested because a resize can come before Form_Load has made
// it.
void frmButton::faceGrew(const QSize& before)
{
    const QRegion gained = QRegion(canvas_->rect()) - QRect(QPoint(0, 0), before);
    if (objButton && !gained.isEmpty())
        objButton->repaintTranslucentOver(gained, int16_t(objButton->ZOrderList().size()));
}

void frmButton::takeKeyboard()
{
    // Focus already held by something inside the window stays there. With no focus widget at all
    // the test fails too, and the canvas takes the keyboard.
    if (!isAncestorOf(QApplication::focusWidget()))
        canvas_->setFocus(Qt::OtherFocusReason);
}

void frmButton::EnablePasteCommands()
{
    EnablePaste();
    menus_->EnablePaste();
}

ElementArray& frmButton::array(ElementKind kind)
{
    // Without a default, a compiler can point out a kind added later that has no case. A value
    // outside the four falls through to the error below.
    switch (kind) {
    case kPicture: return lumImage;
    case kShape: return lumShape;
    case kText: return lumText;
    case kArtText: return lumCurvix;
    }
    vb::raise(vb::kSubscriptOutOfRange);
}

void frmButton::closeEvent(QCloseEvent* event)
{
    // queried_ means the question was already settled through closeQueried. Otherwise
    // Form_QueryUnload decides, and an exception from it counts as a refusal, so the window stays
    // open.
    bool allowed = queried_;
    if (!allowed) {
        try {
            allowed = Form_QueryUnload();
        } catch (...) {
            allowed = false;
        }
    }
    // Cleared whatever the outcome, so that the answer holds for one close only and the next one
    // asks again.
    queried_ = false;
    if (!allowed)
        return event->ignore();
    Form_Unload();
    QMdiSubWindow::closeEvent(event);
}

bool frmButton::Form_QueryUnload()
{
    // Starts as a refusal, so a failure at any step below keeps the window and its unsaved work.
    bool allowed = false;
    guarded(kName, QStringLiteral("Form_QueryUnload"), [&](int32_t& line) {
        // A cleared blnPromptSave lets a single close through unasked and is set again at once.
        if (!blnPromptSave) {
            blnPromptSave = true;
            allowed = true;
            return;
        }
        line = 2;
        // Brings the window to the front so the user sees which button the question is about.
        if (QMdiArea* area = mdiArea())
            area->setActiveSubWindow(this);
        line = 3;
        if (!objButton->IsDirty()) {
            allowed = true;
            return;
        }
        line = 4;
        const int answer = MsgBox(QStringLiteral("Save button ") + windowTitle() + QStringLiteral(" before closing?"),
                                  vbYesNoCancel, kAppTitle, this);
        // A "Yes" whose save did not happen keeps the window, so nothing is lost unasked.
        if (answer == vbYes)
            allowed = objButton->SaveButton();
        else
            allowed = answer == vbNo;
    });
    return allowed;
}

// For a caller that has already put the question: close() delivers the close event before it
// returns, and closeEvent uses up the flag.
void frmButton::closeQueried()
{
    queried_ = true;
    close();
}

void frmButton::Form_Unload()
{
    // Reached from closeEvent and again from the destructor; the flag is set before the count is
    // lowered, so the count drops once per window.
    if (unloaded_)
        return;
    unloaded_ = true;
    --gintOpenButtons;
    // An exception leaving a destructor would end the program, so none may get out of here.
    try {
        CheckOpenForms();
    } catch (...) {
        // The toolbars follow at the next window's load or close.
    }
}

void frmButton::FormBackColor()
{
    guarded(kName, QStringLiteral("FormBackColor"), [&](int32_t& line) {
        cdlColor.CancelError = false;
        cdlColor.Flags = 3;
        // The dialog opens on the button's present colour.
        cdlColor.Color = objButton->Color();
        cdlColor.ShowColor();
        line = 2;
        objButton->setColor(cdlColor.Color);
        line = 3;
        // Reports a failure of its own and returns, so a refresh that goes wrong does not keep the
        // button from being marked as changed.
        ProcessRefreshCommand();
        line = 4;
        objButton->setIsDirty(true);
    });
}

void frmButton::ReportError(const QString& procedure, int32_t line, std::exception_ptr failure)
{
    // The first three share one library-wide record, so lumShape(0) answers for them all.
    ReportErrorWithRelay(kName, procedure, line, failure, {lumShape(0), lumImage(0), lumText(0), lumCurvix(0)});
}

// Runs one command and sends whatever it throws to ReportError under the given procedure name, so
// that it does not travel on into Qt's event handling. The line stays 1, as these bodies do not
// count their steps.
template <typename Body>
void frmButton::command(const char* procedure, Body&& body)
{
    int32_t line = 1;
    try {
        body();
    } catch (...) {
        ReportError(QString::fromLatin1(procedure), line, std::current_exception());
    }
}

// The commands from here on add nothing of their own: the arguments go on unchanged, and the name
// in quotes must match the method for the report to be right.
void frmButton::ProcessInsertCommand(qint32 intType) { command("ProcessInsertCommand", [&] { objButton->Insert(intType); }); }
void frmButton::ProcessDuplicateCommand() { command("ProcessDuplicateCommand", [&] { objButton->Duplicate(); }); }
// The result of SaveButton is dropped here; Form_QueryUnload is the caller that needs it, to
// decide whether the window may close.
void frmButton::ProcessSaveCommand() { command("ProcessSaveCommand", [&] { objButton->SaveButton(); }); }
void frmButton::ProcessSaveAsCommand() { command("ProcessSaveAsCommand", [&] { objButton->SaveAsButton(); }); }
void frmButton::ProcessCopyCommand() { command("ProcessCopyCommand", [&] { objButton->Copy(); }); }
void frmButton::ProcessCutCommand() { command("ProcessCutCommand", [&] { objButton->Cut(); }); }
void frmButton::ProcessPasteCommand() { command("ProcessPasteCommand", [&] { objButton->Paste(); }); }
void frmButton::ProcessCenterCommand() { command("ProcessCenterCommand", [&] { objButton->Center(); }); }
void frmButton::ProcessDeleteCommand() { command("ProcessDeleteCommand", [&] { objButton->Delete(true); }); }
void frmButton::ProcessToFrontCommand() { command("ProcessToFrontCommand", [&] { objButton->ToFront(); }); }
void frmButton::ProcessToBackCommand() { command("ProcessToBackCommand", [&] { objButton->ToBack(); }); }
void frmButton::ProcessFontEnlargeCommand() { command("ProcessFontEnlargeCommand", [&] { objButton->FontEnlarge(); }); }
void frmButton::ProcessFontShrinkCommand() { command("ProcessFontShrinkCommand", [&] { objButton->FontShrink(); }); }
void frmButton::ProcessUnderlineCommand(bool blnPressed) { command("ProcessUnderlineCommand", [&] { objButton->FontUnderline(blnPressed); }); }
void frmButton::ProcessItalicCommand(bool blnPressed) { command("ProcessItalicCommand", [&] { objButton->FontItalic(blnPressed); }); }
void frmButton::ProcessBoldCommand(bool blnPressed) { command("ProcessBoldCommand", [&] { objButton->FontBold(blnPressed); }); }
void frmButton::ProcessPrintCommand() { command("ProcessPrintCommand", [&] { objButton->PrintButtons(); }); }
void frmButton::ProcessJustifyCommand(short intAlignment) { command("ProcessJustifyCommand", [&] { objButton->JustifyText(intAlignment); }); }
void frmButton::ProcessUndoCommand() { command("ProcessUndoCommand", [&] { objButton->Undo(); }); }
void frmButton::ProcessRotateCommand() { command("ProcessRotateCommand", [&] { objButton->Rotate(); }); }
void frmButton::ProcessFontChangeCommand(const QString& strFontName) { command("ProcessFontChangeCommand", [&] { objButton->FontNameChange(strFontName); }); }
void frmButton::ProcessOpenButtonCommand(const QString& strString) { command("ProcessOpenButtonCommand", [&] { objButton->OpenButton(strString); }); }
void frmButton::ProcessScanCommand() { command("ProcessScanCommand", [&] { objButton->Scan(); }); }
void frmButton::ProcessAspectRatioCommand(bool blnFlag) { command("ProcessAspectRatioCommand", [&] { objButton->setLockAspectRatio(blnFlag); }); }
void frmButton::ProcessPropertiesCommand() { command("ProcessPropertiesCommand", [&] { objButton->ShowProperties(); }); }

// Flips the mode flag, so a second call takes back the first; the button itself is not touched.
void frmButton::ProcessTransparentCommand()
{
    blnPickTransparent = !blnPickTransparent;
}

void frmButton::ProcessRefreshCommand()
{
    command("ProcessRefreshCommand", [&] {
        // Lives inside the body, so a failing Refresh has its cursor put back before command
        // reports the error.
        const WaitCursor hourglass(this);
        objButton->Refresh();
    });
}

void frmButton::ProcessPrintPreviewCommand()
{
    command("ProcessPrintPreviewCommand", [&] {
        // The selection is cleared first, and repaint() draws the bare face immediately; an
        // update() would wait until control is back in the event loop, when the preview has
        // already begun.
        objButton->HideGrips();
        objButton->HideFocusRectangle();
        objButton->setSelectedControl(nullptr);
        canvas_->repaint();
        objButton->PrintPreview();
    });
}

qint32 frmButton::BackgroundColor() const
{
    return static_cast<qint32>(objButton->Color());
}

void frmButton::PrintButton(qint32 lngPrinterHeight, qint32 lngPrinterLeft, qint32 lngPrinterTop, qint32 lngPrinterWidth,
                            QObject* objPEGPrinter, QObject* objPrinter, float sngScalingFactorX, float sngScalingFactorY)
{
    // Differs from command in that passPrintStop gets the failure ahead of ReportError.
    const auto report = [&](int32_t line, std::exception_ptr failure) {
        passPrintStop(failure);
        ReportError(QStringLiteral("PrintButton"), line, failure);
    };
    guardedWith(report, [&](int32_t&) {
        objButton->PrintButton(lngPrinterHeight, lngPrinterLeft, lngPrinterTop, lngPrinterWidth, objPEGPrinter,
                               objPrinter, sngScalingFactorX, sngScalingFactorY);
    });
}

void frmButton::CopyProperties(QObject* ctlSource, QObject* ctlDest, bool blnCopyPosition, bool blnCopySize,
                               bool blnCopyFile)
{
    command("CopyProperties", [&] {
        // The conversions to Element happen inside the body, so a failure in them is reported as
        // well.
        objButton->CopyProperties(Element::of(ctlSource), Element::of(ctlDest), blnCopyPosition, blnCopySize,
                                  blnCopyFile);
    });
}

void frmButton::UnloadElement(Element* element)
{
    // Index 0 is the template, which has to stay because ReportError passes member 0 of each array
    // along.
    if (!element || element->Index() < 1)
        return;
    ElementArray& elements = array(element->kind());
    // Unloads only when the array still holds this very element at its index, so an element from
    // elsewhere cannot take away another with the same number.
    if (elements(element->Index()) == element)
        elements.Unload(element->Index());
}

} // namespace qly
