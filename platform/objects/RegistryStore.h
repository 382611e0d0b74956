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

#include <functional>
#include <vector>

#include "runtime/SettingsFile.h"

namespace objects {

class RegistryStore {
public:
    // Reads the file once; the store then answers from what it read.
    RegistryStore();

    static QString filePath();
    // The store of the current file, made once for the process (again when the file's name
    // changes or a store of the process has written it since).
    static const RegistryStore& shared();
    // Counts the writes made through any store of the process, so that what was looked up
    // in it can tell it is still current.
    static quint64 writes();
    // The errno of the last write of a store of the process that failed; 0 while none has.
    static int lastWriteError();

    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value);
    void removeGroup(const QString& group);
    // The top-level groups (ProgIDs and the fixed sections).
    QStringList topGroups() const;
    // Writes the changes made through this store into the file, over what other processes
    // wrote there since; false when the file could not be written, which leaves it whole as
    // it was (the store then drops the changes and holds what the file holds).
    bool sync();

private:
    void change(std::function<void(vb::SettingsValues&)> edit);

    QString path_;
    vb::SettingsValues values_;
    // The changes not yet written, in their order.
    std::vector<std::function<void(vb::SettingsValues&)>> pending_;
};

} // namespace objects
