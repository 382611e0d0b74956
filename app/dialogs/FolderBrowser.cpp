#include "FolderBrowser.h"

#include "FileSystemObject.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace qly {

namespace {

namespace fs = std::filesystem;

std::unique_ptr<FolderListing>& listingSlot()
{
    static std::unique_ptr<FolderListing> listing = std::make_unique<DiskFolderListing>();
    return listing;
}

void sortByName(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

// A folder that is not there is a missing path, never a missing file.
[[noreturn]] void raiseFolderError(const std::error_code& error, const QString& path)
{
    raiseFileError(error.value() == ENOENT ? ENOTDIR : error.value(), path);
}

QString parentOf(const QString& path)
{
    const QString parent = QDir::cleanPath(path + QStringLiteral("/.."));
    return parent.isEmpty() ? QStringLiteral("/") : parent;
}

} // namespace

FolderEntries DiskFolderListing::list(const QString& path)
{
    FolderEntries entries;
    std::error_code error;
    fs::directory_iterator it(fs::path(path.toStdString()), error);
    if (error)
        raiseFolderError(error, path);
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        const QString name = QString::fromStdString(it->path().filename().string());
        if (name.startsWith(QLatin1Char('.')))
            continue;
        std::error_code typeError;
        if (it->is_directory(typeError))
            entries.folders.append(name);
        else if (it->is_regular_file(typeError))
            entries.files.append(name);
    }
    if (error)
        raiseFolderError(error, path);
    sortByName(entries.folders);
    sortByName(entries.files);
    return entries;
}

FolderEntries ListFolder(const QString& path)
{
    return listingSlot()->list(path);
}

std::unique_ptr<FolderListing> setFolderListing(std::unique_ptr<FolderListing> listing)
{
    std::swap(listingSlot(), listing);
    return listing;
}

QString JoinFolderAndFile(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool MatchesPattern(const QString& name, const QString& pattern)
{
    const QStringList wildcards = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::any_of(wildcards.begin(), wildcards.end(), [&](const QString& wildcard) {
        const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(wildcard.trimmed()),
                                       QRegularExpression::CaseInsensitiveOption);
        return match.match(name).hasMatch();
    });
}

QString DriveOf(const QString& path)
{
    const QString root = QStorageInfo(path).rootPath();
    return root.isEmpty() ? QStringLiteral("/") : root;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && volume.rootPath() != QLatin1String("/"))
            roots.append(volume.rootPath());
    }
    sortByName(roots);
    roots.removeDuplicates();
    addItem(QStringLiteral("/"));
    addItems(roots);
    connect(this, &QComboBox::activated, this, &DriveList::Change);
}

void DriveList::setDrive(const QString& drive)
{
    const QSignalBlocker quiet(this);
    int position = findText(drive);
    if (position < 0) {
        addItem(drive);
        position = count() - 1;
    }
    setCurrentIndex(position);
}

FolderList::FolderList(QWidget* parent, const QString& startPath) : QListWidget(parent), path_(startPath)
{
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Q_EMIT navigate(folderOf(item)); });
}

void FolderList::setPath(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const FolderEntries entries = ListFolder(clean);
    clear();
    if (clean != QLatin1String("/"))
        addItem(QStringLiteral(".."));
    addItems(entries.folders);
    path_ = clean;
    Q_EMIT Change();
}

QString FolderList::folderOf(const QListWidgetItem* item) const
{
    if (item->text() == QLatin1String(".."))
        return parentOf(path_);
    return JoinFolderAndFile(path_, item->text());
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

void FileList::setPath(const QString& path)
{
    fill(QDir::cleanPath(path), pattern_);
}

void FileList::setPattern(const QString& pattern)
{
    fill(path_, pattern);
}

QString FileList::FileName() const
{
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::fill(const QString& path, const QString& pattern)
{
    QStringList names;
    if (!path.isEmpty()) {
        const FolderEntries entries = ListFolder(path);
        for (const QString& name : entries.files) {
            if (MatchesPattern(name, pattern))
                names.append(name);
        }
    }
    clear();
    addItems(names);
    path_ = path;
    pattern_ = pattern;
}

} // namespace qly
