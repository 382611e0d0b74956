#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

    // Runs the program to its end; returns its error output.
    QString run(int* exitCode)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUILLORY_UNATTENDED", "1");
        environment.insert("HOME", home.path());
        environment.insert("QUILLORY_HOME", userFolder());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        environment.insert("XDG_DATA_HOME", home.path() + "/data");
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLORY_PROGRAM), {});
        EXPECT_TRUE(program.waitForFinished(60000));
        *exitCode = program.exitCode();
        return QString::fromLocal8Bit(program.readAllStandardError());
    }

    QTemporaryDir home;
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

} // namespace
