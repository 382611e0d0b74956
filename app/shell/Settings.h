#pragma once

#include <QString>

namespace qly {

// The per-user settings store of the program, under its title: a value by section and key.
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
// A store that cannot be written keeps what it held, and the failure is reported
// (ReportSettingsNotSaved).
void SaveSetting(const QString& section, const QString& key, const QString& value);

// Tells the user that a settings file could not be written (errorCode is the errno of the
// failed write): once a run, however many settings fail; the program goes on with the
// settings as the files hold them.
void ReportSettingsNotSaved(int errorCode);
// For tests: the next failure is reported again.
void resetSettingsReport();

} // namespace qly
