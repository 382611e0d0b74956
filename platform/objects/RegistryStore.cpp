#include "objects/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace objects {

namespace {
quint64 writeCount = 0;
}

RegistryStore::RegistryStore()
{
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

RegistryStore::~RegistryStore() = default;

const RegistryStore& RegistryStore::shared()
{
    static std::unique_ptr<RegistryStore> store;
    static QString storePath;
    const QString path = filePath();
    if (!store || path != storePath) {
        store = std::make_unique<RegistryStore>();
        storePath = path;
    }
    return *store;
}

QString RegistryStore::filePath()
{
    const QString overridden = qEnvironmentVariable("QUILLORY_REGISTRY");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quillory/registry.ini");
}

QString RegistryStore::value(const QString& key) const
{
    return settings_->value(key).toString();
}

void RegistryStore::setValue(const QString& key, const QString& value)
{
    ++writeCount;
    settings_->setValue(key, value);
}

void RegistryStore::removeGroup(const QString& group)
{
    ++writeCount;
    settings_->remove(group);
}

quint64 RegistryStore::writes()
{
    return writeCount;
}

QStringList RegistryStore::topGroups() const
{
    return settings_->childGroups();
}

bool RegistryStore::sync()
{
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

} // namespace objects
