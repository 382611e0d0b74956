#pragma once

#include "runtime/LockFile.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace qly {

// Opening modes and formats of text streams, with the values callers pass.
enum IOMode { ForReading = 1, ForWriting = 2 };
enum Tristate { TristateFalse = 0 };

// A line-by-line Windows-1252 text file. A reading stream holds the whole file; a writing
// stream writes each line as it comes, ending it with CR LF.
class TextStream {
public:
    ~TextStream();
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    // The next line without its line end (CR LF, or a lone LF); error 62 past the end.
    QString ReadLine();
    // Everything not read yet; error 62 when nothing is left (an empty file).
    QString ReadAll();
    bool AtEndOfStream() const;
    void WriteLine(const QString& text = {});
    // Closes the file; a writing stream reports a failed final write here.
    void Close();

    static std::unique_ptr<TextStream> forReading(const QString& path);
    static std::unique_ptr<TextStream> forWriting(const QString& path, bool replace);

private:
    TextStream() = default;
    void writeBytes(const QByteArray& bytes);

    QString text_;
    qsizetype position_ = 0;
    int fd_ = -1;
};

class Folder {
public:
    explicit Folder(QString path) : path_(std::move(path)) {}
    // The full path; it ends in "/" only for the root folder.
    const QString& Path() const { return path_; }
    // Removes the folder with everything in it; links inside are removed, never followed.
    void Delete(bool force = true) const;

private:
    QString path_;
};

class File {
public:
    explicit File(QString path) : path_(std::move(path)) {}
    const QString& Path() const { return path_; }
    QString Name() const;
    Folder ParentFolder() const;
    void Copy(const QString& destination, bool overwrite = true) const;
    void Delete(bool force = true) const;

private:
    QString path_;
};

// The file and folder operations the program uses. Failures raise vb::Error with the
// run-time's numbers (52, 53, 57, 58, 61, 62, 70, 75, 76) and fixed descriptions that never
// name a path. Paths use "/"; a "\" is an ordinary character of a name.
class FileSystemObject {
public:
    bool FolderExists(const QString& path) const;
    Folder CreateFolder(const QString& path) const;
    bool FileExists(const QString& path) const;
    File GetFile(const QString& path) const;
    Folder GetFolder(const QString& path) const;
    QString GetBaseName(const QString& path) const;
    QString GetExtensionName(const QString& path) const;
    QString GetFileName(const QString& path) const;
    QString GetParentFolderName(const QString& path) const;
    // The version a shared library carries in its real file name ("libx.so.1.0.0.71" gives
    // "1.0.0.71"); empty when the file has none or cannot be found.
    QString GetFileVersion(const QString& path) const;
    std::unique_ptr<TextStream> CreateTextFile(const QString& path, bool overwrite = true, bool unicode = false) const;
    std::unique_ptr<TextStream> OpenTextFile(const QString& path, IOMode mode = ForReading, bool create = false,
                                             Tristate format = TristateFalse) const;

    // Replaces the file at path with bytes, or leaves it as it was: the bytes go to a new
    // file beside it, every write and the flush to the disk are checked, and only then does
    // the new file take the old one's name. A link is followed, so the real file is replaced
    // and the link stays; a file the user may not write stays unwritten.
    void ReplaceFile(const QString& path, const QByteArray& bytes) const;
    // The file a path names once links are followed, also when the last one leads nowhere.
    QString ResolvedPath(const QString& path) const;
};

// Makes every write of the file services at path, or below it, fail with errorCode (an errno
// value) while it lives, as a read-only or failing file system would. For tests: they run
// as root, where permission bits stop nothing.
class InjectedFileFault {
public:
    InjectedFileFault(const QString& path, int errorCode);
    ~InjectedFileFault();
    InjectedFileFault(const InjectedFileFault&) = delete;
    InjectedFileFault& operator=(const InjectedFileFault&) = delete;
};

// The run-time error for a failed system call on a path: errno decides the number, the path
// only whether a missing entry is a missing file (53) or a missing folder (76).
[[noreturn]] void raiseFileError(int errorCode, const QString& path);
// The number raiseFileError raises.
int32_t fileErrorNumber(int errorCode, const QString& path);

// Whether entryName is one of the names under which ReplaceFile writes the file fileName
// before it takes fileName's place.
bool isReplacementOf(const QString& entryName, const QString& fileName);

using vb::lockIfStillNamed;

} // namespace qly
