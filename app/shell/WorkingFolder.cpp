#include "WorkingFolder.h"

#include "FileSystemObject.h"
#include "ProgramPaths.h"

#include "runtime/RuntimeError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qly {

namespace {

// Beside each working folder "run-..." lies "run-....lock", locked by the run that owns it.
const QString kRunPrefix = QStringLiteral("run-");
const QString kLockSuffix = QStringLiteral(".lock");
// How often a claim lost to another run's clean-up, or to its removing an empty "Temp" in
// the same instant, is made again.
constexpr int kClaimAttempts = 3;

constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString lockPathOf(const QString& folder)
{
    return folder + kLockSuffix;
}

// The lock of the folder, open and held; -1 when the claim was lost to another run's
// clean-up or "Temp" went missing in the same instant.
int claim(const QString& folder)
{
    const QByteArray path = QFile::encodeName(lockPathOf(folder));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ENOENT)
        return -1;
    if (fd < 0)
        raiseFileError(errno, lockPathOf(folder));
    if (lockIfStillNamed(fd, path))
        return fd;
    ::close(fd);
    return -1;
}

// Removes the working folder and lock of every run in root that no running copy holds, but
// never this run's own.
void removeUnheld(const QString& root)
{
    const QString own = QFileInfo(WorkingFolder::path()).fileName() + kLockSuffix;
    std::error_code error;
    for (fs::directory_iterator entry(fs::path(QFile::encodeName(root).toStdString()), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry->path().filename().string()));
        if (!name.startsWith(kRunPrefix) || !name.endsWith(kLockSuffix) || name == own)
            continue;
        const QByteArray lock = QByteArray::fromStdString(entry->path().string());
        const int fd = ::open(lock.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (lockIfStillNamed(fd, lock)) {
            fs::path folder = entry->path();
            folder.replace_extension();
            std::error_code ignored;
            fs::remove_all(folder, ignored); // a link in the way goes, what it leads to stays
            ::unlink(lock.constData());
        }
        ::close(fd);
    }
}

} // namespace

WorkingFolder::~WorkingFolder()
{
    if (lock_ >= 0)
        ::close(lock_);
}

QString WorkingFolder::path()
{
    return ProgramPaths::workingFolder();
}

bool WorkingFolder::prepare()
{
    const FileSystemObject fso;
    const QString root = ProgramPaths::workingRoot();
    bool made = false;
    for (int attempt = 1; lock_ < 0; ++attempt) {
        if (attempt > kClaimAttempts)
            vb::raise(vb::kPathFileAccessError);
        if (!fso.FolderExists(root) || QFileInfo(root).isSymLink()) {
            fso.CreateFolder(root);
            made = true;
        }
        if (!QFile::setPermissions(root, kPrivate))
            vb::raise(vb::kPermissionDenied);
        removeUnheld(root);
        lock_ = claim(path());
    }
    if (!fso.FolderExists(path()) || QFileInfo(path()).isSymLink())
        fso.CreateFolder(path());
    if (!QFile::setPermissions(path(), kPrivate))
        vb::raise(vb::kPermissionDenied);
    return made;
}

void WorkingFolder::remove()
{
    if (lock_ < 0)
        return;
    std::error_code ignored;
    fs::remove_all(fs::path(QFile::encodeName(path()).toStdString()), ignored);
    ::unlink(QFile::encodeName(lockPathOf(path())).constData());
    ::close(lock_);
    lock_ = -1;
    // Only an empty "Temp" goes: another run's folder or lock keeps it.
    ::rmdir(QFile::encodeName(ProgramPaths::workingRoot()).constData());
}

} // namespace qly
