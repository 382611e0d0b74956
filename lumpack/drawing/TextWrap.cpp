#include "TextWrap.h"

#include "runtime/VbNumber.h"

namespace lumpack {

namespace {

// One character as the user sees it in the string: a surrogate pair stays whole.
qsizetype characterLength(const QString& text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
}

} // namespace

QString WrapText(const QString& text, int32_t width, const std::function<int(const QString&)>& measure)
{
    vb::N16(double(text.size()));
    QString result;
    QString line;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype len = characterLength(text, at);
        const QString ch = text.mid(at, len);
        at += len;
        if (measure(line + ch) < width) {
            line += ch;
        } else {
            result += line + QStringLiteral("\r\n");
            line = ch;
        }
    }
    return result + line;
}

} // namespace lumpack
