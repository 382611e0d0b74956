#pragma once

#include "runtime/RuntimeError.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

namespace qly {

// The pending error report of the program: line and procedure of the failure being
// reported. Line 0 means none is pending.
extern int32_t glngErrLine;
extern QString gstrErrFunction;

// What the error dialog shows.
struct ErrorReportData {
    int32_t number = 0;
    QString description;
    QString source;
    QString function;
    int32_t line = 0;
};

// Shows an error report; the error dialog is one, tests install a recorder.
class ErrorPresenter {
public:
    virtual ~ErrorPresenter() = default;
    virtual void present(const ErrorReportData& report) = 0;
};

std::unique_ptr<ErrorPresenter> setErrorPresenter(std::unique_ptr<ErrorPresenter> presenter);

// A plain message box in place of the full error dialog.
class SimpleErrorPresenter : public ErrorPresenter {
public:
    void present(const ErrorReportData& report) override;
};

// Any exception as the run-time error it stands for.
vb::Error toVbError(std::exception_ptr failure);

// Shows the error with the pending record, modally, then clears the record. While the main
// window has not been shown yet, closing the report ends the program.
void ShowError(const vb::Error& error);

// The common capture: unless a report is pending, the error's source becomes the object's
// name and the record takes the line and procedure; then ShowError.
void ReportError(const QString& objectName, const QString& procedure, int32_t line, std::exception_ptr failure);

// Whether an element control relays a recorded failure: its ErrClear runs after the
// report (windows and dialogs) or is left to the window (the document controller).
enum class RelayClear { Clear, Keep };

// The capture of an object that holds element controls: the first of them (in the
// object's fixed order) whose library recorded a failure of its own gives the record,
// replacing whatever was pending and keeping the element's source; without one, the
// common capture. Elements are pointers to anything with ErrLineNumber, ErrFunction and
// ErrClear; a null or unanswering one has no record.
template <typename ElementPtr>
void ReportErrorWithRelay(const QString& objectName, const QString& procedure, int32_t line,
                          std::exception_ptr failure, std::initializer_list<ElementPtr> elements,
                          RelayClear clear = RelayClear::Clear)
{
    ElementPtr recorded = nullptr;
    int32_t recordedLine = 0;
    QString recordedFunction;
    for (ElementPtr element : elements) {
        try {
            if (element && element->ErrLineNumber() != 0) {
                recordedLine = element->ErrLineNumber();
                recordedFunction = element->ErrFunction();
                recorded = element;
                break;
            }
        } catch (...) {
            // An element that cannot answer has no record to relay.
        }
    }
    if (!recorded)
        return ReportError(objectName, procedure, line, failure);
    glngErrLine = recordedLine;
    gstrErrFunction = recordedFunction;
    ShowError(toVbError(failure));
    if (clear == RelayClear::Clear) {
        try {
            recorded->ErrClear();
        } catch (...) {
            // The library keeps its record; its next report relays it once more.
        }
    }
}

// Whether the main window has been shown; until then a report ends the program.
void setMainWindowShown(bool shown);
bool mainWindowShown();

// Ending the program from anywhere: the start-up stops at its next step, a running event
// loop returns. The last step (leaving the event loop) is replaceable, so tests observe
// the end without one; the previous step is returned.
void endProgram();
std::function<void()> setProgramExit(std::function<void()> exit);
bool programEnding();
void resetProgramEnding();

// Runs body(line) and hands any failure to report(line, failure) with the line body reached.
// The line starts at 1, so a failure before the first step still counts as a report.
template <typename Report, typename Body>
bool guardedWith(Report&& report, Body&& body)
{
    int32_t line = 1;
    try {
        body(line);
        return true;
    } catch (...) {
        report(line, std::current_exception());
        return false;
    }
}

// Runs body(line) and reports any failure under the procedure with the line body reached.
template <typename Body>
bool guarded(const QString& objectName, const QString& procedure, Body&& body)
{
    return guardedWith(
        [&](int32_t line, std::exception_ptr failure) { ReportError(objectName, procedure, line, failure); }, body);
}

} // namespace qly
