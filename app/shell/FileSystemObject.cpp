/*
 * Gives path-based file and folder operations on top of POSIX calls and std::filesystem, and turns
 * their failures into numbered run-time errors. An errno goes through raiseFileError to
 * fileErrorNumber, which picks the number, and the raise ends the operation. A TextStream either
 * holds the decoded text of a file read in one go or an open descriptor for writing, and fd_ tells
 * the two apart. ReplaceFile writes a locked temporary file beside the target and renames it into
 * place, after clearing leftovers of earlier writers. An injected fault, shared by the whole file,
 * makes chosen writes fail before they touch the disk.
 */
#include "FileSystemObject.h"

#include "AnsiText.h"
#include "runtime/RuntimeError.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qly {

namespace {

fs::path toPath(const QString& path)
{
    return fs::path(path.toStdString());
}

// A path without trailing separators, the root kept as "/".
QString trimmed(const QString& path)
{
    // The size test keeps the root: "/a/b//" becomes "/a/b", while "//" stops at "/".
    QString result = path;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

QString lastComponent(const QString& path)
{
    const QString clean = trimmed(path);
    if (clean == QLatin1String("/"))
        return {};
    return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

int32_t fileErrorNumber(int errorCode, const QString& path)
{
    // ENOENT alone does not say whether the file or its folder is missing, so the parent is looked
    // up. For "/a/b.txt" an existing "/a" gives kFileNotFound and a missing "/a" gives
    // kPathNotFound. A bare name has no parent part and counts as a missing file.
    if (errorCode != ENOENT)
        return vb::fileErrorNumber(errorCode);
    const QString parent = FileSystemObject().GetParentFolderName(path);
    return parent.isEmpty() || FileSystemObject().FolderExists(parent) ? vb::kFileNotFound : vb::kPathNotFound;
}

namespace {

struct FileFault {
    QString path;
    int errorCode;
};
// Empty except while an InjectedFileFault is in force.
std::optional<FileFault> injectedFault;

// A write at path fails here when a test has injected a fault there.
void failIfInjected(const QString& path)
{
    if (!injectedFault)
        return;
    // The added slash limits the match to whole components: a fault at "/t/a" also hits "/t/a/x"
    // but not "/t/ab".
    const QString& where = injectedFault->path;
    if (path == where || path.startsWith(where + QLatin1Char('/')))
        raiseFileError(injectedFault->errorCode, path);
}

// Writes all of bytes to fd; the errno of the first failure, 0 when everything was written.
int writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered, so each round goes on from what has been taken.
        // An interrupted call has written nothing and is simply repeated.
        const ssize_t put = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        done += put;
    }
    return 0;
}

// Reads fd to its end, handing each piece read to take, which returns 0 to go on or the errno
// that stops the reading; the errno of the first failure, 0 once everything was read.
template <typename Take>
int readPieces(int fd, Take&& take)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 bytes is the end of the file; a negative one is a failure whose errno is
        // handed back.
        if (got <= 0)
            return got < 0 ? errno : 0;
        if (const int error = take(buffer, got); error != 0)
            return error;
    }
}

// The permissions a newly created file gets from the process's mask.
mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is set and put back at once. With a mask of
    // 022 the result is 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

void raiseIf(const std::error_code& error, const QString& path)
{
    if (error)
        raiseFileError(error.value(), path);
}

QByteArray readWholeFile(const QString& path)
{
    const int fd = ::open(path.toStdString().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        raiseFileError(errno, path);
    // Opening a folder for reading succeeds, so it has to be recognised here to be reported as
    // EISDIR before any read.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        raiseFileError(EISDIR, path);
    }
    QByteArray bytes;
    const int error = readPieces(fd, [&](const char* piece, ssize_t size) {
        bytes.append(piece, size);
        return 0;
    });
    ::close(fd);
    if (error != 0)
        raiseFileError(error, path);
    return bytes;
}

// Copies the bytes and the permissions of source to destination, which is created or
// emptied. A copy that fails once the destination is open (a full disk) removes what it
// wrote, so no part of a file is ever left under the destination's name.
void copyContents(const QString& source, const QString& destination)
{
    const QByteArray from = source.toLocal8Bit();
    const QByteArray to = destination.toLocal8Bit();
    // O_NONBLOCK keeps the open from waiting for a writer when the source is a named pipe; the
    // check for a regular file comes only after it.
    const int in = ::open(from.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        raiseFileError(errno, source);
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(in);
        raiseFileError(error, source);
    }
    // The mode given here is cut by the process's mask and ignored for a file that already exists,
    // which is why fchmod sets the permissions again after the copy. A 0664 source under mask 022
    // would otherwise end as 0644.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 0777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        // The source is open, so a missing entry is the destination's folder.
        raiseFileError(error, destination);
    }
    int error = readPieces(
        in, [&](const char* piece, ssize_t size) { return writeAll(out, QByteArray::fromRawData(piece, size)); });
    ::close(in);
    if (error == 0 && ::fchmod(out, info.st_mode & 0777) != 0)
        error = errno;
    // close can be the first call to report a failed write, so its result counts too, but an
    // earlier error is kept. EINTR is not taken as a lost write.
    if (::close(out) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0) {
        ::unlink(to.constData());
        raiseFileError(error, destination);
    }
}

// ReplaceFile writes into ".name.XXXXXX" beside the file and holds a lock on it while it
// writes. A file of that name that nobody holds is left by a writer that was killed; the
// age covers the instant between a live writer's creating its file and locking it.
constexpr time_t kLeftoverSeconds = 10;
// Must equal the number of X characters in ReplaceFile's template, or leftovers are no longer
// recognised.
constexpr qsizetype kUniqueLength = 6;

// Accepts exactly six ASCII letters or digits: "b3Xk9Q" passes, "b3Xk9" and "b3Xk9_" do not.
bool isUniquePart(const QByteArray& part)
{
    return part.size() == kUniqueLength && std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes the file at path when it is a regular file of this user's, old enough and held by
// no writer; links and anything else are left alone.
void removeIfLeftOver(const QByteArray& path)
{
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK avoids waiting on a pipe. The
    // checks that follow use the descriptor, so they describe the file that was opened.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    // The lock is tried last, only on files that passed the other tests. At time 100 a file
    // changed at 85 is old enough (85 < 90), one changed at 95 is not. Closing the descriptor
    // gives up the lock.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        info.st_mtime < std::time(nullptr) - kLeftoverSeconds && lockIfStillNamed(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}

// Removes what writes of the file name in folder left behind when their process died.
void removeLeftWrites(const QString& folder, const QString& name)
{
    const QByteArray prefix = (QStringLiteral(".") + name + QStringLiteral(".")).toLocal8Bit();
    // The error_code forms keep this cleaning from throwing: a folder that cannot be listed just
    // ends the loop, and the write that follows goes ahead.
    std::error_code error;
    for (fs::directory_iterator entry(toPath(folder), error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const QByteArray entryName = QByteArray::fromStdString(entry->path().filename().string());
        // For "a.btn" the prefix is ".a.btn.", so ".a.btn.b3Xk9Q" is a candidate and ".a.btn.old"
        // is left alone.
        if (entryName.startsWith(prefix) && isUniquePart(entryName.mid(prefix.size())))
            removeIfLeftOver(QByteArray::fromStdString(entry->path().string()));
    }
}

} // namespace

// Applies the naming rule of ReplaceFile's temporary files to a plain entry name:
// ".first.btn.a1B2c3" belongs to "first.btn". It looks at the name only, not at the file's age or
// lock.
bool isReplacementOf(const QString& entryName, const QString& fileName)
{
    const QString prefix = QStringLiteral(".") + fileName + QStringLiteral(".");
    return entryName.startsWith(prefix) && isUniquePart(entryName.mid(prefix.size()).toLocal8Bit());
}

// Callers count on this not returning; many go straight on to use the descriptor or result that
// the failed call did not give. The path serves only to choose the error number.
void raiseFileError(int errorCode, const QString& path)
{
    vb::raise(fileErrorNumber(errorCode, path));
}

// ---- TextStream ----

TextStream::~TextStream()
{
    // Closes a stream that was dropped without Close, and ignores a failure, since a destructor
    // must not throw. Call Close to learn of a late write error.
    if (fd_ >= 0)
        ::close(fd_);
}

std::unique_ptr<TextStream> TextStream::forReading(const QString& path)
{
    std::unique_ptr<TextStream> stream(new TextStream);
    // The whole file is read and its descriptor closed before the stream is returned, so later
    // changes to the file do not show in it.
    stream->text_ = decodeAnsi(readWholeFile(path));
    return stream;
}

std::unique_ptr<TextStream> TextStream::forWriting(const QString& path, bool replace)
{
    failIfInjected(path);
    // O_EXCL makes the open fail when the name already exists, even as a dangling link, so without
    // replace nothing existing is emptied.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
    const int fd = ::open(path.toStdString().c_str(), flags, 0666);
    if (fd < 0)
        raiseFileError(errno, path);
    std::unique_ptr<TextStream> stream(new TextStream);
    stream->fd_ = fd;
    return stream;
}

bool TextStream::AtEndOfStream() const
{
    // A stream closed after reading counts as at its end, because Close empties the text and sets
    // the position to 0.
    return position_ >= text_.size();
}

QString TextStream::ReadLine()
{
    // An open descriptor means the stream is for writing, and reading from it raises the same
    // error as reading past the end.
    if (fd_ >= 0 || AtEndOfStream())
        vb::raise(vb::kInputPastEndOfFile);
    return takeLine(text_, position_);
}

QString TextStream::ReadAll()
{
    // At the end this raises rather than returning an empty string, so an empty file needs an
    // AtEndOfStream test first.
    if (fd_ >= 0 || AtEndOfStream())
        vb::raise(vb::kInputPastEndOfFile);
    QString rest = text_.mid(position_);
    position_ = text_.size();
    return rest;
}

void TextStream::WriteLine(const QString& text)
{
    // Catches both a stream opened for reading and one already closed, as neither has a
    // descriptor.
    if (fd_ < 0)
        vb::raise(vb::kBadFileNameOrNumber);
    writeBytes(encodeAnsi(text) + QByteArrayLiteral("\r\n"));
}

void TextStream::writeBytes(const QByteArray& bytes)
{
    // The stream does not keep its path, so the error number is chosen from the errno with an
    // empty one.
    if (const int error = writeAll(fd_, bytes))
        raiseFileError(error, {});
}

void TextStream::Close()
{
    text_.clear();
    position_ = 0;
    if (fd_ < 0)
        return;
    const int fd = fd_;
    // Cleared before the close, so that if the failure raises, the destructor does not close the
    // same number again. A second Close returns at the test above.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        raiseFileError(errno, {});
}

// ---- Folder and File ----

void Folder::Delete(bool) const
{
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder is refused instead of being
    // treated as the folder.
    const auto status = fs::symlink_status(toPath(path_), error);
    if (error || !fs::is_directory(status))
        vb::raise(vb::kPathNotFound);
    // Entries removed before a failure stay removed; the error tells only that the deletion did
    // not finish.
    fs::remove_all(toPath(path_), error);
    raiseIf(error, path_);
}

QString File::Name() const
{
    return lastComponent(path_);
}

Folder File::ParentFolder() const
{
    const QString parent = FileSystemObject().GetParentFolderName(path_);
    // "a.txt" gives "." and "/a.txt" gives "/", so the Folder never has an empty path.
    return Folder(parent.isEmpty() ? QStringLiteral(".") : parent);
}

void File::Copy(const QString& destination, bool overwrite) const
{
    std::error_code error;
    // Compares the files themselves, so a destination that is a link to the source is caught too.
    // Opening it for the copy would empty the source before it was read. A destination that does
    // not exist yet compares as false and goes on.
    if (fs::equivalent(toPath(path_), toPath(destination), error))
        vb::raise(vb::kPermissionDenied);
    if (!overwrite && fs::exists(toPath(destination), error))
        vb::raise(vb::kFileAlreadyExists);
    failIfInjected(destination);
    copyContents(path_, destination);
}

void File::Delete(bool) const
{
    std::error_code error;
    // remove returns false without an error when nothing has that name, which is turned into
    // ENOENT here. A link is removed itself, not its target.
    if (!fs::remove(toPath(path_), error) && !error)
        raiseFileError(ENOENT, path_);
    raiseIf(error, path_);
}

// ---- FileSystemObject ----

bool FileSystemObject::FolderExists(const QString& path) const
{
    std::error_code error;
    // Links are followed, and a path that cannot be examined answers false instead of raising.
    return !path.isEmpty() && fs::is_directory(toPath(path), error);
}

Folder FileSystemObject::CreateFolder(const QString& path) const
{
    std::error_code error;
    // The link itself is looked at, so a dangling link already counts as taken.
    if (fs::exists(fs::symlink_status(toPath(path), error)))
        vb::raise(vb::kFileAlreadyExists);
    failIfInjected(path);
    if (::mkdir(path.toStdString().c_str(), 0777) != 0)
        raiseFileError(errno == ENOENT ? ENOTDIR : errno, path);
    return Folder(trimmed(path));
}

bool FileSystemObject::FileExists(const QString& path) const
{
    std::error_code error;
    return !path.isEmpty() && fs::is_regular_file(toPath(path), error);
}

File FileSystemObject::GetFile(const QString& path) const
{
    // A folder under that name is reported as EISDIR; anything else that is not a regular file is
    // reported as missing.
    if (!FileExists(path))
        raiseFileError(FolderExists(path) ? EISDIR : ENOENT, path);
    return File(path);
}

Folder FileSystemObject::GetFolder(const QString& path) const
{
    if (!FolderExists(path))
        vb::raise(vb::kPathNotFound);
    return Folder(trimmed(path));
}

QString FileSystemObject::GetFileName(const QString& path) const
{
    return lastComponent(path);
}

QString FileSystemObject::GetBaseName(const QString& path) const
{
    const QString name = lastComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives an empty name.
    return dot < 0 ? name : name.left(dot);
}

QString FileSystemObject::GetExtensionName(const QString& path) const
{
    const QString name = lastComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives "gz"; a name ending in a dot gives an empty string, as does one without a
    // dot.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString FileSystemObject::GetParentFolderName(const QString& path) const
{
    const QString clean = trimmed(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    // "/a/b/" gives "/a" and "/a" gives "/", while "a" and "/" have no parent and give an empty
    // string.
    if (slash < 0 || clean == QLatin1String("/"))
        return {};
    return slash == 0 ? QStringLiteral("/") : clean.left(slash);
}

QString FileSystemObject::GetFileVersion(const QString& path) const
{
    std::error_code error;
    // Resolves links first, because the version stands in the real file's name: "libx.so" linked
    // to "libx.so.1.2.3" gives "1.2.3". A missing file or a name without such an ending gives an
    // empty string.
    const fs::path real = fs::canonical(toPath(path), error);
    if (error)
        return {};
    static const QRegularExpression version(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+)*)$"));
    const auto match = version.match(QString::fromStdString(real.filename().string()));
    return match.hasMatch() ? match.captured(1) : QString();
}

std::unique_ptr<TextStream> FileSystemObject::CreateTextFile(const QString& path, bool overwrite, bool) const
{
    return TextStream::forWriting(path, overwrite);
}

std::unique_ptr<TextStream> FileSystemObject::OpenTextFile(const QString& path, IOMode mode, bool create,
                                                           Tristate) const
{
    if (mode == ForWriting)
        return TextStream::forWriting(path, true);
    // Creating with replace false means that a file appearing after the test raises an error
    // instead of being emptied. The new file is closed again before it is opened for reading.
    if (create && !FileExists(path))
        TextStream::forWriting(path, false)->Close();
    return TextStream::forReading(path);
}

QString FileSystemObject::ResolvedPath(const QString& path) const
{
    // As many links as the system itself follows before it gives up.
    constexpr int kMaxLinks = 40;
    fs::path current = toPath(path);
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code error;
        // Only links in the last component are followed here. A name that does not exist is not a
        // link, so a dangling link resolves to the place where its target would be created.
        if (!fs::is_symlink(fs::symlink_status(current, error)))
            return QString::fromStdString(current.string());
        const fs::path target = fs::read_symlink(current, error);
        raiseIf(error, path);
        // A relative target counts from the link's own folder: "/a/l" pointing to "b/f" becomes
        // "/a/b/f".
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    raiseFileError(ELOOP, path);
}

void FileSystemObject::ReplaceFile(const QString& path, const QByteArray& bytes) const
{
    // rename would replace a link with a plain file, so the write is aimed at what the link points
    // to.
    const QString target = ResolvedPath(path);
    failIfInjected(target);
    const QByteArray name = target.toLocal8Bit();
    struct stat info {};
    const bool exists = ::stat(name.constData(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        raiseFileError(EISDIR, target);
    // rename needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced.
    if (exists && ::access(name.constData(), W_OK) != 0)
        raiseFileError(errno, target);
    const QString folder = GetParentFolderName(target);
    removeLeftWrites(folder.isEmpty() ? QStringLiteral(".") : folder, GetFileName(target));
    // The temporary file lies in the target's own folder because rename cannot move a file between
    // file systems.
    QByteArray temporary =
        ((folder.isEmpty() ? QStringLiteral(".") : folder) + QStringLiteral("/.") + GetFileName(target) +
         QStringLiteral(".XXXXXX"))
            .toLocal8Bit();
    // Fills in the X characters in place, so temporary holds the real name afterwards for the
    // rename or the unlink.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        raiseFileError(errno, target);
    // Held until the file is closed: a later write of the same file leaves it alone.
    int error = ::flock(fd, LOCK_EX) == 0 ? 0 : errno;
    if (error == 0)
        error = writeAll(fd, bytes);
    // mkostemp creates the file readable by its owner only, so the old file's mode, or that of a
    // new file, has to be set.
    if (error == 0 && ::fchmod(fd, exists ? (info.st_mode & 07777) : newFileMode()) != 0)
        error = errno;
    // The data must reach the disk before the rename, or a system crash could leave the target's
    // name on an incomplete file.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    // The switch is a single step: someone opening the target gets the old content or the new,
    // never a part. Up to here a failure leaves the old file as it was.
    if (error == 0 && ::rename(temporary.constData(), name.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        raiseFileError(error, target);
    }
}

InjectedFileFault::InjectedFileFault(const QString& path, int errorCode)
{
    // There is one slot, so a second object replaces the fault of the first, and destroying either
    // one clears it.
    injectedFault = FileFault{path, errorCode};
}

InjectedFileFault::~InjectedFileFault()
{
    injectedFault.reset();
}

} // namespace qly
