/*
 * Builds the program's paths from the executable's place, the user's data location and fixed
 * names. Shipped files are looked up through dataFolder, while the writable paths hang from
 * userFolder. Nothing here creates a folder.
 */
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace qly {

namespace {

const QString kTipsName = QStringLiteral("qlybrightideas.txt");

// Adds a slash only where one is lacking, so "/" and "Temp" give "/Temp" and not "//Temp".
QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The process and a random part: runs on machines that share the data folder never meet.
const QString& runName()
{
    // Built on the first call and then kept, so workingFolder names the same folder throughout the
    // run. The random part is padded to eight hex digits, as in "run-4711-0000beef".
    static const QString name = QStringLiteral("run-%1-%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return name;
}

} // namespace

QString ProgramPaths::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString ProgramPaths::programFile()
{
    return QCoreApplication::applicationFilePath();
}

QString ProgramPaths::dataFolder()
{
    const QString beside = programFolder();
    // The tips file marks the data folder, and a copy beside the executable wins over the shared
    // one.
    if (QFileInfo::exists(joined(beside, kTipsName)))
        return beside;
    const QString shared = QDir(beside).absoluteFilePath(QStringLiteral("../share/quillory"));
    if (QFileInfo::exists(joined(shared, kTipsName)))
        return QDir::cleanPath(shared);
    return beside;
}

QString ProgramPaths::tipsFile()
{
    return joined(dataFolder(), kTipsName);
}

QString ProgramPaths::iconFile()
{
    return joined(dataFolder(), QStringLiteral("Qly_file.png"));
}

QString ProgramPaths::userFolder()
{
    // A variable that is set but empty counts as unset.
    const QString home = qEnvironmentVariable("QUILLORY_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ProgramPaths::buttonsFolder()
{
    return joined(userFolder(), QStringLiteral("Buttons"));
}

QString ProgramPaths::workingRoot()
{
    return joined(userFolder(), QStringLiteral("Temp"));
}

QString ProgramPaths::workingFolder()
{
    return joined(workingRoot(), runName());
}

} // namespace qly
