/*
 * Gathers a plain-text report on the program, the operating system and the libraries loaded into
 * the process. CollectSystemInfo builds it line by line: for each listed module, AddFileVersion
 * looks for a loaded path, asks for its version and appends a line. Failures stay local, so a
 * module that throws costs only its own line.
 */
#include "SystemInfo.h"

#include "FileSystemObject.h"

#include "objects/ObjectFactory.h"

#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>
#include <QVersionNumber>

#include <link.h>

namespace qly {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The modules the program depends on, with its own two control libraries; file names
// without their version, compared without regard to case.
const char* const kModules[] = {
    "libc.so",        "libCurvix.so",    "libfontconfig.so",     "libfreetype.so",
    "liblumpack.so",  "libqlyplatform.so", "libQt6Core.so",      "libQt6Gui.so",
    "libQt6PrintSupport.so", "libQt6Widgets.so", "libsane.so",   "libstdc++.so",
};

// The dot after the name is required: "libc.so" matches "libc.so.6" but not "libc.song".
bool namesModule(const QString& path, const QString& fileName)
{
    const QString name = QFileInfo(path).fileName();
    return name.compare(fileName, Qt::CaseInsensitive) == 0
        || name.startsWith(fileName + QLatin1Char('.'), Qt::CaseInsensitive);
}

int collectModule(dl_phdr_info* info, size_t, void* data)
{
    auto* paths = static_cast<QStringList*>(data);
    // Entries with an empty name, as the main program has on Linux, carry no path to compare.
    if (info->dlpi_name && info->dlpi_name[0] != '\0')
        paths->append(QString::fromLocal8Bit(info->dlpi_name));
    // Zero tells dl_iterate_phdr to go on; any other value would end the walk at this module.
    return 0;
}

// The control libraries tell their version themselves; the system's libraries carry it in
// their file names.
QString moduleVersion(const QString& path)
{
    const QString version = FileSystemObject().GetFileVersion(path);
    if (!version.isEmpty())
        return version;
    // Canonical paths are compared so that a library reached through a symbolic link still matches
    // its real file.
    for (const QString& library : objects::loadedLibraries()) {
        if (QFileInfo(library).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
            return objects::libraryFileVersion(library);
    }
    return {};
}

OSVersionInfo linuxVersion()
{
    OSVersionInfo info;
    info.platformId = kLinuxPlatform;
    // Parsing stops at the first part that is not a number: "6.8.0-45-generic" gives 6, 8 and 0.
    // Absent parts read as 0.
    const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
    info.major = kernel.majorVersion();
    info.minor = kernel.minorVersion();
    info.build = kernel.microVersion();
    info.extraText = QSysInfo::prettyProductName();
    return info;
}

} // namespace

QString VersionBuildText()
{
    return QStringLiteral("Version %1.%2 Build %3")
        .arg(ProgramVersion::Major)
        .arg(ProgramVersion::Minor)
        .arg(ProgramVersion::Revision);
}

QString FormatOSVersion(const OSVersionInfo& info)
{
    QString extra;
    // Drops control characters, line breaks included, so the result stays on one line. Text with
    // nothing else in it ends up empty and adds no trailing comma.
    for (const QChar c : info.extraText) {
        if (c.unicode() >= 32)
            extra.append(c);
    }
    extra = extra.trimmed();
    QString name;
    int32_t build = 0;
    switch (info.platformId) {
    case 1:
        name = info.minor != 0 ? QStringLiteral("Windows 98") : QStringLiteral("Windows 95");
        // Only the low 16 bits are kept: 0x040A08AE gives 0x08AE, which is 2222.
        build = info.build & 0xFFFF;
        break;
    case 2:
        name = QStringLiteral("Windows NT/2000");
        // A build outside 0 to 32767 is shown as 0.
        build = info.build >= 0 && info.build <= 32767 ? info.build : 0;
        break;
    case kLinuxPlatform:
        name = QStringLiteral("Linux");
        build = info.build;
        break;
    default:
        break;
    }
    // The arguments are filled in before the name is joined on, and the extra text follows later,
    // so a "%1" in either stays as it is. Platform 3 with 6, 8, 0 and "Debian" gives "Linux, v6.8
    // Build 0, Debian".
    QString line = name + QStringLiteral(", v%1.%2 Build %3").arg(info.major).arg(info.minor).arg(build);
    if (!extra.isEmpty())
        line += QStringLiteral(", ") + extra;
    return line;
}

QString GetOSVersion()
{
    try {
        return FormatOSVersion(linuxVersion());
    } catch (...) {
        return {};
    }
}

QString LoadedModulePath(const QString& fileName)
{
    QStringList paths;
    // The callback only copies the paths; matching waits until the walk is over. With several
    // matches, the first one reported is returned.
    dl_iterate_phdr(collectModule, &paths);
    for (const QString& path : paths) {
        if (namesModule(path, fileName))
            return path;
    }
    return {};
}

void AddFileVersion(const QString& strFileName, QString& strText)
{
    // The line is put together before it is appended, so an exception from the version lookup
    // leaves strText as it was.
    try {
        const QString path = LoadedModulePath(strFileName).trimmed();
        if (path.isEmpty())
            return;
        // The path stays as the system spells it: on this platform its letter case is part
        // of the name.
        strText += path + QStringLiteral(":  v") + moduleVersion(path) + kLineEnd;
    } catch (...) {
        // A module that cannot be described gives no line.
    }
}

QString CollectSystemInfo()
{
    QString text = QStringLiteral("QLY Version:  ") + VersionBuildText() + kLineEnd;
    text += GetOSVersion() + kLineEnd;
    for (const char* module : kModules)
        AddFileVersion(QString::fromLatin1(module), text);
    return text;
}

} // namespace qly
