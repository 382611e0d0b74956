#include <QDir>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "ProgramPaths.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A private home for one run of the program, tips switched off.
class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(home.path()).mkpath("config");
        QDir(home.path()).mkpath("run");
        QFile::setPermissions(runtimeFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile settings(home.path() + "/config/Quillory.conf");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[ideas]\nshow=no\n");
    }

    QString runtimeFolder() const { return home.path() + "/run"; }
    QString userFolder() const { return home.path() + "/quillory"; }

    // Runs the program to its end; returns its error output. The platform is the offscreen
    // one unless QUILLORY_TEST_PLATFORM names another (the X server run sets "xcb").
    QString run(int* exitCode, const QStringList& arguments = {}, const QString& grab = {}, int waitMs = 60000)
    {
        QProcess program;
        if (fileSizeLimit > 0) {
            // As under "prlimit --fsize": the limit, and the signal a write beyond it sends
            // with its default action, whatever this test process does with it.
            program.setChildProcessModifier([limit = fileSizeLimit] {
                std::signal(SIGXFSZ, SIG_DFL);
                const rlimit lowered{limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &lowered);
            });
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", qEnvironmentVariable("QUILLORY_TEST_PLATFORM", "offscreen"));
        if (!grab.isEmpty())
            environment.insert("QUILLORY_GRAB", grab);
        environment.insert("QUILLORY_UNATTENDED", "1");
        environment.insert("HOME", home.path());
        environment.insert("QUILLORY_HOME", userFolder());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        environment.insert("XDG_DATA_HOME", home.path() + "/data");
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder());
        // The registry store of this home, where the program keeps it by itself.
        environment.remove("QUILLORY_REGISTRY");
        // Qt's image writer loses a buffer when a write fails; the leak check of a sanitizer
        // build is not what a run under a size limit is about.
        if (fileSizeLimit > 0)
            environment.insert("LSAN_OPTIONS", "detect_leaks=0");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLORY_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(waitMs)) << "still running after " << waitMs << " ms";
        *exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        return QString::fromLocal8Bit(program.readAllStandardError());
    }

    QTemporaryDir home;
    rlim_t fileSizeLimit = 0; // none
};

TEST_F(ProgramRun, StartsShowsItsFirstWindowAndRemovesItsWorkingFolderAtExit)
{
    int exitCode = -1;
    const QString output = run(&exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.contains("quillory: shown \"Untitled Button\"")) << output.toStdString();
    EXPECT_TRUE(QDir(userFolder() + "/Buttons").exists());
    EXPECT_FALSE(QDir(userFolder() + "/Temp").exists());
}

TEST_F(ProgramRun, ASecondCopySaysItIsAlreadyRunningAndEnds)
{
    QLockFile running(runtimeFolder() + "/quillory.lock");
    ASSERT_TRUE(running.tryLock(0));
    int exitCode = -1;
    const QString output = run(&exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(output.contains("Quillory: Quillory is already running.")) << output.toStdString();
    EXPECT_FALSE(output.contains("shown")) << output.toStdString();
    EXPECT_FALSE(QDir(userFolder()).exists());

    running.unlock();
    const QString second = run(&exitCode);
    EXPECT_TRUE(second.contains("quillory: shown")) << second.toStdString();
}

struct StaleLockCase {
    const char* name;
    const char* lock;        // in the home
    bool namesEndedProcess;  // else empty
};

void PrintTo(const StaleLockCase& row, std::ostream* os)
{
    *os << row.name;
}

class StaleLock : public ProgramRun, public ::testing::WithParamInterface<StaleLockCase> {};

// A start waits for no lock without a live holder: a start takes a second or two, and a
// lock that held it until the lock was old enough would hold it half a minute.
constexpr int kStartWithoutWaitingMs = 15000;

// A start killed at the wrong moment leaves its lock file empty, or naming a process that has
// ended. The next start neither says the program is already running nor waits: it shows its
// window, and leaves no lock behind when it ends.
TEST_P(StaleLock, HoldsUpNoStart)
{
    const StaleLockCase& c = GetParam();
    const QString lock = home.path() + "/" + c.lock;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).absolutePath()));
    QByteArray holder;
    if (c.namesEndedProcess) {
        const pid_t ended = ::fork();
        ASSERT_GE(ended, 0);
        if (ended == 0)
            ::_exit(0);
        int status = 0;
        ASSERT_EQ(::waitpid(ended, &status, 0), ended);
        holder = QByteArray::number(ended) + "\nquillory\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    }
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(holder);
    file.close();

    int exitCode = -1;
    const QString output = run(&exitCode, {}, {}, kStartWithoutWaitingMs);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_FALSE(output.contains("already running")) << output.toStdString();
    EXPECT_TRUE(output.contains("quillory: shown \"Untitled Button\"")) << output.toStdString();
    EXPECT_FALSE(QFile::exists(lock));
}

INSTANTIATE_TEST_SUITE_P(KilledStart, StaleLock, ::testing::Values(
    StaleLockCase{"EmptyRunningCopyLock", "run/quillory.lock", false},
    StaleLockCase{"RunningCopyLockOfAnEndedProcess", "run/quillory.lock", true},
    StaleLockCase{"EmptySettingsLock", "config/quillory/registry.ini.lock", false},
    StaleLockCase{"SettingsLockOfAnEndedProcess", "config/quillory/registry.ini.lock", true}),
    [](const ::testing::TestParamInfo<StaleLockCase>& info) { return std::string(info.param.name); });

void writeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("working copy");
}

// Another copy of the program keeps its working copies while it runs, whatever its runtime
// folder; the working folder of a copy that was killed goes at the next start.
TEST_F(ProgramRun, ARunRemovesOnlyItsOwnWorkingFolderAndThoseOfEndedRuns)
{
    qputenv("QUILLORY_HOME", userFolder().toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(userFolder()));
    // A killed run: a process that made its working folder and ended without a word.
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        qly::WorkingFolder folder;
        folder.prepare();
        writeFile(folder.path() + "/tulip.bmp");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    const QStringList left = QDir(userFolder() + "/Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_EQ(left.size(), 2) << left.join(",").toStdString();

    // A running one: this test, with another runtime folder than the run below.
    qly::WorkingFolder running;
    running.prepare();
    writeFile(running.path() + "/rose.bmp");

    int exitCode = -1;
    const QString output = run(&exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(QFile::exists(running.path() + "/rose.bmp"));
    const QStringList kept = QDir(userFolder() + "/Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString own = QFileInfo(running.path()).fileName();
    EXPECT_EQ(kept, (QStringList{own, own + ".lock"}));

    running.remove();
    EXPECT_FALSE(QDir(userFolder() + "/Temp").exists());
    qunsetenv("QUILLORY_HOME");
}

// The grab is far larger than the limit; the settings and the lock fit in it. The write of
// the grab fails, and the run goes on to its end.
TEST_F(ProgramRun, AWriteBeyondTheFileSizeLimitFailsWithoutEndingTheProgram)
{
    fileSizeLimit = 4096;
    int exitCode = -1;
    const QString output = run(&exitCode, {}, home.path() + "/grab.png");
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.contains("quillory: shown \"Untitled Button\"")) << output.toStdString();
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A button of no picture, a shape (of one element library), no text and an art text (of the
// other).
QByteArray buttonOfBothLibraries()
{
    const QList<QByteArray> lines{
        "1.0.2", "kinds.btn", "16777215",
        "0",
        "1", "300", "450", "2775", "2700", "3", "1", "255", "3", "16777215", "16711680", "4", "3",
        "0",
        "1", "600", "2400", "3000", "1200", "16", "Art", "32768", "12", "Liberation Serif", "True", "False",
        "True", "False", "True", "2", "1"};
    return lines.join("\r\n") + "\r\n";
}

// Under a file size limit the registry store cannot take the libraries' new registration: it
// keeps the one it held whole, the failure is told once, and the named button opens with
// every element.
TEST_F(ProgramRun, ARegistryThatCannotBeWrittenKeepsItsRegistrationsAndTheButtonOpensWhole)
{
    int exitCode = -1;
    run(&exitCode);
    const QString registry = home.path() + "/config/quillory/registry.ini";
    QByteArray held = bytesOf(registry);
    ASSERT_GT(held.size(), 150);
    // The registration of an older build of the libraries: this start writes its own.
    held.replace("FileVersion=", "FileVersion=0.");
    QFile older(registry);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(held);
    older.close();
    const QString button = home.path() + "/kinds.btn";
    QFile file(button);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(buttonOfBothLibraries());
    file.close();

    fileSizeLimit = 150;
    const QString output = run(&exitCode, {button});
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_EQ(output.count("Quillory: Quillory could not save its settings: Disk full."), 1) << output.toStdString();
    EXPECT_FALSE(output.contains("An Error has occurred")) << output.toStdString();
    EXPECT_TRUE(output.contains("quillory: shown \"kinds.btn\"")) << output.toStdString();
    EXPECT_EQ(bytesOf(registry), held);
}

// A shape as wide as a window may be and one twip high: a box of almost no pixels, which the
// open's budget lets through. Each side set takes drawing surfaces of the box it makes, so
// the width must not meet the height an element is made with (gigabytes of surfaces).
TEST_F(ProgramRun, AWideBoxOfAlmostNoHeightOpensWithoutTakingMemoryForATallerOne)
{
    const QList<QByteArray> lines{
        "1.0.2", "wide.btn", "16777215",
        "0",
        "1", "300", "450", QByteArray::number(16777215 * 15), "1", "3", "1", "255", "3", "16777215", "16711680",
        "1", "3",
        "0",
        "0"};
    const QString button = home.path() + "/wide.btn";
    QFile file(button);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join("\r\n") + "\r\n");
    file.close();

    int exitCode = -1;
    const QString output = run(&exitCode, {button});
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.contains("quillory: shown \"wide.btn\"")) << output.toStdString();
    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 1024L * 1024) << "peak resident kilobytes of the run";
}

struct FaceCase {
    const char* name;
    const char* background; // the face's colour in the opened file; none: a new document
    QRgb colour;
};

void PrintTo(const FaceCase& row, std::ostream* os)
{
    *os << row.name;
}

class FirstWindow : public ProgramRun, public ::testing::WithParamInterface<FaceCase> {};

// The grab is what the window system shows of the started main window: the face circle of
// the first document window must be in it (2.75 inches across at 96 dpi), with or without a
// file named on the command line, and the run must not wait for anyone.
TEST_P(FirstWindow, ShowsTheFaceInAGrabOfTheStartedMainWindow)
{
    const FaceCase& c = GetParam();
    QStringList arguments;
    if (c.background) {
        const QString file = home.path() + "/face.btn";
        QFile button(file);
        ASSERT_TRUE(button.open(QIODevice::WriteOnly));
        button.write(QByteArray("1.0.2\r\nface.btn\r\n") + c.background + "\r\n0\r\n0\r\n0\r\n0\r\n");
        button.close();
        arguments << file;
    }
    QFile::remove(home.path() + "/config/Quillory.conf"); // a fresh home: the tip is due
    const QString grabFile = home.path() + "/grab.png";
    int exitCode = -1;
    const QString output = run(&exitCode, arguments, grabFile);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_TRUE(output.contains("quillory: tip")) << output.toStdString();
    const QImage grab(grabFile);
    ASSERT_FALSE(grab.isNull()) << output.toStdString();
    qsizetype face = 0;
    qsizetype window = 0; // the document window's white back or its face
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = 0; x < grab.width(); ++x) {
            face += grab.pixel(x, y) == c.colour;
            window += grab.pixel(x, y) == c.colour || grab.pixel(x, y) == qRgb(255, 255, 255);
        }
    }
    const double disc = 3.14159 * 132 * 132;
    EXPECT_GT(face, 0.9 * disc) << face << " pixels of the face's colour";
    // Maximised, the document window takes most of the main window, which fills the screen.
    EXPECT_GT(window, 0.6 * grab.width() * grab.height()) << window << " of " << grab.width() * grab.height();
}

INSTANTIATE_TEST_SUITE_P(StartUp, FirstWindow, ::testing::Values(
    FaceCase{"NewDocument", nullptr, qRgb(255, 255, 255)},
    FaceCase{"OpenedRedFace", "255", qRgb(255, 0, 0)}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

} // namespace
