#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <string>



namespace vb {

// Error numbers of the run-time that the element code raises itself.
enum ErrorNumber : int32_t {
    kInvalidProcedureCall = 5,
    kOverflow = 6,
    kOutOfMemory = 7,
    kSubscriptOutOfRange = 9,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kBadFileNameOrNumber = 52,
    kFileNotFound = 53,
    kFileAlreadyOpen = 55,
    kDeviceIoError = 57,
    kFileAlreadyExists = 58,
    kDiskFull = 61,
    kInputPastEndOfFile = 62,
    kDeviceUnavailable = 68,
    kPermissionDenied = 70,
    kDiskNotReady = 71,
    kPathFileAccessError = 75,
    kPathNotFound = 76,
    kObjectVariableNotSet = 91,
    kComponentNotInstalled = 339,
    kObjectAlreadyLoaded = 360,
    kObjectRequired = 424,
    kCannotCreateObject = 429,
    kMemberNotFound = 438,
    kWrongArgumentCount = 450,
    kInvalidPicture = 481,
    kPrinterError = 482,
    kPrinterInformation = 484,
};

// The one error type of the system: a number, a description and the name of the object
// that raised it. Descriptions never carry file paths or user data.
class Error : public std::exception {
public:
    Error(int32_t number, QString description, QString source = {});

    int32_t number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const QString& source() const noexcept { return source_; }
    void setSource(const QString& source) { source_ = source; }

    const char* what() const noexcept override { return what_.c_str(); }

    // The run-time's own description of a standard error number ("Overflow" for 6, ...).
    static QString standardDescription(int32_t number);
    // An error with the standard description of its number.
    static Error standard(int32_t number, const QString& source = {});

private:
    int32_t number_;
    QString description_;
    QString source_;
    std::string what_;
};

[[noreturn]] void raise(int32_t number, const QString& source = {});

// The run-time's number for a failed system call on a file: errno decides (61 for a full
// disk or a file size limit, 70 for no permission, 53 for a missing entry, ...).
int32_t fileErrorNumber(int errorCode);

} // namespace vb
