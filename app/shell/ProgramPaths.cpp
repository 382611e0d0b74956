#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qly {

namespace {

const QString kTipsName = QStringLiteral("qlybrightideas.txt");

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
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
    const QString home = qEnvironmentVariable("QUILLORY_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ProgramPaths::buttonsFolder()
{
    return joined(userFolder(), QStringLiteral("Buttons"));
}

QString ProgramPaths::workingFolder()
{
    return joined(userFolder(), QStringLiteral("Temp"));
}

} // namespace qly
