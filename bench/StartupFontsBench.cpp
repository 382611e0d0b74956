// Start-up of the whole program with many installed font families: the time from starting
// the process to its first document window, with N generated TrueType families (plus the
// DejaVu fonts for the interface) in a private fontconfig configuration.
//
//   startup_fonts_bench <program> [families=1000] [runs=5]
//   startup_fonts_bench --generate <folder> [families=1000]
//
// The second form only writes the fonts and their fonts.conf into the folder, for trying
// the program by hand (FONTCONFIG_FILE=<folder>/fonts.conf).
//
// The program runs unattended on the offscreen platform in a fresh home; fontconfig's cache
// is built by a first run that is not counted, as it would be on an installed system.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// ---- a minimal TrueType font: one square glyph for "A", its family name of our choice ----

void put16(QByteArray& out, int value)
{
    const quint16 v = qToBigEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char*>(&v), 2);
}

void put32(QByteArray& out, quint32 value)
{
    const quint32 v = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&v), 4);
}

quint32 checksum(QByteArray table)
{
    while (table.size() % 4)
        table.append('\0');
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4)
        sum += qFromBigEndian<quint32>(table.constData() + i);
    return sum;
}

QByteArray headTable()
{
    QByteArray t;
    put32(t, 0x00010000);
    put32(t, 0x00010000);
    put32(t, 0);
    put32(t, 0x5F0F3CF5);
    put16(t, 0x000B);
    put16(t, 1000);
    t.append(QByteArray(16, '\0')); // created, modified
    for (int v : {0, 0, 500, 700, 0, 8, 2, 0, 0})
        put16(t, v);
    return t;
}

QByteArray hheaTable()
{
    QByteArray t;
    put32(t, 0x00010000);
    for (int v : {800, -200, 0, 600, 0, 0, 500, 1, 0, 0, 0, 0, 0, 0, 0, 2})
        put16(t, v);
    return t;
}

QByteArray maxpTable()
{
    QByteArray t;
    put32(t, 0x00010000);
    for (int v : {2, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0})
        put16(t, v);
    return t;
}

QByteArray glyfTable()
{
    QByteArray t;
    for (int v : {1, 0, 0, 500, 700, 3, 0})
        put16(t, v);
    t.append(QByteArray(4, '\x01'));
    for (int v : {0, 0, 500, 0, 0, 700, 0, -700})
        put16(t, v);
    t.append('\0');
    t.append('\0');
    return t;
}

QByteArray cmapTable()
{
    QByteArray t;
    for (int v : {0, 1, 3, 1})
        put16(t, v);
    put32(t, 12);
    for (int v : {4, 32, 0, 4, 4, 1, 0, 0x41, 0xFFFF, 0, 0x41, 0xFFFF, (1 - 0x41) & 0xFFFF, 1, 0, 0})
        put16(t, v);
    return t;
}

QByteArray nameTable(const QString& family)
{
    const QString names[] = {family, QStringLiteral("Regular"), family, QString(family).remove(QLatin1Char(' '))};
    const int ids[] = {1, 2, 4, 6};
    QByteArray strings;
    QByteArray t;
    put16(t, 0);
    put16(t, 4);
    put16(t, 6 + 12 * 4);
    for (int i = 0; i < 4; ++i) {
        QByteArray utf16;
        for (const QChar c : names[i])
            put16(utf16, c.unicode());
        for (int v : {3, 1, 0x409, ids[i], int(utf16.size()), int(strings.size())})
            put16(t, v);
        strings += utf16;
    }
    return t + strings;
}

QByteArray postTable()
{
    QByteArray t;
    put32(t, 0x00030000);
    put32(t, 0);
    put16(t, -100);
    put16(t, 50);
    for (int i = 0; i < 5; ++i)
        put32(t, 0);
    return t;
}

QByteArray trueTypeFont(const QString& family)
{
    QByteArray hmtx;
    for (int v : {600, 0, 600, 0})
        put16(hmtx, v);
    const QByteArray glyf = glyfTable();
    QByteArray loca;
    for (int v : {0, 0, int(glyf.size() / 2)})
        put16(loca, v);
    const std::vector<std::pair<const char*, QByteArray>> tables = {
        {"cmap", cmapTable()}, {"glyf", glyf},         {"head", headTable()},
        {"hhea", hheaTable()}, {"hmtx", hmtx},         {"loca", loca},
        {"maxp", maxpTable()}, {"name", nameTable(family)}, {"post", postTable()}};
    QByteArray font;
    put32(font, 0x00010000);
    for (int v : {int(tables.size()), 128, 3, int(tables.size()) * 16 - 128})
        put16(font, v);
    quint32 offset = 12 + 16 * quint32(tables.size());
    QByteArray body;
    for (const auto& [tag, data] : tables) {
        font.append(tag, 4);
        put32(font, checksum(data));
        put32(font, offset + quint32(body.size()));
        put32(font, quint32(data.size()));
        body += data;
        while (body.size() % 4)
            body.append('\0');
    }
    return font + body;
}

// ---- the runs ----

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Milliseconds from the start of the process to its report of the first window; -1 on failure.
double startOnce(const QString& program, const QString& fontsConf, const QString& home)
{
    QDir(home).removeRecursively();
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Tips off, as after a user's first start; so earlier builds, whose unattended runs
    // waited for the tip window, can be measured the same way.
    QDir().mkpath(home + "/config");
    writeFile(home + "/config/Quillory.conf", "[ideas]\nshow=no\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QUILLORY_UNATTENDED", "1");
    environment.insert("FONTCONFIG_FILE", fontsConf);
    environment.insert("HOME", home);
    environment.insert("QUILLORY_HOME", home + "/quillory");
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_RUNTIME_DIR", home + "/run");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray output;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() || !process.atEnd()) {
        process.waitForReadyRead(20);
        output += process.readAllStandardError();
        if (output.contains("quillory: shown")) {
            const double ms = clock.nsecsElapsed() / 1e6;
            process.waitForFinished(30000);
            return ms;
        }
        if (process.state() == QProcess::NotRunning && process.atEnd())
            break;
        if (clock.elapsed() > 60000)
            break;
    }
    process.kill();
    process.waitForFinished();
    std::fprintf(stderr, "no first window:\n%s\n", output.constData());
    return -1;
}

// Writes the families and a fonts.conf that lists only them and the interface's fonts;
// returns the configuration's path, empty on failure.
QString generateFonts(const QString& folder, int families)
{
    QDir().mkpath(folder + "/fonts");
    for (int i = 0; i < families; ++i) {
        const QString family = QStringLiteral("Generated Family %1").arg(i, 4, 10, QLatin1Char('0'));
        if (!writeFile(folder + QStringLiteral("/fonts/gen%1.ttf").arg(i), trueTypeFont(family)))
            return {};
    }
    const QString conf = folder + "/fonts.conf";
    const QByteArray text = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                           "<fontconfig><dir>%1/fonts</dir><dir>/usr/share/fonts/truetype/dejavu</dir>"
                                           "<cachedir>%1/cache</cachedir></fontconfig>\n")
                                .arg(folder)
                                .toUtf8();
    return writeFile(conf, text) ? conf : QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s <program> [families] [runs]\n", argv[0]);
        return 2;
    }
    const bool generateOnly = args.at(1) == QLatin1String("--generate");
    if (generateOnly && args.size() < 3)
        return 2;
    const QString program = generateOnly ? QString() : args.at(1);
    const int first = generateOnly ? 3 : 2;
    const int families = args.size() > first ? args.at(first).toInt() : 1000;
    const int runs = args.size() > first + 1 ? args.at(first + 1).toInt() : 5;

    QTemporaryDir temporary;
    const QString folder = generateOnly ? QDir(args.at(2)).absolutePath() : temporary.path();
    const QString conf = generateFonts(folder, families);
    if (conf.isEmpty())
        return 1;
    if (generateOnly)
        return 0;

    const QString home = folder + "/home";
    if (startOnce(program, conf, home) < 0) // builds fontconfig's cache
        return 1;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = startOnce(program, conf, home);
        if (ms < 0)
            return 1;
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("start to first window, %d generated families, %d runs: median %.0f ms (min %.0f, max %.0f)\n",
                families, runs, times[times.size() / 2], times.front(), times.back());
    return 0;
}
