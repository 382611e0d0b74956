#include "SharedPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QTransform>

#include <map>
#include <optional>

#include <sys/stat.h>

#include "runtime/RuntimeError.h"

namespace toolkit {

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
    std::weak_ptr<const StdPicture> picture;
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

// The last file that failed to load: asking again for the same file in the same state (the
// element that took the name asks for its type next) fails the same way without reading it.
struct Failure {
    QString key;
    FileStamp stamp;
    vb::Error error;
};

std::optional<Failure>& lastFailure()
{
    static std::optional<Failure> failure;
    return failure;
}

QString keyOf(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

std::shared_ptr<const StdPicture> loaded(const QString& key, const FileStamp& stamp, const QString& path)
{
    try {
        return std::make_shared<const StdPicture>(LoadPicture(path));
    } catch (const vb::Error& error) {
        lastFailure() = Failure{key, stamp, error};
        throw;
    }
}

// A turned copy keeps the picture it was made from, so no other picture takes that address
// while the copy is found by it.
struct Turned {
    std::shared_ptr<const StdPicture> source;
    QImage image;
};

std::map<std::pair<const StdPicture*, int>, std::weak_ptr<const QImage>>& turnedImages()
{
    static std::map<std::pair<const StdPicture*, int>, std::weak_ptr<const QImage>> table;
    return table;
}

} // namespace

std::shared_ptr<const StdPicture> sharedPicture(const QString& path)
{
    if (path.isEmpty())
        return std::make_shared<const StdPicture>();
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) // missing, a folder or unreadable: the loader raises its error
        return std::make_shared<const StdPicture>(LoadPicture(path));
    auto& table = heldPictures();
    const QString key = keyOf(path);
    const auto found = table.find(key);
    if (found != table.end() && found->second.stamp == *stamp) {
        if (auto held = found->second.picture.lock())
            return held;
    }
    const std::optional<Failure>& failure = lastFailure();
    if (failure && failure->key == key && failure->stamp == *stamp)
        throw failure->error;
    auto picture = loaded(key, *stamp, path);
    forgetReleased(table);
    table[key] = Held{*stamp, picture};
    return picture;
}

std::shared_ptr<const StdPicture> heldPicture(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    const auto& table = heldPictures();
    const auto found = table.find(keyOf(path));
    return found == table.end() ? nullptr : found->second.picture.lock();
}

std::shared_ptr<const QImage> sharedTurnedImage(const std::shared_ptr<const StdPicture>& picture, int quarterTurns)
{
    const int turns = quarterTurns & 3;
    if (turns == 0 || picture->Type != PictureType::Bitmap || picture->image.isNull())
        return {picture, &picture->image};
    auto& table = turnedImages();
    const std::pair<const StdPicture*, int> key{picture.get(), turns};
    if (const auto found = table.find(key); found != table.end()) {
        if (auto held = found->second.lock())
            return held;
    }
    // Qt turns clockwise for positive angles on a y-down image; ours go the other way.
    auto turned = std::make_shared<const Turned>(
        Turned{picture, picture->image.transformed(QTransform().rotate(-90.0 * turns))});
    std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<const QImage> image(turned, &turned->image);
    table[key] = image;
    return image;
}

} // namespace toolkit
