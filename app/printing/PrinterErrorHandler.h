#pragma once

#include "PrintStopped.h"

#include "runtime/RuntimeError.h"

#include <functional>
#include <optional>

namespace qly {

// What a printer procedure does after a failure: try the failing step again, or stop
// because the user cancelled or because there is nothing else to do.
enum PrinterAction { kRetryStep = 0, kUserCancelled = 2, kGiveUp = 3 };

// Printer errors of the printing objects.
constexpr int32_t kPrinterFault = 482;
constexpr int32_t kPropertyNotSupported = 483;
constexpr int32_t kPrinterProblem = 484;
bool isPrinterError(int32_t number);

// Turns the error into an action code, asking the user about printer errors ("Printing
// Error" message boxes); any other error gives up without a message.
int PrinterErrorHandler(const vb::Error& error);

// The run-time's errors of files and disks (52 to 76).
bool isFileError(int32_t number);

// Asks about a PDF file the job could not write, naming the file and the error's reason:
// kRetryStep to print the whole job again, else kUserCancelled.
int PdfFileErrorHandler(const vb::Error& error, const QString& path);

// Tells that the job printed nothing because of the picture it names, which cannot print
// whole; no retry is offered, as the same job would stop at the same picture.
void UnprintablePictureHandler(const PrintStopped& stopped);

// Runs one step under the handler: a retry runs the same step again, so a procedure goes
// on exactly where it failed. Returns nothing when the step succeeded, else the action code
// (kUserCancelled or kGiveUp) with the error that ended it.
struct StepFailure {
    int action;
    vb::Error error;
};
std::optional<StepFailure> runPrinterStep(const std::function<void()>& step);

} // namespace qly
