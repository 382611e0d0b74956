#pragma once

// The lock files of the program (the one running copy, the settings files): a lock that only
// a live process can hold. The file exists while the lock is held and names its holder; what
// holds the lock is an flock on the file, which the kernel drops when its holder ends, however
// it ends. So a lock file that nobody holds an flock on is left from a process that ended (or
// was killed while it made or removed the file, leaving it empty): it is stale at once and
// taken over, never waited out. Every holder removes the file only while it holds the flock,
// and a maker checks after taking the flock that its file still has the name, so a maker that
// lost its fresh file to another process's clean-up makes a new one instead of holding a
// file nobody can see. Holders of Qt's lock files (QLockFile) hold the same flock.

#include <QByteArray>
#include <QString>

namespace vb {

class LockFile {
public:
    explicit LockFile(QString path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock unless a live process holds it; false then (errno EWOULDBLOCK) or when the
    // file cannot be made (errno tells why).
    bool tryLock();
    // Takes the lock, waiting while a live process holds it; false (with errno) when the file
    // cannot be made.
    bool lock();
    void unlock();
    bool isLocked() const { return fd_ >= 0; }

private:
    // Held: the lock is this one's. InTheWay: another file has the name. Again: a race was
    // lost, try again. Busy: a live process holds it. Failed: errno tells why.
    enum class Step { Held, InTheWay, Again, Busy, Failed };

    bool take(bool wait);
    Step place();
    Step judgeHeld(bool wait);

    QString path_;
    int fd_ = -1;
};

// Takes an exclusive flock on fd without waiting; true when nobody else held one and fd is
// still the file named path (nobody removed or replaced it meanwhile).
bool lockIfStillNamed(int fd, const QByteArray& path);

} // namespace vb
