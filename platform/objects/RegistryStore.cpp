/*
 * Keeps settings in memory as group/name keys and queues every edit until sync() replays the queue
 * on the file's contents. Two process-wide counters tie the stores together: a successful sync()
 * raises the write count, and shared() compares it to decide whether its cached store is stale.
 */
#include "objects/RegistryStore.h"

#include <QSet>
#include <QStandardPaths>

#include <iterator>
#include <memory>

namespace objects {

namespace {
quint64 writeCount = 0;
int lastError = 0;
} // namespace

// Relies on path_ being declared before values_, since members initialise in declaration order.
RegistryStore::RegistryStore() : path_(filePath()), values_(vb::readSettingsFile(path_)) {}

const RegistryStore& RegistryStore::shared()
{
    static std::unique_ptr<RegistryStore> store;
    static QString storePath;
    static quint64 storeWrites = 0;
    const QString path = filePath();
    // Replacing the store destroys the old one, so a reference from an earlier call must not be
    // kept across a successful sync().
    if (!store || path != storePath || writeCount != storeWrites) {
        store = std::make_unique<RegistryStore>();
        storePath = path;
        storeWrites = writeCount;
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
    return values_.value(key);
}

void RegistryStore::change(std::function<void(vb::SettingsValues&)> edit)
{
    // Applied at once so value() sees it, and kept so sync() can repeat it.
    edit(values_);
    pending_.push_back(std::move(edit));
}

void RegistryStore::setValue(const QString& key, const QString& value)
{
    change([key, value](vb::SettingsValues& values) { values.insert(key, value); });
}

void RegistryStore::removeGroup(const QString& group)
{
    change([group](vb::SettingsValues& values) {
        // The slash keeps siblings: removing "CLSID/a" drops "CLSID/a/Name" but not
        // "CLSID/ab/Name".
        const QString prefix = group + QLatin1Char('/');
        for (auto entry = values.begin(); entry != values.end();)
            entry = entry.key() == group || entry.key().startsWith(prefix) ? values.erase(entry) : std::next(entry);
    });
}

quint64 RegistryStore::writes()
{
    return writeCount;
}

int RegistryStore::lastWriteError()
{
    return lastError;
}

QStringList RegistryStore::topGroups() const
{
    QStringList groups;
    QSet<QString> listed;
    for (auto entry = values_.begin(); entry != values_.end(); ++entry) {
        const qsizetype slash = entry.key().indexOf(QLatin1Char('/'));
        // A key without a slash, or starting with one, has no group; "CLSID/x/Name" gives "CLSID".
        if (slash > 0 && !listed.contains(entry.key().left(slash))) {
            listed.insert(entry.key().left(slash));
            groups.append(entry.key().left(slash));
        }
    }
    return groups;
}

bool RegistryStore::sync()
{
    if (pending_.empty())
        return true;
    const int error = vb::updateSettingsFile(
        path_,
        [this](vb::SettingsValues& values) {
            for (const auto& edit : pending_)
                edit(values);
        },
        &values_);
    // Either way the store now holds what the file holds.
    pending_.clear();
    // A later success leaves lastError as it is.
    if (error != 0) {
        lastError = error;
        return false;
    }
    ++writeCount;
    return true;
}

} // namespace objects
