// Prints sheets of button files to a PDF file through the program's own printing road (the
// job and sheet drawing the print dialog's Print runs), the slots filled with the buttons in
// turn (one file fills every slot; three fill slots 1 and 4 with the first, and so on). Meant
// to be timed as a whole process:
//
//   sheet_print_bench BUTTON.btn [BUTTON.btn ...] OUT.pdf [--size 1.25|2.25|3] [--sheets N]
//                     [--quality -1..-4]
//
// 600 dpi unless a quality is given. Prints the seconds the opening (into shown windows)
// took when it ends, then those of the opening and the printing, on the clock and of the
// processor (what a shared machine's other load does not add to). A button file that does
// not open ends it with exit status 1 and the error's text on the error output. The element
// libraries are registered in a registry of the run's own, never the user's.

#include "ErrorReport.h"
#include "HeadlessProgram.h"
#include "MessageBox.h"
#include "PrintJob.h"
#include "clsButton.h"
#include "frmButton.h"

#include "printing/PegPrinter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Options {
    QStringList buttons;
    QString pdf;
    qly::ButtonSize size = qly::kSize225;
    int sheets = 1;
    int quality = printing::kDefaultDpi;
};

std::optional<qly::ButtonSize> sizeOf(const QString& text)
{
    if (text == "1.25")
        return qly::kSize125;
    if (text == "2.25")
        return qly::kSize225;
    if (text == "3" || text == "3.00")
        return qly::kSize300;
    return std::nullopt;
}

std::optional<Options> parse(const QStringList& args)
{
    Options options;
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (arg == "--size" && hasValue) {
            const auto size = sizeOf(args[++i]);
            ok = size.has_value();
            options.size = size.value_or(qly::kSize225);
        } else if (arg == "--sheets" && hasValue) {
            options.sheets = args[++i].toInt(&ok);
            ok = ok && options.sheets > 0;
        } else if (arg == "--quality" && hasValue) {
            options.quality = args[++i].toInt(&ok);
            ok = ok && options.quality <= -1 && options.quality >= -4;
        } else if (arg.startsWith("--")) {
            ok = false;
        } else {
            positional << arg;
        }
        if (!ok)
            return std::nullopt;
    }
    if (positional.size() < 2)
        return std::nullopt;
    options.pdf = QFileInfo(positional.takeLast()).absoluteFilePath();
    for (const QString& button : positional)
        options.buttons << QFileInfo(button).absoluteFilePath();
    return options;
}

// Reports go to the error output and are counted; message boxes are answered "Cancel".
class ErrorOutput : public qly::ErrorPresenter {
public:
    explicit ErrorOutput(int& count) : count_(count) {}
    void present(const qly::ErrorReportData& report) override
    {
        ++count_;
        std::fprintf(stderr, "error %d: %s\n", report.number, qPrintable(report.description));
    }

private:
    int& count_;
};

// Seconds of the processor this process has used.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class CountingPrompter : public qly::LoggingPrompter {
public:
    explicit CountingPrompter(int& count) : count_(count) {}
    int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent) override
    {
        ++count_;
        return LoggingPrompter::MsgBox(prompt, style, title, parent);
    }

private:
    int& count_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's writable folders (its working copies of pictures) go to a folder of this run.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QUILLORY_HOME"))
        qputenv("QUILLORY_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const std::optional<Options> options = parse(app.arguments());
    if (!options) {
        std::fprintf(stderr, "usage: sheet_print_bench BUTTON.btn [BUTTON.btn ...] OUT.pdf [--size 1.25|2.25|3] "
                             "[--sheets N] [--quality -1..-4]\n");
        return 2;
    }
    int failures = 0;
    qly::setErrorPresenter(std::make_unique<ErrorOutput>(failures));
    qly::setPrompter(std::make_unique<CountingPrompter>(failures));
    qly::setMainWindowShown(true);
    registerLibrariesInOwnRegistry(home);

    QElapsedTimer clock;
    clock.start();
    const double openStart = processorSeconds();
    std::vector<std::unique_ptr<qly::frmButton>> windows;
    for (const QString& button : options->buttons) {
        if (!QFileInfo(button).isFile()) {
            std::fprintf(stderr, "error 53: File not found\n");
            return 1;
        }
        // As the program opens a file: into a new window that is already shown.
        windows.push_back(std::make_unique<qly::frmButton>());
        windows.back()->show();
        windows.back()->document().OpenButton(button);
        QApplication::processEvents();
        if (failures > 0)
            return 1;
    }
    const double openSeconds = clock.restart() / 1000.0;
    const double printStart = processorSeconds();
    // Said at once, so a run stopped during the print still tells how long the open took.
    std::printf("opened %.2f s (processor %.2f s)\n", openSeconds, printStart - openStart);
    std::fflush(stdout);

    qly::SheetSlots sheet;
    for (int slot = 0; slot < qly::slotsOfSize(options->size); ++slot)
        sheet[slot] = windows[size_t(slot) % windows.size()].get();
    printing::PegPrinter pegPrinter(QStringList{}, nullptr);
    qly::PrintSettings settings;
    settings.quality = options->quality;
    settings.size = options->size;
    settings.sheets = options->sheets;
    settings.pdfFile = options->pdf;
    qly::PrintJob job(pegPrinter);
    const bool printed = job.Run(settings, sheet);
    std::printf("open %.2f s (processor %.2f s), print %.2f s (processor %.2f s)\n", openSeconds,
                printStart - openStart, clock.elapsed() / 1000.0, processorSeconds() - printStart);
    return printed && failures == 0 ? 0 : 1;
}
