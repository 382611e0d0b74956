#include "AnsiText.h"

#include <QList>

#include <array>

namespace qly {

namespace {

// Unicode code points of the bytes 0x80 to 0x9F. The five bytes the code page leaves
// undefined map to the C1 control of the same value, so they survive a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char byteFor(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray encodeAnsi(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (char32_t codePoint : text.toUcs4())
        bytes.append(byteFor(codePoint));
    return bytes;
}

QString decodeAnsi(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        const char32_t codePoint = (value >= 0x80 && value < 0xA0) ? kHighControls[value - 0x80] : value;
        text.append(QChar(static_cast<char16_t>(codePoint)));
    }
    return text;
}

QString takeLine(const QString& text, qsizetype& position)
{
    qsizetype end = text.indexOf(QLatin1Char('\n'), position);
    const qsizetype next = end < 0 ? text.size() : end + 1;
    if (end < 0)
        end = text.size();
    else if (end > position && text.at(end - 1) == QLatin1Char('\r'))
        --end;
    QString line = text.mid(position, end - position);
    position = next;
    return line;
}

} // namespace qly
