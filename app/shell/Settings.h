#pragma once

#include <QString>

namespace qly {

// The per-user settings store of the program, under its title: a value by section and key.
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
// Raises error 70 when the store cannot be written.
void SaveSetting(const QString& section, const QString& key, const QString& value);

} // namespace qly
