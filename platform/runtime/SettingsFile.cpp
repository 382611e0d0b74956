#include "runtime/SettingsFile.h"

#include "runtime/LockFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringEncoder>

#include <cerrno>

namespace vb {

namespace {

// The errno of the step that just failed; a failure that left none is an I/O error.
int failedStep()
{
    return errno != 0 ? errno : EIO;
}

bool isDigit(char16_t ch)
{
    return ch >= '0' && ch <= '9';
}

bool isHexDigit(char16_t ch)
{
    return isDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

bool isLetter(char16_t ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// A key as QSettings writes it: "/" as "\", letters, digits, "_", "-" and "." as themselves,
// anything else by its code.
QByteArray escapedKey(const QString& key)
{
    QByteArray text;
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == '/')
            text += '\\';
        else if (isLetter(ch) || isDigit(ch) || ch == '_' || ch == '-' || ch == '.')
            text += char(ch);
        else if (ch <= 0xFF)
            text += '%' + QByteArray::number(ch, 16).rightJustified(2, '0').toUpper();
        else
            text += "%U" + QByteArray::number(ch, 16).rightJustified(4, '0').toUpper();
    }
    return text;
}

// A string value as QSettings reads it back: quotes and backslashes escaped, control
// characters by their code (a hex escape runs on over hex digits, so one right after it is
// escaped too), the rest in UTF-8; quoted where a separator or an edge space would change it.
QByteArray escapedValue(const QString& value)
{
    // A leading "@" marks a typed value; a doubled one reads back as the plain "@".
    const QString plain = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    QByteArray text;
    bool quoted = plain.startsWith(QLatin1Char(' ')) || plain.endsWith(QLatin1Char(' '));
    bool afterHexEscape = false;
    for (const QChar c : plain) {
        const char16_t ch = c.unicode();
        quoted = quoted || ch == ';' || ch == ',' || ch == '=';
        if (ch < 0x20 || ch == 0x7F || (afterHexEscape && isHexDigit(ch))) {
            text += "\\x" + QByteArray::number(ch, 16);
            afterHexEscape = true;
            continue;
        }
        afterHexEscape = false;
        if (ch == '"' || ch == '\\')
            text += '\\';
        text += toUtf8(QStringView(&c, 1));
    }
    return quoted ? '"' + text + '"' : text;
}

// The section header of the keys before the first "/" (none: QSettings's general section).
QByteArray sectionHeader(const QString& section)
{
    if (section.isEmpty())
        return "[General]";
    const QByteArray name = escapedKey(section);
    // A section of that name is told from the general one by a "%".
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return "[%General]";
    return '[' + name + ']';
}

} // namespace

SettingsValues readSettingsFile(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    SettingsValues values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key).toString());
    return values;
}

QByteArray settingsText(const SettingsValues& values)
{
    QMap<QString, QByteArray> sections;
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        const qsizetype slash = entry.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : entry.key().left(slash);
        sections[section] += escapedKey(entry.key().mid(slash + 1)) + '=' + escapedValue(entry.value()) + '\n';
    }
    QByteArray text;
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        if (!text.isEmpty())
            text += '\n';
        text += sectionHeader(section.key()) + '\n' + section.value();
    }
    return text;
}

int writeFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, so that every failed write shows here and not in a flush nobody checks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failedStep();
    if (file.write(bytes) != bytes.size()) {
        const int error = failedStep();
        file.cancelWriting();
        return error;
    }
    return file.commit() ? 0 : failedStep();
}

int updateSettingsFile(const QString& path, const std::function<void(SettingsValues&)>& edit,
                       SettingsValues* values)
{
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failedStep();
    LockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        return failedStep();
    const SettingsValues stored = readSettingsFile(path);
    SettingsValues edited = stored;
    edit(edited);
    // Nothing changed is nothing to write: a file that cannot be written stays untouched.
    const int error = edited == stored ? 0 : writeFileWhole(path, settingsText(edited));
    if (values)
        *values = error == 0 ? edited : stored;
    return error;
}

} // namespace vb
