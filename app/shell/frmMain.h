#pragma once

#include "FileSystemObject.h"
#include "WorkingFolder.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace qly {

class frmButton;
class frmClipBoard;
class MainToolbars;

// The main window: the document windows in its work area, the font box, the File menu's
// Exit; it starts the document side of the program and ends it.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    static frmMain* instance();

    QMdiArea* mdiArea() const { return mdiArea_; }
    MainToolbars& toolbars() const { return *toolbars_; }
    QComboBox* cboFontName = nullptr;
    QToolBar* tlbGeneral = nullptr;
    QToolBar* tlbTools = nullptr;

    // The members other windows call.
    void SetAspectRatio(bool& blnPressed);
    void ReflectCurrentFont(const QString& strFontName);
    void TileHorizontally();
    void TileVertically();
    void Cascade();
    void ArrangeIcons();

    // The load: folders, font box, first document window, the command line's file, tips,
    // clipboard, library versions.
    void MDIForm_Load(const QString& strCommandLine);
    void PopulateCombo();
    void CheckFolders();
    void CheckFileVersions();

    // The message for a control library of another version; empty when none is due.
    static QString VersionMessage(const QString& libraryFile, const QString& expected, const QString& found);

    // The document windows in the main window, in their stacking order.
    QList<frmButton*> documentWindows() const;
    // The caption of the first document window once its face is laid out; empty before.
    QString FirstWindowCaption() const;

    void enableDocumentCommands(bool enabled);
    void enablePaste();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // The bar shows the active document window's menus, or the main window's own; the
    // "Aspect" key shows that window's aspect lock.
    void followActiveDocument(QMdiSubWindow* window);
    frmButton* activeOpenDocument(QMdiSubWindow* window) const;
    // "Cut" and "Copy" follow the document's selection, "Paste" the clipboard.
    void followEditState(const frmButton* document);
    void buildStatusBar();
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuHelpAbout_Click();
    void mnuFileExit_Click();
    bool QueryUnloadDocuments();
    void MDIForm_Unload();
    // One folder step, offered again while the user asks, at most a few times.
    bool folderStep(const std::function<void()>& step);
    void showTips();

    QMdiArea* mdiArea_;
    MainToolbars* toolbars_;
    std::unique_ptr<FileSystemObject> objFSO;
    std::unique_ptr<frmClipBoard> clipboard_;
    WorkingFolder workingFolder_;
    QList<QMenu*> ownMenus_;
    bool unloaded_ = false;
};

} // namespace qly
