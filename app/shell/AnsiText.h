#pragma once

#include <QByteArray>
#include <QString>

namespace qly {

// Text files of the program are Windows-1252 on disk, so files written by earlier versions
// on other systems read back the same. A character without a byte in that code page is
// written as "?", as the original writer did.
QByteArray encodeAnsi(const QString& text);
QString decodeAnsi(const QByteArray& bytes);

} // namespace qly
