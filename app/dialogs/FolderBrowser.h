#pragma once

// The three lists of the picture file dialog: the drives (mounted volumes, the root first),
// the folders of one folder and the files of one folder that match a pattern. They are
// filled synchronously, so what a test sets is listed when the call returns. Reading a
// folder goes through FolderListing, so tests can make a listing fail as a real disk does.

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

#include <memory>

namespace qly {

// What one folder holds, each part sorted by name without regard to case; hidden entries
// (names starting with ".") are left out.
struct FolderEntries {
    QStringList folders;
    QStringList files;
};

// Reads folders. The program reads the disk; a failure raises vb::Error with the file
// error's number (a folder that is not there: 76).
class FolderListing {
public:
    virtual ~FolderListing() = default;
    virtual FolderEntries list(const QString& path) = 0;
};

class DiskFolderListing : public FolderListing {
public:
    FolderEntries list(const QString& path) override;
};

// Reads path through the installed listing.
FolderEntries ListFolder(const QString& path);
// Installs a listing and returns the previous one.
std::unique_ptr<FolderListing> setFolderListing(std::unique_ptr<FolderListing> listing);

// folder and name joined by one "/", also when folder is the root.
QString JoinFolderAndFile(const QString& folder, const QString& name);
// Whether name matches one of the ";"-separated wildcards of pattern, without regard to case.
bool MatchesPattern(const QString& name, const QString& pattern);
// The mount point that holds path ("/" when none closer does).
QString DriveOf(const QString& path);

// The drive list: the mounted volumes, "/" first.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent);
    QString Drive() const { return currentText(); }
    // Selects drive (adding it when it is not listed) without raising Change.
    void setDrive(const QString& drive);

Q_SIGNALS:
    // The user chose another drive.
    void Change();
};

// The folder list: the path down to Path, one entry for each ancestor from the root, then
// Path itself, marked as the open folder (current and selected), then the folders of Path,
// each level indented one step further. Activating an entry asks for that folder with
// navigate; Enter on an entry activates it and goes no further. The list changes only when
// setPath succeeds.
class FolderList : public QListWidget {
    Q_OBJECT

public:
    // Starts in startPath without reading it.
    FolderList(QWidget* parent, const QString& startPath);
    QString Path() const { return path_; }
    // Lists path; on success it becomes Path and Change is raised (also for the same path).
    void setPath(const QString& path);
    // The folder an entry of the list stands for.
    QString folderOf(const QListWidgetItem* item) const;

Q_SIGNALS:
    void Change();
    void navigate(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One entry at depth (the root is 0); the entry at openDepth is the open folder.
    void addFolder(const QString& name, const QString& folder, int depth, int openDepth);

    QString path_;
};

// The file list: the files of Path that match Pattern. Choosing a file with the mouse or
// the keys raises Click; Enter on a chosen file raises Enter.
class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent);
    QString Path() const { return path_; }
    // Each lists the folder again; nothing changes when that fails.
    void setPath(const QString& path);
    void setPattern(const QString& pattern);
    // The selected file's name; empty when none is selected.
    QString FileName() const;

Q_SIGNALS:
    void Click();
    void Enter();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void fill(const QString& path, const QString& pattern);

    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

} // namespace qly
