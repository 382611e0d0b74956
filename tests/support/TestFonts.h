#pragma once

#include <QString>

namespace qlytest {

// Family names of the font files the set-up script installs; tests that draw text use these.
inline const QString kSansFamily = QStringLiteral("DejaVu Sans");
inline const QString kSerifFamily = QStringLiteral("Liberation Serif");

// Registers the font files with the application; fails the test program when one is missing.
void loadTestFonts();

// A temporary folder of the test's own for the per-user stores (registry, settings, data).
QString testHome();

} // namespace qlytest
