/*
 * Builds the run-time's errors and translates failed system calls into its numbers. A raise looks
 * up the fixed text for the number, wraps both in an Error and throws it, so control does not
 * return to the caller. The errno translation just returns a number; raising it is left to the
 * caller.
 */
#include "RuntimeError.h"

#include <cerrno>

namespace vb {

// The message is composed from the members, since the description parameter is already moved from
// by then; this relies on what_ being declared after them. Number 6 with its standard text gives
// "6: Overflow". A later setSource leaves the message as it is, because the source is not part of
// it.
Error::Error(int32_t number, QString description, QString source)
    : number_(number), description_(std::move(description)), source_(std::move(source)),
      what_(QString("%1: %2").arg(number_).arg(description_).toStdString())
{
}

QString Error::standardDescription(int32_t number)
{
    switch (number) {
    case kInvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case kOverflow: return QStringLiteral("Overflow");
    case kOutOfMemory: return QStringLiteral("Out of memory");
    case kSubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case kDivisionByZero: return QStringLiteral("Division by zero");
    case kTypeMismatch: return QStringLiteral("Type mismatch");
    case kFileNotFound: return QStringLiteral("File not found");
    case kBadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case kFileAlreadyOpen: return QStringLiteral("File already open");
    case kDeviceIoError: return QStringLiteral("Device I/O error");
    case kFileAlreadyExists: return QStringLiteral("File already exists");
    case kDiskFull: return QStringLiteral("Disk full");
    case kInputPastEndOfFile: return QStringLiteral("Input past end of file");
    case kDeviceUnavailable: return QStringLiteral("Device unavailable");
    case kPermissionDenied: return QStringLiteral("Permission denied");
    case kDiskNotReady: return QStringLiteral("Disk not ready");
    case kPathFileAccessError: return QStringLiteral("Path/File access error");
    case kPathNotFound: return QStringLiteral("Path not found");
    case kObjectVariableNotSet: return QStringLiteral("Object variable or With block variable not set");
    case kComponentNotInstalled: return QStringLiteral("Component not correctly registered");
    case kObjectAlreadyLoaded: return QStringLiteral("Object already loaded");
    case kObjectRequired: return QStringLiteral("Object required");
    case kCannotCreateObject: return QStringLiteral("ActiveX component can't create object");
    case kMemberNotFound: return QStringLiteral("Object doesn't support this property or method");
    case kWrongArgumentCount: return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case kInvalidPicture: return QStringLiteral("Invalid picture");
    case kPrinterError: return QStringLiteral("Printer error");
    case kPrinterInformation: return QStringLiteral("Problem getting printer information from the system");
    // An unlisted number keeps its value in the Error and gets this general text, so
    // standard(1000) still carries 1000.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

Error Error::standard(int32_t number, const QString& source)
{
    return Error(number, standardDescription(number), source);
}

void raise(int32_t number, const QString& source)
{
    throw Error::standard(number, source);
}

// Takes the code as an argument, so a caller can save errno before clean-up calls change it.
int32_t fileErrorNumber(int errorCode)
{
    switch (errorCode) {
    // A missing directory within the path is also reported as ENOENT and gives 53; 76 is for a
    // path component that exists but is not a directory.
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EEXIST: return kFileAlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EIO: return kDeviceIoError;
    case ENXIO:
    case ENODEV: return kDeviceUnavailable;
    case ENOMEDIUM: return kDiskNotReady;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return kBadFileNameOrNumber;
    // Codes without a case, 0 included, end as 75.
    default: return kPathFileAccessError;
    }
}

} // namespace vb
