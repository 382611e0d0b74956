#pragma once

// The settings files the system writes (the registry store, the per-user settings): INI text
// as QSettings reads it, by "section/key". QSettings is left to read them only: its own write
// can leave a file cut short (a failed buffered write is not reported), so every write here
// goes whole into a file beside the old one, which takes the old one's name only once every
// byte is in; a failed write leaves the old file as it was.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

namespace vb {

using SettingsValues = QMap<QString, QString>;

// The values of the file; none when it is missing or cannot be read.
SettingsValues readSettingsFile(const QString& path);

// The INI text of the values, which QSettings reads back as the same values.
QByteArray settingsText(const SettingsValues& values);

// Writes bytes to path whole or not at all; 0 once written, else the errno of the step that
// failed.
int writeFileWhole(const QString& path, const QByteArray& bytes);

// Reads the file, applies edit to its values and writes them back whole, under the lock
// file QSettings also takes for the file (LockFile.h), so writers of other processes neither
// lose nor cut each other's values; a lock left by a process that ended holds nothing up.
// Returns 0 or the errno of the failed write (the file is left as it was); values, when
// given, receives what the file holds afterwards.
int updateSettingsFile(const QString& path, const std::function<void(SettingsValues&)>& edit,
                       SettingsValues* values = nullptr);

} // namespace vb
