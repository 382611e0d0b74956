/*
 * Exercises file objects, text streams and the errno-to-error-number mapping against real files in
 * temporary folders. The parameterised suites pair a fixture with a table row: the test body
 * receives the row, performs its action and compares the raised or returned number, while each
 * row's name becomes the test name in most of them. Plain tests cover results that need several
 * steps, such as replacing a file through a link or reading back written bytes. Tests share no
 * state, since files are made in a QTemporaryDir that goes away when the test ends.
 */
#include "FileSystemObject.h"
#include "runtime/RuntimeError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using qly::FileSystemObject;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// ASSERT_TRUE needs a void function and leaves just this helper on failure, so the calling test
// carries on. The bytes are flushed when the QFile is destroyed on return, so a caller can read
// them straight away.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One path with its expected parts. The parts are compared as QString values, and Qt treats a null
// and an empty string as equal, so "" in a row accepts either.
struct NameCase {
    const char* path;
    const char* base;
    const char* extension;
    const char* parent;
};

// GoogleTest finds this overload through the argument's namespace and shows the path in failure
// messages instead of the struct's raw bytes.
void PrintTo(const NameCase& row, std::ostream* os)
{
    *os << '"' << row.path << '"';
}

class NameHelpers : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameHelpers, SplitTheLastComponent)
{
    const NameCase& c = GetParam();
    FileSystemObject fso;
    EXPECT_EQ(fso.GetBaseName(c.path), QString(c.base));
    EXPECT_EQ(fso.GetExtensionName(c.path), QString(c.extension));
    EXPECT_EQ(fso.GetParentFolderName(c.path), QString(c.parent));
}

// The split is at the last dot of the last component: "/a/a.tar.gz" gives "a.tar" and "gz", and
// "/a/.btn" gives an empty base with "btn" as extension. A trailing slash is ignored, so "/a/b/"
// has base "b" and parent "/a". A backslash is an ordinary character of the name, not a separator.
INSTANTIATE_TEST_SUITE_P(Table, NameHelpers, ::testing::Values(
    NameCase{"/a/rose.jpg", "rose", "jpg", "/a"},
    NameCase{"/a/a.tar.gz", "a.tar", "gz", "/a"},
    NameCase{"/a/noext", "noext", "", "/a"},
    NameCase{"/a/.btn", "", "btn", "/a"},
    NameCase{"a.", "a", "", ""},
    NameCase{"/x.btn", "x", "btn", "/"},
    NameCase{"/a/b/", "b", "", "/a"},
    NameCase{"/a/back\\slash.btn", "back\\slash", "btn", "/a"}));

// One operation expected to fail with a given number. The action receives the path of an empty
// folder and must set up there whatever it needs; an error raised during that setup is caught and
// compared just like the intended one.
struct ErrorCase {
    const char* name;
    int32_t number;
    std::function<void(const QString& root)> action;
};

void PrintTo(const ErrorCase& row, std::ostream* os)
{
    *os << row.name;
}

class FileErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FileErrors, RaiseTheRunTimeNumberWithoutThePath)
{
    QTemporaryDir dir;
    const ErrorCase& c = GetParam();
    try {
        c.action(dir.path());
        FAIL() << "no error raised";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), c.number);
        EXPECT_EQ(error.description(), vb::Error::standardDescription(c.number));
        // Callers may show the description to the user, so it has to be the standard text for the
        // number, with no folder name mixed in.
        EXPECT_FALSE(error.description().contains(dir.path()));
    }
}

// Whether a missing path gives 53 or 76 depends on its parent: root + "/none.txt" lies in an
// existing folder and gives 53, while root + "/no/x.txt" lacks the folder itself and gives 76.
INSTANTIATE_TEST_SUITE_P(Table, FileErrors, ::testing::Values(
    ErrorCase{"MissingFile", 53, [](const QString& root) { FileSystemObject().OpenTextFile(root + "/none.txt"); }},
    ErrorCase{"GetMissingFile", 53, [](const QString& root) { FileSystemObject().GetFile(root + "/none.btn"); }},
    ErrorCase{"MissingFolder", 76, [](const QString& root) { FileSystemObject().OpenTextFile(root + "/no/x.txt"); }},
    ErrorCase{"CreateUnderMissing", 76, [](const QString& root) { FileSystemObject().CreateFolder(root + "/no/sub"); }},
    ErrorCase{"GetMissingFolder", 76, [](const QString& root) { FileSystemObject().GetFolder(root + "/no"); }},
    ErrorCase{"CreateTwice", 58, [](const QString& root) {
        // The first call has to succeed, so that the second meets an existing folder and raises
        // 58.
        FileSystemObject().CreateFolder(root + "/f");
        FileSystemObject().CreateFolder(root + "/f");
    }},
    ErrorCase{"CopyNoOverwrite", 58, [](const QString& root) {
        // Both files must exist beforehand: without a.txt the failure would be a missing file, and
        // without b.txt the false argument would have nothing to protect.
        FileSystemObject().CreateTextFile(root + "/a.txt")->Close();
        FileSystemObject().CreateTextFile(root + "/b.txt")->Close();
        FileSystemObject().GetFile(root + "/a.txt").Copy(root + "/b.txt", false);
    }},
    ErrorCase{"ReadPastEnd", 62, [](const QString& root) {
        auto out = FileSystemObject().CreateTextFile(root + "/a.txt");
        out->WriteLine("only");
        out->Close();
        auto in = FileSystemObject().OpenTextFile(root + "/a.txt");
        // Consumes "only" together with its line ending, which leaves the stream at its end, so
        // the next read raises 62 instead of returning an empty line.
        in->ReadLine();
        in->ReadLine();
    }},
    ErrorCase{"ReadAllEmpty", 62, [](const QString& root) {
        // An empty file is already at its end, so ReadAll raises 62 here too instead of returning
        // an empty string.
        FileSystemObject().CreateTextFile(root + "/e.txt")->Close();
        FileSystemObject().OpenTextFile(root + "/e.txt")->ReadAll();
    }},
    ErrorCase{"DiskFull", 61, [](const QString&) {
        // On Linux this device opens normally and fails writes with ENOSPC, so no full disk is
        // needed. The text must reach the system within WriteLine: held in a buffer until later,
        // it would let the action finish without an error.
        auto out = FileSystemObject().OpenTextFile("/dev/full", qly::ForWriting);
        out->WriteLine("x");
    }},
    ErrorCase{"NameTooLong", 52, [](const QString& root) {
        // The name has 300 characters, above the 255-byte limit for one component on the usual
        // Linux file systems.
        FileSystemObject().OpenTextFile(root + "/" + QString(300, 'n'));
    }},
    ErrorCase{"FolderAsFile", 75, [](const QString& root) { FileSystemObject().OpenTextFile(root); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An errno value fed straight to the mapping. folderExists chooses whether the path's parent is
// present, which is what separates 53 from 76 for ENOENT.
struct CauseCase {
    const char* name;
    int errorCode;
    bool folderExists;
    int32_t number;
};

void PrintTo(const CauseCase& row, std::ostream* os)
{
    *os << row.name;
}

class FileErrorCauses : public ::testing::TestWithParam<CauseCase> {};

// What the user is told follows what the system said went wrong.
TEST_P(FileErrorCauses, MapToTheRunTimeNumber)
{
    const CauseCase& c = GetParam();
    QTemporaryDir dir;
    // Neither face.btn nor the "gone" folder is created; the first path has an existing parent,
    // the second does not.
    const QString path = c.folderExists ? dir.path() + "/face.btn" : dir.path() + "/gone/face.btn";
    try {
        // Passing the code directly covers causes that are hard to provoke, such as an exceeded
        // quota or a device error.
        qly::raiseFileError(c.errorCode, path);
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), c.number);
    }
}

// Several causes share a number: refused access gives 70 whether it comes from the file, the
// caller's rights or a read-only file system, and a lack of room gives 61 whether disk, quota or
// size limit is the cause.
INSTANTIATE_TEST_SUITE_P(Table, FileErrorCauses, ::testing::Values(
    CauseCase{"ReadOnlyFile", EACCES, true, 70},
    CauseCase{"NotPermitted", EPERM, true, 70},
    CauseCase{"ReadOnlyFileSystem", EROFS, true, 70},
    CauseCase{"DiskFull", ENOSPC, true, 61},
    CauseCase{"QuotaExceeded", EDQUOT, true, 61},
    CauseCase{"FileSizeLimit", EFBIG, true, 61},
    CauseCase{"DeviceError", EIO, true, 57},
    CauseCase{"MissingFile", ENOENT, true, 53},
    CauseCase{"MissingFolder", ENOENT, false, 76},
    CauseCase{"NotAFolder", ENOTDIR, true, 76},
    CauseCase{"NameTooLong", ENAMETOOLONG, true, 52},
    CauseCase{"LoopOfLinks", ELOOP, true, 75},
    CauseCase{"IsAFolder", EISDIR, true, 75}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// GoogleTest finds the printer of this pair only in the global namespace (through QString),
// never in an unnamed one.
static void PrintTo(const std::pair<const char*, std::function<void(const QString&)>>& row, std::ostream* os)
{
    *os << row.first;
}

namespace {

// Permission bits do not stop root, so for root the file services are made to fail as the
// system would for anyone else.
class ReadOnlyFolder : public ::testing::TestWithParam<std::pair<const char*, std::function<void(const QString&)>>> {};

TEST_P(ReadOnlyFolder, RefusesWritesWithPermissionDenied)
{
    QTemporaryDir dir;
    // Has to be made before the folder loses its write permission; the ReplaceFile row needs it as
    // its target.
    FileSystemObject().CreateTextFile(dir.path() + "/old.txt")->Close();
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        // The inner braces confine the fault to the operation under test, so it is gone before the
        // permissions are restored and the folder is listed.
        qly::InjectedFileFault fault(dir.path(), EACCES);
        try {
            GetParam().second(dir.path());
            ADD_FAILURE() << "no error raised";
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.number(), 70);
        }
    }
    // Write permission must come back, or QTemporaryDir could not remove old.txt when the test
    // ends.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Hidden entries are listed as well, so a dot file left behind by a refused write would show
    // up and fail the comparison.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
}

INSTANTIATE_TEST_SUITE_P(Table, ReadOnlyFolder, ::testing::Values(
    std::make_pair("CreateTextFile", [](const QString& root) { FileSystemObject().CreateTextFile(root + "/x.txt"); }),
    std::make_pair("CreateFolder", [](const QString& root) { FileSystemObject().CreateFolder(root + "/sub"); }),
    std::make_pair("CopyInto", [](const QString& root) {
        // The source lives in a separate writable folder, so the refusal can come just from the
        // destination.
        QTemporaryDir other;
        FileSystemObject().CreateTextFile(other.path() + "/a.txt")->Close();
        FileSystemObject().GetFile(other.path() + "/a.txt").Copy(root + "/a.txt");
    }),
    std::make_pair("ReplaceFile", [](const QString& root) { FileSystemObject().ReplaceFile(root + "/old.txt", "new"); })),
    [](const auto& info) { return std::string(info.param.first); });

TEST(ReplaceFile, WritesWholeThroughALinkAndKeepsThePermissions)
{
    QTemporaryDir dir;
    const QString real = dir.path() + "/real.btn";
    writeBytes(real, "old");
    QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // Read back from the system instead of reusing the flags set above, because Qt also reports
    // the current user's rights, which would make a direct comparison fail.
    const QFileDevice::Permissions permissions = QFile::permissions(real);
    // The target is relative and is resolved from the link's own folder, not from the working
    // directory.
    ASSERT_TRUE(QFile::link("real.btn", dir.path() + "/link.btn"));
    FileSystemObject().ReplaceFile(dir.path() + "/link.btn", "new bytes");
    EXPECT_EQ(fileBytes(real), "new bytes");
    // Renaming a new file over the link's path would turn the link into a regular file and leave
    // real.btn with its old bytes.
    EXPECT_TRUE(QFileInfo(dir.path() + "/link.btn").isSymLink());
    EXPECT_EQ(QFile::permissions(real), permissions);
    // The two entries are real.btn and link.btn; a temporary file left by the write would make
    // three.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// Hidden files of writes that a killed process left beside a file go when the same file is
// written again; a live writer's (locked, or only just made) and every other name stay.
TEST(ReplaceFile, RemovesTheLeftoversOfKilledWritesOfTheSameFileOnly)
{
    QTemporaryDir dir;
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Each name differs from a removable leftover in one respect: Live01 is locked, New001 is
    // fresh, one has an extra ".x", one has a five-character suffix, one belongs to other.btn, one
    // lacks the leading dot and Link01 is a symbolic link.
    const QStringList kept{".face.btn.Live01", ".face.btn.New001", ".face.btn.Ab12Cd.x", ".face.btn.Ab12C",
                           ".other.btn.Ab12Cd", "face.btn.Ab12Cd", ".face.btn.Link01"};
    // The two added names are the ones that must go: hidden, named after face.btn with a
    // six-character suffix, an hour old and unlocked.
    for (const QString& name : kept + QStringList{".face.btn.Dead01", ".face.btn.x9Y8z7"}) {
        if (name.endsWith("Link01")) {
            ASSERT_TRUE(QFile::link("face.btn.Ab12Cd", dir.filePath(name)));
            continue;
        }
        writeBytes(dir.filePath(name), "half a button");
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        if (!name.endsWith("New001")) {
            // Set after the content is written, because writing would move the modification time
            // back to now. Qt also requires the file to be open for this call.
            ASSERT_TRUE(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
    }
    // The lock belongs to this open descriptor and conflicts with a lock tried through another
    // open of the same file, even in one process. It must stay open until ReplaceFile returns, or
    // Live01 would look abandoned.
    const int live = ::open(dir.filePath(".face.btn.Live01").toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    FileSystemObject().ReplaceFile(dir.filePath("face.btn"), "whole");
    ::close(live);
    QStringList expected = kept + QStringList{"face.btn"};
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
    EXPECT_EQ(fileBytes(dir.filePath("face.btn")), "whole");
}

TEST(TextStream, WritesWindows1252WithCrLfAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/t.txt";
    auto out = FileSystemObject().CreateTextFile(path);
    out->WriteLine(QString::fromUtf8("é€"));
    out->WriteLine();
    out->WriteLine(QString::fromUtf8("ł😀"));
    out->Close();
    // In Windows-1252 é is E9 and € is 80. The characters ł and 😀 have no code there and become
    // one question mark each, although the emoji takes two UTF-16 units in a QString. The empty
    // WriteLine adds just a CR LF.
    EXPECT_EQ(fileBytes(path), QByteArray("\xE9\x80\r\n\r\n??\r\n"));

    auto in = FileSystemObject().OpenTextFile(path);
    EXPECT_EQ(in->ReadLine(), QString::fromUtf8("é€"));
    EXPECT_EQ(in->ReadLine(), QString());
    EXPECT_EQ(in->ReadLine(), QStringLiteral("??"));
    EXPECT_TRUE(in->AtEndOfStream());
}

TEST(TextStream, AcceptsALoneLineFeedAndKeepsALoneCarriageReturn)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/t.txt";
    // A line ends at LF, and a CR directly before it is dropped. The CR between b and c has no LF
    // after it and stays in the text, and "last" is returned although nothing terminates it.
    writeBytes(path, QByteArray("a\nb\rc\r\nlast"));
    auto in = FileSystemObject().OpenTextFile(path);
    EXPECT_EQ(in->ReadLine(), QStringLiteral("a"));
    EXPECT_EQ(in->ReadLine(), QStringLiteral("b\rc"));
    EXPECT_EQ(in->ReadLine(), QStringLiteral("last"));
    EXPECT_TRUE(in->AtEndOfStream());
}

TEST(TextStream, EveryByteDecodesAndEncodesBackToItself)
{
    QTemporaryDir dir;
    QByteArray all;
    // Starts at 32 to leave out control characters, including the CR and LF that end lines, which
    // gives 224 bytes. The range takes in values such as 0x81 that Windows-1252 leaves unassigned;
    // these must survive the round trip too.
    for (int b = 32; b < 256; ++b)
        all.append(static_cast<char>(b));
    writeBytes(dir.path() + "/in.txt", all);
    const QString text = FileSystemObject().OpenTextFile(dir.path() + "/in.txt")->ReadAll();
    // Each byte must become exactly one UTF-16 unit; a dropped or expanded byte would change the
    // length.
    EXPECT_EQ(text.size(), all.size());
    auto out = FileSystemObject().CreateTextFile(dir.path() + "/out.txt");
    out->WriteLine(text);
    out->Close();
    EXPECT_EQ(fileBytes(dir.path() + "/out.txt"), all + "\r\n");
}

TEST(Folders, DeleteRemovesEverythingButNeverFollowsALink)
{
    QTemporaryDir dir;
    FileSystemObject fso;
    const QString outside = dir.path() + "/outside.txt";
    fso.CreateTextFile(outside)->Close();
    fso.CreateFolder(dir.path() + "/work");
    fso.CreateFolder(dir.path() + "/work/sub");
    fso.CreateTextFile(dir.path() + "/work/sub/ro.jpg")->Close();
    QFile::setPermissions(dir.path() + "/work/sub/ro.jpg", QFileDevice::ReadOwner);
    QFile::link(outside, dir.path() + "/work/link");
    // Points back to the folder that contains work, so a delete that followed it would reach
    // outside.txt and climb out of the tree.
    QFile::link(dir.path(), dir.path() + "/work/dirlink");

    fso.GetFolder(dir.path() + "/work").Delete(true);

    EXPECT_FALSE(fso.FolderExists(dir.path() + "/work"));
    EXPECT_TRUE(fso.FileExists(outside));
}

TEST(Files, CopyDeleteAndParentFolder)
{
    QTemporaryDir dir;
    FileSystemObject fso;
    fso.CreateTextFile(dir.path() + "/a.txt")->Close();
    // The File object keeps referring to the path, not to an open file: after Delete it still
    // exists as an object, and a further Copy raises an error.
    const qly::File file = fso.GetFile(dir.path() + "/a.txt");
    file.Copy(dir.path() + "/b.txt");
    EXPECT_TRUE(fso.FileExists(dir.path() + "/b.txt"));
    EXPECT_EQ(file.ParentFolder().Path(), dir.path());
    // The parent of an entry directly under the root is "/" and not an empty string; no such file
    // has to exist.
    EXPECT_EQ(qly::File("/x.btn").ParentFolder().Path(), QStringLiteral("/"));
    file.Delete(true);
    EXPECT_FALSE(fso.FileExists(dir.path() + "/a.txt"));
    EXPECT_THROW(file.Copy(dir.path() + "/c.txt"), vb::Error);
}

TEST(Files, VersionComesFromTheLibrarysRealName)
{
    QTemporaryDir dir;
    FileSystemObject fso;
    // The file is empty, so the version can come just from its name: the link resolves to
    // liblumpack.so.1.0.0.71, and what follows ".so." is the result. A name without such a tail,
    // or a missing file, gives an empty string and no error.
    fso.CreateTextFile(dir.path() + "/liblumpack.so.1.0.0.71")->Close();
    QFile::link(dir.path() + "/liblumpack.so.1.0.0.71", dir.path() + "/liblumpack.so");
    fso.CreateTextFile(dir.path() + "/plain.so")->Close();
    EXPECT_EQ(fso.GetFileVersion(dir.path() + "/liblumpack.so"), QStringLiteral("1.0.0.71"));
    EXPECT_EQ(fso.GetFileVersion(dir.path() + "/plain.so"), QString());
    EXPECT_EQ(fso.GetFileVersion(dir.path() + "/missing.so"), QString());
}

} // namespace

struct ErrnoCase {
    const char* name;
    int errorCode;
    int32_t number;
};

void PrintTo(const ErrnoCase& row, std::ostream* os)
{
    *os << row.name;
}

class ErrnoNumbers : public ::testing::TestWithParam<ErrnoCase> {};

// A missing entry under an existing folder is a missing file; everything else is decided by
// errno alone.
TEST_P(ErrnoNumbers, MapToTheRunTimeNumber)
{
    QTemporaryDir dir;
    // This function returns the number where raiseFileError throws it. The file x.bmp is not
    // created, but its folder exists, so ENOENT counts as a missing file.
    EXPECT_EQ(qly::fileErrorNumber(GetParam().errorCode, dir.path() + "/x.bmp"), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Table, ErrnoNumbers, ::testing::Values(
    ErrnoCase{"MissingFile", ENOENT, 53},
    ErrnoCase{"NotAFolder", ENOTDIR, 76},
    ErrnoCase{"Access", EACCES, 70},
    ErrnoCase{"NotPermitted", EPERM, 70},
    ErrnoCase{"ReadOnlyDisk", EROFS, 70},
    ErrnoCase{"InputOutput", EIO, 57},
    ErrnoCase{"NoSuchDevice", ENXIO, 68},
    ErrnoCase{"NoDevice", ENODEV, 68},
    ErrnoCase{"NoMedium", ENOMEDIUM, 71},
    ErrnoCase{"NameTooLong", ENAMETOOLONG, 52},
    ErrnoCase{"Invalid", EINVAL, 52},
    ErrnoCase{"Busy", EBUSY, 75}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test beside the parameterised suite of the same name; the table's tests run under the
// "Table/" prefix, so the two do not clash. The code is the ENOENT that gives 53 in the table, and
// the absent "no" folder alone turns it into 76.
TEST(ErrnoNumbers, AMissingEntryUnderAMissingFolderIsAMissingPath)
{
    QTemporaryDir dir;
    EXPECT_EQ(qly::fileErrorNumber(ENOENT, dir.path() + "/no/x.bmp"), 76);
}
