#pragma once

#include <QString>

#include <exception>

namespace qly {

// A picture that cannot print whole (its play reached the safety stop, or its file grew past
// the drawing limit since it was loaded). A sheet without it would be a partial print, so the
// job stops: this failure goes past the handlers of the document and the sheet, which report
// other failures and go on, to the job, which aborts the document and names the picture once.
struct PrintStopped {
    QString picture;     // the picture's file name, without its folder
    QString description; // why it cannot print
};

// For the handlers between an element's print and the job: throws the failure on when it is
// a PrintStopped, so that only the job reports it; returns for any other failure.
inline void passPrintStop(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PrintStopped&) {
        throw;
    } catch (...) {
        // Not the job's: the caller reports it.
    }
}

} // namespace qly
