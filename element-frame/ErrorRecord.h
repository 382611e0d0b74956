#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <new>
#include <utility>

#include "runtime/RuntimeError.h"

namespace frame {

// The error record of one element library: the first failure caught since the last clear.
// Each library holds exactly one, shared by its controls and modules; LastErrLine 0 means
// none is pending.
struct ErrorRecord {
    int32_t LastErrLine = 0;
    QString LastErrFunction;

    bool pending() const { return LastErrLine != 0; }
    void clear()
    {
        LastErrLine = 0;
        LastErrFunction.clear();
    }
};

// The numbered statement a procedure is at; the procedure moves it on as it goes, so a
// failure can be recorded with the statement that failed.
class Step {
public:
    void operator()(int32_t line) { line_ = line; }
    int32_t line() const { return line_; }

private:
    int32_t line_ = 1;
};

// Runs body as the procedure `procedure` of the object `source` under the library's error
// convention: the first failure since the last clear is recorded (line and procedure) and
// names the object as the error's source; every failure is raised again with its number and
// description unchanged, so the caller's handler runs next and finds the record taken.
template <typename Body>
decltype(auto) guarded(ErrorRecord& record, const char* procedure, const char* source, Body&& body)
{
    Step step;
    auto recordFirst = [&](vb::Error& error) {
        if (!record.pending()) {
            record.LastErrLine = step.line();
            record.LastErrFunction = QString::fromLatin1(procedure);
            error.setSource(QString::fromLatin1(source));
        }
    };
    try {
        return std::forward<Body>(body)(step);
    } catch (vb::Error& error) {
        recordFirst(error);
        throw;
    } catch (const std::bad_alloc&) {
        vb::Error error = vb::Error::standard(vb::kOutOfMemory);
        recordFirst(error);
        throw error;
    }
}

} // namespace frame
