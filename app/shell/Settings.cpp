#include "Settings.h"

#include "MessageBox.h"
#include "runtime/RuntimeError.h"

#include <QSettings>

namespace qly {

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle);
    return settings.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle);
    settings.setValue(section + QLatin1Char('/') + key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        vb::raise(vb::kPermissionDenied);
}

} // namespace qly
