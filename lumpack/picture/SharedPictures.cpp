#include "SharedPictures.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>

#include <sys/stat.h>

namespace lumpack {

namespace {

// What tells one state of a file from another: rewritten, replaced or touched, one of these
// changes.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    timespec modified{};

    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && changed.tv_sec == o.changed.tv_sec
               && changed.tv_nsec == o.changed.tv_nsec && modified.tv_sec == o.modified.tv_sec
               && modified.tv_nsec == o.modified.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_ctim, st.st_mtim};
}

struct Held {
    FileStamp stamp;
    std::weak_ptr<const toolkit::StdPicture> picture;
};

// Only pictures someone still holds are found here: the table never keeps pixels alive.
std::map<QString, Held>& heldPictures()
{
    static std::map<QString, Held> table;
    return table;
}

void forgetReleased(std::map<QString, Held>& table)
{
    std::erase_if(table, [](const auto& entry) { return entry.second.picture.expired(); });
}

} // namespace

std::shared_ptr<const toolkit::StdPicture> sharedPicture(const QString& path)
{
    if (path.isEmpty())
        return std::make_shared<const toolkit::StdPicture>();
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) // missing, a folder or unreadable: the loader raises its error
        return std::make_shared<const toolkit::StdPicture>(toolkit::LoadPicture(path));
    auto& table = heldPictures();
    const QString key = QFileInfo(path).absoluteFilePath();
    const auto found = table.find(key);
    if (found != table.end() && found->second.stamp == *stamp) {
        if (auto held = found->second.picture.lock())
            return held;
    }
    auto picture = std::make_shared<const toolkit::StdPicture>(toolkit::LoadPicture(path));
    forgetReleased(table);
    table[key] = Held{*stamp, picture};
    return picture;
}

} // namespace lumpack
