/*
 * Turns failures of printing steps into message boxes and action codes. runPrinterStep is the loop
 * around a step: it converts what was thrown, lets PrinterErrorHandler pick the action and repeats
 * the step while that action is kRetryStep. The file and picture handlers stand outside that loop
 * and are called by the job itself.
 */
#include "PrinterErrorHandler.h"

#include "ErrorReport.h"
#include "MessageBox.h"

namespace qly {

namespace {
const QString kTitle = QStringLiteral("Printing Error");

int askRetry(const QString& text)
{
    // Any answer other than Retry counts as a cancel.
    return MsgBox(text, vbRetryCancel | vbExclamation, kTitle) == vbRetry ? kRetryStep : kUserCancelled;
}
} // namespace

bool isPrinterError(int32_t number)
{
    return number == kPrinterFault || number == kPropertyNotSupported || number == kPrinterProblem;
}

int PrinterErrorHandler(const vb::Error& error)
{
    switch (error.number()) {
    case kPrinterFault:
        return askRetry(QStringLiteral("An error occurred at the printer, no other information is known.") +
                        QStringLiteral(" Physically inspect your printer to make sure all connections are ") +
                        QStringLiteral("valid, or that the printer is not out of paper, offline, etc."));
    case kPropertyNotSupported:
        MsgBox(QStringLiteral("Printer does not support specified property.  For more information, see your printer "
                              "documentation."),
               vbOKOnly | vbExclamation, kTitle);
        // This error ends the step after the message, with no choice offered to the user.
        return kGiveUp;
    case kPrinterProblem:
        return askRetry(QStringLiteral("Printer Problem: Make sure you have a printer installed, the printer is online, "
                                       "there are no paper jams or the printer is not out of paper."));
    // No message is shown here, so the caller must report such an error itself.
    default:
        return kGiveUp;
    }
}

bool isFileError(int32_t number)
{
    return number >= vb::kBadFileNameOrNumber && number <= vb::kPathNotFound;
}

int PdfFileErrorHandler(const vb::Error& error, const QString& path)
{
    // Both arguments go in with one arg call, so a "%2" inside the path is not taken for the place
    // of the description.
    return askRetry(QStringLiteral("The PDF file \"%1\" could not be written: %2.").arg(path, error.description()));
}

void UnprintablePictureHandler(const PrintStopped& stopped)
{
    MsgBox(QStringLiteral("\"%1\" cannot be printed (%2), so nothing was printed. Make the picture smaller and "
                          "print again.")
               .arg(stopped.picture, stopped.description),
           vbOKOnly | vbExclamation, kTitle);
}

std::optional<StepFailure> runPrinterStep(const std::function<void()>& step)
{
    for (;;) {
        try {
            // A retry calls the whole body again from its start, so a step must bear being run
            // more than once.
            step();
            // An empty result means success, so testing the returned optional as a condition is
            // true on failure.
            return std::nullopt;
        } catch (...) {
            const vb::Error error = toVbError(std::current_exception());
            const int action = PrinterErrorHandler(error);
            if (action != kRetryStep)
                return StepFailure{action, error};
        }
    }
}

} // namespace qly
