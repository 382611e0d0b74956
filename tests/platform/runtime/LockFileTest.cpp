#include "runtime/LockFile.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process id of a process that has ended.
QByteArray endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QByteArray::number(child);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class Found { Nothing, Empty, EndedHolder, EmptyBeingWritten, LiveHolder };

struct LockCase {
    const char* name;
    Found found;   // what lies at the lock's path when it is tried
    bool taken;
};

void PrintTo(const LockCase& row, std::ostream* os)
{
    *os << row.name;
}

class LockFiles : public ::testing::TestWithParam<LockCase> {
protected:
    // Puts what the case finds at path; a live holder keeps it as long as the fixture.
    void place(Found found)
    {
        if (found == Found::Nothing)
            return;
        if (found == Found::LiveHolder) {
            ASSERT_TRUE(holder.tryLock());
            return;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (found == Found::EndedHolder)
            file.write(endedProcess() + "\nquillory\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        file.close();
        // A maker that has taken its flock and not yet written: another open of the file here.
        if (found == Found::EmptyBeingWritten) {
            maker = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(maker, LOCK_EX | LOCK_NB), 0);
        }
    }

    void TearDown() override
    {
        if (maker >= 0)
            ::close(maker);
    }

    QTemporaryDir dir;
    QString path = dir.filePath("settings.ini.lock");
    vb::LockFile holder{path};
    int maker = -1;
};

// A lock file is held only while a live process holds its flock: one left empty or naming a
// process that has ended is taken over at once, by a try and by a wait alike; a held one is
// left to its holder, also in the instant its maker has not written it yet.
TEST_P(LockFiles, AreTakenExactlyWhenNoLiveProcessHoldsThem)
{
    const LockCase& c = GetParam();
    for (const bool wait : {false, true}) {
        if (wait && !c.taken)
            break; // a wait for a live holder lasts as long as the holder
        place(c.found);
        const QByteArray before = bytesOf(path);
        vb::LockFile lock(path);
        errno = 0;
        ASSERT_EQ(wait ? lock.lock() : lock.tryLock(), c.taken) << "waiting: " << wait;
        if (!c.taken) {
            EXPECT_EQ(errno, EWOULDBLOCK);
            EXPECT_EQ(bytesOf(path), before);
            continue;
        }
        EXPECT_TRUE(bytesOf(path).startsWith(QByteArray::number(::getpid()) + "\n")) << bytesOf(path).toStdString();
        // Held now: another holder's try finds it held until it is let go.
        vb::LockFile other(path);
        EXPECT_FALSE(other.tryLock());
        lock.unlock();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(other.tryLock());
    }
}

INSTANTIATE_TEST_SUITE_P(LockFile, LockFiles, ::testing::Values(
    LockCase{"NoFile", Found::Nothing, true},
    LockCase{"EmptyFileLeftByAKilledMaker", Found::Empty, true},
    LockCase{"FileNamingAnEndedProcess", Found::EndedHolder, true},
    LockCase{"EmptyFileItsMakerHolds", Found::EmptyBeingWritten, false},
    LockCase{"FileOfALiveHolder", Found::LiveHolder, false}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

} // namespace
