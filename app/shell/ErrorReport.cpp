/*
 * Turns a caught exception into a numbered run-time error, shows it through the installed
 * presenter and, while the main window has not been shown, ends the program afterwards.
 * ReportError fills the pending record, a line and a procedure held in two globals; ShowError
 * presents that record and then clears it. The shown and ending flags are shared in the same way,
 * so whether a report ends the program depends on setMainWindowShown having been called before it.
 */
#include "ErrorReport.h"

#include "DialogActivation.h"
#include "MessageBox.h"
#include "frmError.h"

#include <QCoreApplication>

#include <new>
#include <stdexcept>

namespace qly {

int32_t glngErrLine = 0;
QString gstrErrFunction;

namespace {

bool gMainWindowShown = false;
bool gEnding = false;

std::unique_ptr<ErrorPresenter>& presenterSlot()
{
    static std::unique_ptr<ErrorPresenter> presenter = std::make_unique<FormErrorPresenter>();
    return presenter;
}

std::function<void()>& programExit()
{
    static std::function<void()> exit = [] { QCoreApplication::exit(1); };
    return exit;
}

} // namespace

std::unique_ptr<ErrorPresenter> setErrorPresenter(std::unique_ptr<ErrorPresenter> presenter)
{
    // After the swap the parameter holds the previous presenter, which goes back to the caller to
    // keep or reinstall.
    std::swap(presenterSlot(), presenter);
    return presenter;
}

void SimpleErrorPresenter::present(const ErrorReportData& report)
{
    MsgBox(QStringLiteral("An Error has occurred\r\n\r\nError Number: %1\r\nError Description: %2\r\n"
                          "Module: %3\r\nFunction: %4\r\nLine: %5")
               .arg(report.number)
               .arg(report.description, report.source, report.function)
               .arg(report.line),
           vbOKOnly | vbCritical);
}

vb::Error toVbError(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const vb::Error& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return vb::Error::standard(vb::kOutOfMemory);
    } catch (const std::out_of_range&) {
        return vb::Error::standard(vb::kSubscriptOutOfRange);
    } catch (...) {
        return vb::Error::standard(vb::kInvalidProcedureCall);
    }
}

void ShowError(const vb::Error& error)
{
    const ErrorReportData report{error.number(), error.description(), error.source(), gstrErrFunction, glngErrLine};
    try {
        presenterSlot()->present(report);
    } catch (...) {
        // A report that cannot be shown must not take the program down with it.
    }
    OwnWindowClosed();
    glngErrLine = 0;
    gstrErrFunction.clear();
    // The error dialog ends the program itself when closed during start-up; any other
    // presenter is treated the same once it returns.
    if (!gMainWindowShown && !gEnding)
        endProgram();
}

void ReportError(const QString& objectName, const QString& procedure, int32_t line, std::exception_ptr failure)
{
    vb::Error error = toVbError(failure);
    // A line other than 0 belongs to a report still pending, for example one whose dialog is open;
    // its line and procedure are kept and the new error keeps its own source.
    if (glngErrLine == 0) {
        error.setSource(objectName);
        glngErrLine = line;
        gstrErrFunction = procedure;
    }
    ShowError(error);
}

void setMainWindowShown(bool shown)
{
    gMainWindowShown = shown;
}

bool mainWindowShown()
{
    return gMainWindowShown;
}

void endProgram()
{
    // Set before the exit step runs, so code called from that step already sees programEnding() as
    // true and a further ShowError does not end the program again.
    gEnding = true;
    if (programExit())
        programExit()();
}

std::function<void()> setProgramExit(std::function<void()> exit)
{
    std::swap(programExit(), exit);
    return exit;
}

bool programEnding()
{
    return gEnding;
}

void resetProgramEnding()
{
    gEnding = false;
}

} // namespace qly
