#pragma once

#include "SheetPrinter.h"

#include "runtime/RuntimeError.h"

#include <QString>

#include <memory>

namespace printing {
class PegPrinter;
class PrinterObject;
} // namespace printing

namespace qly {

// What the print dialog asks for.
struct PrintSettings {
    QString printerName; // the printer list's text
    int quality = -4;    // print quality code, -1 draft to -4 high
    ButtonSize size = kSize125;
    int sheets = 1;
    QString pdfFile;     // when not empty, the pages go to this PDF file instead of a printer
};

// The sheet count as typed: empty, zero or anything that is not a number prints one sheet.
int sheetCountOf(const QString& text);

// One print job on the printing control: printer, landscape, quality, the document name
// "Quillory", then one page per sheet with a new page between two sheets. Every step runs
// under PrinterErrorHandler, so a retry repeats only the step that failed; a failed end has
// already dropped the document, so a retry there prints the whole job again, as does a retry
// after a PDF file could not be written. A job the user cancels or that fails is aborted:
// nothing of it reaches the printer or the file. A failing element is reported by its
// document and the sheet goes on, except a picture that cannot print whole (PrintStopped),
// which stops the job: it is aborted and the picture named, once.
class PrintJob {
public:
    explicit PrintJob(printing::PegPrinter& pegPrinter);
    ~PrintJob();

    // True when every sheet was printed and the document ended. A failure that is not a
    // printer error is reported (under "cmdPrint_Click") before the job gives up.
    bool Run(const PrintSettings& settings, const SheetSlots& sheet);

    // The toolkit's current printer object, handed to every element as objPrinter.
    printing::PrinterObject& Printer() { return *printer_; }

private:
    bool runOnce(const PrintSettings& settings, const SheetSlots& sheet);
    bool step(const std::function<void()>& body);
    bool endJob();
    void stopAfter(const vb::Error& error);
    void selectControlPrinter(const QString& name);
    void selectToolkitPrinter();

    printing::PegPrinter& pegPrinter_;
    std::unique_ptr<printing::PrinterObject> printer_;
    QString pdfFile_;
    bool retryJob_ = false; // the user asked for the whole job again
};

} // namespace qly
