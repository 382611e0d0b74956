/*
 * Writes up to four files under the user's data and config folders: a MIME definition, a desktop
 * entry, an icon and the list of default applications. CreateAssociation builds each content in
 * memory, and writeIfChanged compares it with the disk, so a repeated start with nothing new
 * writes nothing. The database tools run only after the file they index was written. The files
 * refer to each other through kButtonMimeType, kIconName and kDesktopName, so these must stay the
 * same in all of them.
 */
#include "modRegistry.h"

#include "ProgramPaths.h"

#include "runtime/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace qly {

namespace {

const QString kIconName = QStringLiteral("application-x-quillory-button");
const QString kDesktopName = QStringLiteral("quillory.desktop");
const QString kDefaultsGroup = QStringLiteral("[Default Applications]");

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file when its bytes differ; true when it was written.
bool writeIfChanged(const QString& path, const QByteArray& content)
{
    // A missing file also reads as empty, so existence is tested separately from the bytes.
    if (QFileInfo::exists(path) && readAll(path) == content)
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return vb::writeFileWhole(path, content) == 0;
}

QByteArray mimeDefinition()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Quillory Button File</comment>\n"
                          "    <icon name=\"%2\"/>\n"
                          "    <glob pattern=\"*.btn\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(kButtonMimeType, kIconName)
        .toUtf8();
}

QByteArray desktopEntry(const QString& programFile)
{
    // One arg() call fills all three markers in a single pass, so a "%2" inside the program path
    // is not taken for a marker.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quillory\n"
                          "Comment=Design round buttons\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "MimeType=%3;\n")
        .arg(desktopExecLine(programFile), kIconName, kButtonMimeType)
        .toUtf8();
}

// mimeapps.list with the program as default for button files, unless a default is set.
QByteArray withDefaultApplication(const QByteArray& current)
{
    QStringList lines = QString::fromUtf8(current).split(QLatin1Char('\n'));
    // Text ending in a newline splits into a last empty piece, and empty text into just that
    // piece. Dropping it keeps the new entry directly below the others; the final join puts the
    // newline back.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    const QString entry = kButtonMimeType + QLatin1Char('=') + kDesktopName;
    qsizetype group = lines.indexOf(kDefaultsGroup);
    if (group < 0) {
        lines << kDefaultsGroup << entry;
    } else {
        qsizetype end = group + 1;
        while (end < lines.size() && !lines.at(end).startsWith(QLatin1Char('['))) {
            if (lines.at(end).section(QLatin1Char('='), 0, 0).trimmed() == kButtonMimeType)
                return current;
            ++end;
        }
        lines.insert(end, entry);
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

void refresh(const QString& program, const QString& folder)
{
    const QString tool = QStandardPaths::findExecutable(program);
    // Without the tool the written files simply stay as they are.
    if (tool.isEmpty())
        return;
    QProcess process;
    process.start(tool, {folder});
    // Blocks the caller for at most ten seconds; the tool's result is not looked at.
    process.waitForFinished(10000);
}

} // namespace

// Works in three layers whose order matters: backslashes for the quoted argument, doubled percent
// signs, then the key file's escapes over the whole line. For example, /opt/a$b becomes
// "/opt/a\$b" %f and finally "/opt/a\\$b" %f, while one backslash in the path ends up as four.
QString desktopExecLine(const QString& programFile)
{
    QString quoted;
    for (const QChar c : programFile) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // Done before "%f" is appended, or the placeholder would be doubled too and lose its meaning.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    const QString line = QLatin1Char('"') + quoted + QStringLiteral("\" %f");
    // The key file's own escapes come on top of the quoting rules.
    QString escaped;
    for (const QChar c : line) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

int CreateAssociation()
{
    return CreateAssociation(ProgramPaths::programFile(), ProgramPaths::iconFile());
}

int CreateAssociation(const QString& programFile, const QString& iconFile)
{
    try {
        const QString data = dataHome();
        const QString config = configHome();
        if (data.isEmpty() || config.isEmpty())
            return 0;
        int written = 0;
        if (writeIfChanged(data + "/mime/packages/quillory.xml", mimeDefinition())) {
            ++written;
            refresh(QStringLiteral("update-mime-database"), data + "/mime");
        }
        if (writeIfChanged(data + "/applications/" + kDesktopName, desktopEntry(programFile))) {
            ++written;
            refresh(QStringLiteral("update-desktop-database"), data + "/applications");
        }
        // A missing icon file is passed over, so an icon installed earlier is not replaced by an
        // empty one.
        if (QFileInfo::exists(iconFile)
            && writeIfChanged(data + "/icons/hicolor/48x48/mimetypes/" + kIconName + ".png", readAll(iconFile)))
            ++written;
        const QString defaults = config + "/mimeapps.list";
        // The new content is derived from the file's present content, so other programs' entries
        // are carried over.
        if (writeIfChanged(defaults, withDefaultApplication(readAll(defaults))))
            ++written;
        return written;
    } catch (...) {
        return 0;
    }
}

} // namespace qly
