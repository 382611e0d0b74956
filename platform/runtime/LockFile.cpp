#include "runtime/LockFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

// How often the lock is tried again after losing a race: the file in the way went or came
// between two steps. Each loss means another process made progress.
constexpr int kAttempts = 100;

int flockRetried(int fd, int operation)
{
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

bool isStillNamed(int fd, const QByteArray& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Who holds the lock, in the lines Qt's lock files hold: process id, program, host. Only a
// reader of the file uses it; the flock is the lock.
QByteArray holderText()
{
    const QString program = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QFile::encodeName(program) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

bool lockIfStillNamed(int fd, const QByteArray& path)
{
    return flockRetried(fd, LOCK_EX | LOCK_NB) == 0 && isStillNamed(fd, path);
}

LockFile::LockFile(QString path) : path_(std::move(path)) {}

LockFile::~LockFile()
{
    unlock();
}

bool LockFile::tryLock()
{
    return take(false);
}

bool LockFile::lock()
{
    return take(true);
}

void LockFile::unlock()
{
    if (fd_ < 0)
        return;
    const QByteArray name = QFile::encodeName(path_);
    if (isStillNamed(fd_, name))
        ::unlink(name.constData());
    ::close(fd_);
    fd_ = -1;
}

bool LockFile::take(bool wait)
{
    if (fd_ >= 0)
        return true;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Step step = place();
        if (step == Step::InTheWay)
            step = judgeHeld(wait);
        // Busy and Failed leave errno as the step found it.
        if (step != Step::Again)
            return step == Step::Held;
    }
    errno = EBUSY;
    return false;
}

// Makes the file and takes its flock. A new file that another process's clean-up found
// before its flock was taken goes to that clean-up, and the lock is tried again.
LockFile::Step LockFile::place()
{
    const QByteArray name = QFile::encodeName(path_);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? Step::InTheWay : Step::Failed;
    const int locked = flockRetried(fd, LOCK_EX | LOCK_NB);
    if (locked != 0 && locked != EWOULDBLOCK) {
        // A file system that takes no flocks holds no lock of this kind.
        ::unlink(name.constData());
        ::close(fd);
        errno = locked;
        return Step::Failed;
    }
    if (locked != 0 || !isStillNamed(fd, name)) {
        ::close(fd);
        return Step::Again;
    }
    const QByteArray text = holderText();
    [[maybe_unused]] const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
    fd_ = fd;
    return Step::Held;
}

// The file in the way: its holder holds the flock while it lives. When nobody does, the file
// is stale and goes; a held one is waited for when asked.
LockFile::Step LockFile::judgeHeld(bool wait)
{
    const QByteArray name = QFile::encodeName(path_);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Step::Again : Step::Failed;
    int result = flockRetried(fd, LOCK_EX | LOCK_NB);
    if (result == EWOULDBLOCK && wait)
        result = flockRetried(fd, LOCK_EX);
    // A holder removes its file before it lets go, so a file still named is one left behind.
    if (result == 0 && isStillNamed(fd, name))
        ::unlink(name.constData());
    ::close(fd);
    if (result == 0)
        return Step::Again;
    errno = result;
    return result == EWOULDBLOCK ? Step::Busy : Step::Failed;
}

} // namespace vb
