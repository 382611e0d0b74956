#include "PictureCopier.h"

#include "AnsiText.h"
#include "ButtonFile.h"
#include "ButtonStorage.h"
#include "FileSystemObject.h"
#include "HeldPictures.h"
#include "PropertySets.h"

#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qly {

namespace {

// A record line is "T <name>" for a temporary copy about to be made, or "C <inode> <name>" for
// a whole copy, the file with that inode, about to take its picture name. The names are UTF-8;
// none holds a line break.
constexpr char kTemporary = 'T';
constexpr char kCopy = 'C';

// Letters only: a picture name the program makes has a digit before its extension, so it
// never has the shape of a temporary name.
constexpr int kTemporaryLetters = 8;

const QString kTemporaryEnd = QStringLiteral(".part");

bool isTemporaryName(const QString& name)
{
    const QString letters = name.mid(1, kTemporaryLetters);
    return name.size() == 1 + kTemporaryLetters + kTemporaryEnd.size() && name.startsWith(QLatin1Char('.')) &&
           name.endsWith(kTemporaryEnd) &&
           std::all_of(letters.begin(), letters.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

QByteArray localPath(const QString& path)
{
    return QFile::encodeName(path);
}

// Removes the file at path and raises the error.
[[noreturn]] void dropAndRaise(const QString& path, int error, const QString& reported)
{
    ::unlink(localPath(path).constData());
    raiseFileError(error, reported);
}

// Puts the copy at path on the disk; its inode. A copy that cannot be flushed is removed.
ino_t flushed(const QString& path)
{
    struct stat info {};
    const int fd = ::open(localPath(path).constData(), O_RDONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (error == 0 && (::fsync(fd) != 0 || ::fstat(fd, &info) != 0))
        error = errno;
    if (fd >= 0)
        ::close(fd);
    if (error != 0)
        dropAndRaise(path, error, path);
    return info.st_ino;
}

// Gives the whole copy at temporary its picture name; false when a file took that name since
// it was found free. Never replaces a file; a file system that cannot promise so is given the
// name that was free a moment ago.
bool tookName(const QString& temporary, const QString& picture)
{
    const QByteArray from = localPath(temporary);
    const QByteArray to = localPath(picture);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno == EINVAL && ::rename(from.constData(), to.constData()) == 0)
        return true;
    dropAndRaise(temporary, errno, picture);
}

} // namespace

struct PictureCopier::Entry {
    char kind = kTemporary;
    ino_t inode = 0;
    QString name;
};

PictureCopier::PictureCopier(const QString& realButtonPath, QString imagesFolder)
    : images_(std::move(imagesFolder)),
      folder_(QFileInfo(realButtonPath).absolutePath()),
      buttonName_(QFileInfo(realButtonPath).fileName()),
      recordPath_(pathIn(folder_, QLatin1Char('.') + buttonName_ + QStringLiteral(".pics")))
{
    const QByteArray record = localPath(recordPath_);
    // A save that ends removes its record: one that waited for it opened a file nobody names
    // any more, and opens the record again.
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        fd_ = ::open(record.constData(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0)
            raiseFileError(errno, recordPath_);
        int result;
        do {
            result = ::flock(fd_, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        if (result != 0)
            return;
        if (lockIfStillNamed(fd_, record)) {
            locked_ = true;
            return;
        }
        ::close(fd_);
        fd_ = -1;
    }
    raiseFileError(EBUSY, recordPath_);
}

PictureCopier::~PictureCopier()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QList<PictureCopier::Entry> PictureCopier::readEntries() const
{
    QByteArray bytes;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd_, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer, got);
        offset += got;
    }
    // The last piece is empty unless its writer died within it; then it is cut short and
    // names no file of this save's making.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    QList<Entry> entries;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        const QString temporaryName = QString::fromUtf8(line.mid(2));
        if (line.startsWith(kTemporary) && isTemporaryName(temporaryName))
            entries.append({kTemporary, 0, temporaryName});
        bool whole = false;
        const ino_t inode = parts.size() >= 3 ? parts.at(1).toULongLong(&whole) : 0;
        if (line.startsWith(kCopy) && whole)
            entries.append({kCopy, inode, QString::fromUtf8(line.mid(parts.at(0).size() + parts.at(1).size() + 2))});
    }
    return entries;
}

bool PictureCopier::removable(const Entry& entry, const QSet<QString>& named) const
{
    const QString path = pathIn(images_, entry.name);
    struct stat info {};
    if (entry.name.isEmpty() || entry.name.contains(QLatin1Char('/')) || named.contains(entry.name) ||
        ::lstat(localPath(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (entry.kind == kCopy && info.st_ino != entry.inode)
        return false;
    return !pictureHeldForUndoOrPaste(path);
}

void PictureCopier::removeLeftovers(const QSet<QString>& namedByDocument)
{
    if (!locked_)
        return;
    const QList<Entry> entries = readEntries();
    if (entries.isEmpty())
        return;
    const std::optional<QSet<QString>> namedByButtons = namesInButtonFiles(folder_, buttonName_);
    if (!namedByButtons)
        return;
    const QSet<QString> named = *namedByButtons + namedByDocument;
    for (const Entry& entry : entries) {
        if (removable(entry, named))
            ::unlink(localPath(pathIn(images_, entry.name)).constData());
    }
    // What could not be removed is no longer this save's to remove: a file named now is a
    // button's, and one that resisted removal will resist again. An emptying that fails only
    // makes the next save look at the same files again.
    [[maybe_unused]] const int emptied = ::ftruncate(fd_, 0);
}

void PictureCopier::append(const QByteArray& line)
{
    // Not flushed to the disk: the line only has to outlive the program, and the kernel keeps
    // it when the program is killed.
    if (fd_ < 0)
        return;
    const QByteArray whole = line + '\n';
    for (qsizetype done = 0; done < whole.size();) {
        const ssize_t put = ::write(fd_, whole.constData() + done, whole.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            raiseFileError(errno, recordPath_);
        done += put;
    }
}

QString PictureCopier::unusedTemporaryName() const
{
    for (;;) {
        QString name = QStringLiteral(".");
        for (int i = 0; i < kTemporaryLetters; ++i)
            name += QLatin1Char(char('a' + QRandomGenerator::global()->bounded(26)));
        name += kTemporaryEnd;
        struct stat info {};
        if (::lstat(localPath(pathIn(images_, name)).constData(), &info) != 0 && errno == ENOENT)
            return name;
    }
}

QString PictureCopier::copy(const FileSystemObject& fso, const QString& source, const QString& fileName)
{
    const QString temporaryName = unusedTemporaryName();
    const QString temporary = pathIn(images_, temporaryName);
    append(kTemporary + QByteArray(" ") + temporaryName.toUtf8());
    fso.GetFile(source).Copy(temporary, true);
    const ino_t inode = flushed(temporary);
    for (;;) {
        const QString name = firstFreeName(fso, images_, fileName);
        append(kCopy + QByteArray(" ") + QByteArray::number(quint64(inode)) + ' ' + name.toUtf8());
        if (tookName(temporary, pathIn(images_, name)))
            return name;
    }
}

void PictureCopier::finish()
{
    if (fd_ < 0)
        return;
    ::unlink(localPath(recordPath_).constData());
    ::close(fd_);
    fd_ = -1;
}

std::optional<QSet<QString>> namesInButtonFiles(const QString& folder, const QString& buttonName)
{
    const QByteArray version = kButtonFileVersion.toLatin1();
    QSet<QString> names;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& info : files) {
        if (isReplacementOf(info.fileName(), buttonName))
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray start = file.read(version.size() + 2);
        const bool button = start == version + "\r\n" || start.left(version.size() + 1) == version + '\n';
        // A larger file is refused whole when it is opened, so it names no picture.
        if (!button || info.size() > kMaxButtonFileBytes)
            continue;
        file.seek(0);
        ButtonFileLines lines(file.readAll());
        try {
            for (;;)
                names.insert(lines.ReadLine());
        } catch (const vb::Error&) {
            // The end of the file.
        }
    }
    return names;
}

} // namespace qly
