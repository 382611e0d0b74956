/*
 * Reads and writes single values in the per-user settings file. Reading goes through QSettings;
 * writing takes only the file's path from it and leaves the change to vb::updateSettingsFile,
 * whose non-zero result leads to a message.
 */
#include "Settings.h"

#include "MessageBox.h"
#include "runtime/RuntimeError.h"
#include "runtime/SettingsFile.h"

#include <QSettings>

#include <utility>

namespace qly {

namespace {
bool settingsFailureReported = false;
}

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle);
    return settings.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    const QString path = QSettings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle).fileName();
    // The key has the same "section/key" form that GetSetting looks up; the two must stay alike.
    const int error = vb::updateSettingsFile(
        path, [&](vb::SettingsValues& values) { values.insert(section + QLatin1Char('/') + key, value); });
    if (error != 0)
        ReportSettingsNotSaved(error);
}

void ReportSettingsNotSaved(int errorCode)
{
    // The flag is set before the modal box opens, so a failure that occurs while it is showing
    // opens no second one.
    if (std::exchange(settingsFailureReported, true))
        return;
    const QString reason = vb::Error::standard(vb::fileErrorNumber(errorCode)).description();
    MsgBox(kAppTitle + QStringLiteral(" could not save its settings: ") + reason + QLatin1Char('.'),
           vbOKOnly | vbExclamation, kAppTitle);
}

void resetSettingsReport()
{
    settingsFailureReported = false;
}

} // namespace qly
