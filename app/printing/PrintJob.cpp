/*
 * Runs a print job as a chain of short steps, with failure handling kept apart from the drawing.
 * Run loops over runOnce, which sets up the control, draws the sheets through a SheetPrinter and
 * ends the document. step and endJob both hand a failure to stopAfter, which aborts the document.
 * The member retryJob_ carries the user's wish for another round back to Run.
 */
#include "PrintJob.h"

#include "ErrorReport.h"
#include "PrinterErrorHandler.h"

#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "toolkit/Screen.h"

namespace qly {

namespace {
const QString kSource = QStringLiteral("frmPrint");
const QString kDocName = QStringLiteral("Quillory");
} // namespace

int sheetCountOf(const QString& text)
{
    // Text such as "abc", or a number too large for an int, leaves number false and gives 1; " 12
    // " is trimmed and gives 12.
    bool number = false;
    const int count = text.trimmed().toInt(&number);
    return number && count > 0 ? count : 1;
}

PrintJob::PrintJob(printing::PegPrinter& pegPrinter)
    : pegPrinter_(pegPrinter), printer_(std::make_unique<printing::PrinterObject>())
{
}

// Defined here because the header only declares PrinterObject, and destroying the unique_ptr needs
// the full type.
PrintJob::~PrintJob() = default;

bool PrintJob::step(const std::function<void()>& body)
{
    const std::optional<StepFailure> failure = runPrinterStep(body);
    if (!failure)
        return true;
    stopAfter(failure->error);
    return false;
}

// A failed end has dropped the document with the failure: nothing is left to end again.
bool PrintJob::endJob()
{
    try {
        pegPrinter_.EndPrintDoc();
        return true;
    } catch (...) {
        const vb::Error error = toVbError(std::current_exception());
        // The user is asked here because this call does not go through runPrinterStep; stopAfter
        // then shows nothing more for a printer error.
        if (isPrinterError(error.number()))
            retryJob_ = PrinterErrorHandler(error) == kRetryStep;
        stopAfter(error);
        return false;
    }
}

// The job is aborted, and a failure nobody was told of yet is shown, so that a job that did
// not print never looks like one that did.
void PrintJob::stopAfter(const vb::Error& error)
{
    // The abort comes first, so it has been requested before a message box waits for an answer.
    pegPrinter_.AbortPrintDoc();
    if (!pdfFile_.isEmpty() && isFileError(error.number()))
        retryJob_ = PdfFileErrorHandler(error, pdfFile_) == kRetryStep;
    else if (!isPrinterError(error.number()))
        ReportError(kSource, QStringLiteral("cmdPrint_Click"), 1, std::make_exception_ptr(error));
}

void PrintJob::selectControlPrinter(const QString& name)
{
    for (int i = 1; i <= pegPrinter_.PrinterCount(); ++i) {
        if (pegPrinter_.PrinterNameAt(i) == name) {
            pegPrinter_.SelectPrinter(i);
            return;
        }
    }
}

void PrintJob::selectToolkitPrinter()
{
    // Follows the control's current printer, so this must run after selectControlPrinter; with no
    // matching device the previous object stays.
    const QString current = pegPrinter_.PrinterName();
    for (const QString& device : printing::PrinterObject::Printers()) {
        if (device == current) {
            // The old object is destroyed here, so a reference taken from Printer() earlier is no
            // longer valid.
            printer_ = std::make_unique<printing::PrinterObject>(device);
            return;
        }
    }
}

bool PrintJob::Run(const PrintSettings& settings, const SheetSlots& sheet)
{
    toolkit::MousePointerGuard hourglass(11);
    pdfFile_ = settings.pdfFile;
    for (;;) {
        // Cleared for each round; otherwise one earlier retry answer would repeat the job after a
        // failure that offered none.
        retryJob_ = false;
        if (runOnce(settings, sheet))
            return true;
        if (!retryJob_)
            return false;
    }
}

bool PrintJob::runOnce(const PrintSettings& settings, const SheetSlots& sheet)
{
    const bool ready = step([&] {
        pegPrinter_.setOutputFileName(settings.pdfFile);
        selectControlPrinter(settings.printerName);
    }) && step([&] { pegPrinter_.setOrientation(printing::kLandscape); }) &&
                       step([&] { pegPrinter_.setPrintQuality(settings.quality); }) &&
                       step([&] { selectToolkitPrinter(); }) &&
                       step([&] { printer_->setPrintQuality(settings.quality); }) &&
                       step([&] { pegPrinter_.setJobOption(2); }) &&
                       step([&] { pegPrinter_.setDocName(kDocName); }) &&
                       step([&] { pegPrinter_.StartPrintDoc(); });
    if (!ready)
        return false;
    // The search above may have replaced the printer object.
    JobPrintContext jobContext(pegPrinter_, *printer_);
    SheetPrinter printer(jobContext);
    try {
        for (int n = 1; n <= settings.sheets; ++n) {
            printer.PrintSheet(settings.size, sheet);
            // Three sheets make two NewPage calls, and one sheet makes none.
            if (n < settings.sheets && !step([&] { pegPrinter_.NewPage(); }))
                return false;
        }
    } catch (const PrintStopped& stopped) {
        pegPrinter_.AbortPrintDoc();
        UnprintablePictureHandler(stopped);
        return false;
    }
    return endJob();
}

} // namespace qly
