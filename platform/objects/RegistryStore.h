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
#include <QtGlobal>

#include <memory>

class QSettings;

namespace objects {

class RegistryStore {
public:
    RegistryStore();
    ~RegistryStore();

    static QString filePath();
    // The store of the current file, made once for the process (again only when the file's
    // name changes): what any store of the process writes shows in it at once.
    static const RegistryStore& shared();
    // Counts the writes made through any store of the process, so that what was looked up
    // in it can tell it is still current.
    static quint64 writes();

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
