#pragma once

// The per-user registry store that stands in for the class entries of the platform's
// registry: an INI file, QUILLORY_REGISTRY when set, else
// <GenericConfigLocation>/quillory/registry.ini. Layout:
//
//   [<ProgID>]                 CLSID, Name
//   [CLSID/<clsid>]            ProgID, Name, InprocServer32 (library path), TypeLib, Version
//   [Interface/<iid>]          Name, TypeLib
//   [TypeLib/<libid>/<m.n>]    Name, Description, Locale, Path, FileVersion

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace objects {

class RegistryStore {
public:
    RegistryStore();
    ~RegistryStore();

    static QString filePath();

    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value);
    void removeGroup(const QString& group);
    // The top-level groups (ProgIDs and the fixed sections).
    QStringList topGroups() const;
    // Writes pending changes; false when the file could not be written.
    bool sync();

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace objects
