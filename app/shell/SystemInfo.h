#pragma once

#include <QString>

#include <cstdint>

namespace qly {

// The program's version information.
namespace ProgramVersion {
inline constexpr int Major = 1;
inline constexpr int Minor = 0;
inline constexpr int Revision = 73;
inline const QString Comments = QStringLiteral("Quillory");
inline const QString CompanyName = QStringLiteral("Corvane");
inline const QString ProductName = QStringLiteral("Quillory");
inline const QString LegalCopyright = QStringLiteral("Copyright (C)");
} // namespace ProgramVersion

// "Version 1.0 Build 73".
QString VersionBuildText();

// What the operating system tells of itself. Platform 1 and 2 are the two families of the
// original system; kLinuxPlatform is the kernel, with the distribution's name as its extra
// text.
struct OSVersionInfo {
    int32_t platformId = 0;
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
    QString extraText;
};
inline constexpr int32_t kLinuxPlatform = 3;

// The operating-system line for a version record: name, ", v", major, ".", minor,
// " Build ", build and, when there is one, ", " and the extra text.
QString FormatOSVersion(const OSVersionInfo& info);

// The line for the system the program runs on.
QString GetOSVersion();

// Appends "path:  vversion" and CR LF for the loaded module of that file name (found
// without regard to case); nothing when it is not loaded.
void AddFileVersion(const QString& strFileName, QString& strText);

// The program's version, the operating-system line and one line per listed module that
// is loaded, each ended by CR LF.
QString CollectSystemInfo();

// The path of the loaded module named fileName, or named fileName followed by a version
// ("libc.so" finds libc.so.6); empty when none is loaded.
QString LoadedModulePath(const QString& fileName);

} // namespace qly
