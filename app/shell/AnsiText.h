#pragma once

#include <QByteArray>
#include <QString>

namespace qly {

// Text files of the program are Windows-1252 on disk, so files written by earlier versions
// on other systems read back the same. A character without a byte in that code page is
// written as "?", as the original writer did.
QByteArray encodeAnsi(const QString& text);
QString decodeAnsi(const QByteArray& bytes);

// The line that starts at position, without its end (CR LF, or a lone LF), and moves
// position past it; the last line may have no end.
QString takeLine(const QString& text, qsizetype& position);

} // namespace qly
