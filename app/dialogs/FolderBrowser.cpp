#include "FolderBrowser.h"

#include "FileSystemObject.h"

#include <QDir>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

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

// What an entry of the folder list stands for, and how deep it sits in the path.
constexpr int kFolderRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;

bool isEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Shows each folder entry indented by its depth, so the path reads as a tree.
class IndentedEntries : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int indent = option->fontMetrics.horizontalAdvance(QLatin1Char('M'));
        option->rect.adjust(index.data(kDepthRole).toInt() * indent, 0, 0, 0);
    }
};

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
    setItemDelegate(new IndentedEntries(this));
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Q_EMIT navigate(folderOf(item)); });
}

void FolderList::setPath(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const FolderEntries entries = ListFolder(clean);
    clear();
    const QStringList names = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder = QStringLiteral("/");
    const int openDepth = int(names.size());
    addFolder(folder, folder, 0, openDepth);
    for (int depth = 1; depth <= openDepth; ++depth) {
        folder = JoinFolderAndFile(folder, names[depth - 1]);
        addFolder(names[depth - 1], folder, depth, openDepth);
    }
    for (const QString& name : entries.folders)
        addFolder(name, JoinFolderAndFile(clean, name), openDepth + 1, openDepth);
    // The open folder's own folders come into view below it, with as much of the path
    // above it as still fits.
    scrollToItem(item(count() - 1));
    scrollToItem(currentItem());
    path_ = clean;
    Q_EMIT Change();
}

void FolderList::addFolder(const QString& name, const QString& folder, int depth, int openDepth)
{
    auto* item = new QListWidgetItem(name, this);
    item->setData(kFolderRole, folder);
    item->setData(kDepthRole, depth);
    // The folders on the path are open, the open one's folders closed.
    item->setIcon(style()->standardIcon(depth <= openDepth ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    if (depth == openDepth) {
        QFont bold = font();
        bold.setBold(true);
        item->setFont(bold);
        setCurrentItem(item);
    }
}

QString FolderList::folderOf(const QListWidgetItem* item) const
{
    return item->data(kFolderRole).toString();
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    QListWidget::keyPressEvent(event);
    // The list's own Enter activates the entry; the dialog's default button must not act too.
    if (isEnterKey(event) && currentItem())
        event->accept();
}

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, &FileList::Click);
}

// A file chosen with the keys is chosen as a click chooses it.
void FileList::keyPressEvent(QKeyEvent* event)
{
    if (isEnterKey(event) && !FileName().isEmpty()) {
        event->accept();
        Q_EMIT Enter();
        return;
    }
    const QString before = FileName();
    QListWidget::keyPressEvent(event);
    // A key that leaves no file chosen (Ctrl with an arrow moves without choosing) chooses nothing.
    const QString after = FileName();
    if (!after.isEmpty() && after != before)
        Q_EMIT Click();
}

// Like a file list box, the list never lets go of its chosen file: Ctrl with a click or
// with Space chooses the file again instead of leaving none, which would name the folder.
QItemSelectionModel::SelectionFlags FileList::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & QItemSelectionModel::Deselect)
        command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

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
