// Opening a button of large pictures as a whole process, beside a plain Qt process that
// decodes the same files once and keeps them. Each run is a fresh child process: its wall
// time and its peak resident memory are measured, and the medians of both are compared.
//
//   picture_open_bench [--pictures N] [--side PIXELS] [--runs N] [--format jpg|bmp]...
//
// By default 20 pictures of 3000 x 3000 pixels, 5 runs of each, JPEG and BMP. The children
// are this program again: --open BUTTON opens a button file into a document window,
// --peer FOLDER reads every picture of the folder with QImageReader.

#include "ButtonFile.h"
#include "HeadlessProgram.h"
#include "clsButton.h"
#include "frmButton.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// A picture that is costly to compress and to decode: smooth shades crossed by fine detail,
// different for every seed.
QImage benchPicture(int side, int seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int detail = ((x * 7 + seed) ^ (y * 13)) & 63;
            line[x] = qRgb((x * 255 / side + detail) & 255, (y * 255 / side + seed * 11) & 255, (x + y + detail) & 255);
        }
    }
    return image;
}

// The pictures in folder/images and a button file naming each in a small stretched box.
QString writeButton(const QString& folder, int pictures, int side, const char* format)
{
    QDir(folder).mkpath(QStringLiteral("images"));
    qly::ButtonFileContent content{QStringLiteral("pictures.btn"), 0x00FFFFFF, {}};
    const auto w16 = [](int value) { return QVariant::fromValue(static_cast<short>(value)); };
    for (int i = 0; i < pictures; ++i) {
        const QString name = QStringLiteral("picture%1.%2").arg(i).arg(QLatin1String(format));
        if (!benchPicture(side, i).save(folder + QStringLiteral("/images/") + name, format, 90))
            qFatal("cannot write %s", qPrintable(name));
        content.records.append({qly::kPicture, {w16(90 + i % 5 * 600), w16(90 + i / 5 * 600), w16(600), w16(600), name,
                                                0.0f, QVariant::fromValue<qint32>(0), false, w16(i + 1)}});
    }
    const QString path = folder + QStringLiteral("/pictures.btn");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(qly::encodeButtonFile(content)) < 0)
        qFatal("cannot write the button file");
    return path;
}

int openButton(int argc, char** argv, const QString& path)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    startHeadlessProgram(home);
    auto* window = new qly::frmButton;
    window->document().OpenButton(path);
    const int opened = int(window->document().ZOrderList().size());
    std::printf("%d\n", opened);
    return opened > 0 ? 0 : 1;
}

// The peer: every picture decoded once and kept until the end.
int readPictures(int argc, char** argv, const QString& folder)
{
    QGuiApplication app(argc, argv);
    std::vector<QImage> kept;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QImageReader reader(folder + QLatin1Char('/') + name);
        kept.push_back(reader.read());
        if (kept.back().isNull())
            return 1;
    }
    std::printf("%zu\n", kept.size());
    return 0;
}

struct Run {
    double seconds = 0;
    double peakMB = 0;
};

Run runChild(const QStringList& args)
{
    std::vector<QByteArray> bytes;
    for (const QString& arg : args)
        bytes.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    // The children's own output would only break up the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0)
        qFatal("cannot start %s", argv[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run{timer.nsecsElapsed() / 1e9, usage.ru_maxrss / 1024.0};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s %s failed", argv[0], argv[1]);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    if (argc == 3 && QByteArray(argv[1]) == "--open")
        return openButton(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--peer")
        return readPictures(argc, argv, QString::fromLocal8Bit(argv[2]));

    QGuiApplication app(argc, argv);
    int pictures = 20, side = 3000, runs = 5;
    QList<const char*> formats;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--pictures")
            pictures = args[i + 1].toInt();
        else if (args[i] == "--side")
            side = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = args[i + 1].toInt();
        else if (args[i] == "--format")
            formats.append(args[i + 1] == "bmp" ? "bmp" : "jpg");
    }
    if (formats.isEmpty())
        formats = {"jpg", "bmp"};
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("%-5s %-10s %9s %9s\n", "", "", "time s", "peak MB");
    for (const char* format : formats) {
        QTemporaryDir folder;
        const QString button = writeButton(folder.path(), pictures, side, format);
        std::vector<double> times[2], peaks[2];
        for (int r = 0; r < runs; ++r) {
            for (int who = 0; who < 2; ++who) {
                const Run run = who == 0 ? runChild({self, "--peer", folder.path() + "/images"})
                                         : runChild({self, "--open", button});
                times[who].push_back(run.seconds);
                peaks[who].push_back(run.peakMB);
            }
        }
        const double peerTime = median(times[0]), ourTime = median(times[1]);
        const double peerPeak = median(peaks[0]), ourPeak = median(peaks[1]);
        std::printf("%-5s %-10s %9.3f %9.1f\n", format, "Qt peer", peerTime, peerPeak);
        std::printf("%-5s %-10s %9.3f %9.1f   time x%.2f  peak x%.2f\n", format, "open", ourTime, ourPeak,
                    ourTime / peerTime, ourPeak / peerPeak);
        std::fflush(stdout);
    }
    return 0;
}
