/*
 * Runs the main window: it starts the session, holds the document windows in a work area and shuts
 * down again. MDIForm_Load does the start in a fixed order, from folders and fonts through the
 * first document to the tip and the library check. After that, activations in the work area reach
 * followActiveDocument, which swaps the menu bar and sets toolbar keys for the document in use.
 * closeEvent asks the documents first and calls MDIForm_Unload once they agree. gInstance gives
 * other code access to the window between its constructor and destructor.
 */
#include "frmMain.h"

#include "ErrorReport.h"
#include "KeyboardReturn.h"
#include "LockKeyPanels.h"
#include "MessageBox.h"
#include "ProgramPaths.h"
#include "MainToolbars.h"
#include "Settings.h"
#include "WindowArrangement.h"
#include "clsButton.h"
#include "frmAbout.h"
#include "ButtonMenus.h"
#include "frmButton.h"
#include "frmClipBoard.h"
#include "frmIdea.h"
#include "modGeneral.h"
#include "modMain.h"
#include "modRegistry.h"

#include "objects/ObjectFactory.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

namespace qly {

namespace {

const QString kName = QStringLiteral("frmMain");
frmMain* gInstance = nullptr;
constexpr int kFolderAttempts = 3;

// file and expected go into the message to the user; module is the name looked up among the loaded
// libraries.
struct ControlLibrary {
    const char* file;
    const char* expected;
    const char* module;
};

constexpr ControlLibrary kControlLibraries[] = {
    {"lumpack.ocx", "1.0.0.71", "liblumpack.so"},
    {"Curvix.ocx", "2.1.0.68", "libCurvix.so"},
};

// The loaded library module of that file name, found without regard to case.
QString loadedModule(const QString& module)
{
    // A version suffix counts as a match too: liblumpack.so finds liblumpack.so.1, while the added
    // dot keeps liblumpack.so2 out. An empty result means the list holds no such library.
    for (const QString& path : objects::loadedLibraries()) {
        const QString name = QFileInfo(path).fileName();
        if (name.compare(module, Qt::CaseInsensitive) == 0
            || name.startsWith(module + QLatin1Char('.'), Qt::CaseInsensitive))
            return path;
    }
    return {};
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this))
{
    gInstance = this;
    setObjectName(kName);
    setCentralWidget(mdiArea_);
    // The program's own icon for every window; a document window takes its title bar's
    // picture from here when it is made.
    QApplication::setWindowIcon(QIcon(ProgramPaths::iconFile()));
    mdiArea_->setBackground(palette().color(QPalette::Dark));
    // When the active document closes (also a new window whose open was cancelled), the
    // one used before it comes back, not the first one created.
    mdiArea_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    resize(800, 600);

    toolbars_ = new MainToolbars(
        this, [this]() -> QObject* { return qobject_cast<frmButton*>(mdiArea_->currentSubWindow()); },
        []() -> QObject* { return NewButton(); });
    tlbGeneral = toolbars_->tlbGeneral;
    tlbTools = toolbars_->tlbTools;
    cboFontName = toolbars_->cboFontName;
    buildMenus();
    buildStatusBar();
    // Connected last, because followActiveDocument uses the toolbars and menus set up above.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &frmMain::followActiveDocument);
    new KeyboardReturn(this);
}

void frmMain::buildMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                             void (frmMain::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // Remembered so that followActiveDocument can put the window's own menus back when no document
    // is left.
    ownMenus_.append(file);
    item(file, "mnuFileNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), &frmMain::mnuFileNew_Click);
    item(file, "mnuFileOpen", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
         &frmMain::mnuFileOpen_Click);
    file->addSeparator();
    // The bar shows a document window's menus while one is open: the window itself keeps
    // Exit's shortcut alive then.
    addAction(item(file, "mnuFileExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                   &frmMain::mnuFileExit_Click));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    ownMenus_.append(help);
    item(help, "mnuHelpAbout", QStringLiteral("&About Quillory..."), QKeySequence(), &frmMain::mnuHelpAbout_Click);
}

// A null window (the work area lost its activation, or its last window closed) stands for
// the current document while one is open.
frmButton* frmMain::activeOpenDocument(QMdiSubWindow* window) const
{
    auto* document = qobject_cast<frmButton*>(window ? window : mdiArea_->currentSubWindow());
    // A window being closed is hidden first; the top-most open one takes its place.
    if (!document || document->isHidden()) {
        document = nullptr;
        // StackingOrder lists the topmost window last, so the last one that is not hidden wins;
        // with all of them hidden the result is null.
        for (frmButton* open : documentWindows()) {
            if (!open->isHidden())
                document = open;
        }
    }
    return document;
}

void frmMain::followActiveDocument(QMdiSubWindow* window)
{
    frmButton* document = activeOpenDocument(window);
    const QList<QMenu*> menus = document ? document->menus().barMenus() : ownMenus_;
    // This only takes the menus off the bar; the QMenu objects live on and can be added again.
    menuBar()->clear();
    for (QMenu* menu : menus)
        menuBar()->addMenu(menu);
    // Each document has its own aspect lock: the key shows the one now active.
    if (document)
        MainToolbars::Key(tlbTools, QStringLiteral("Aspect"))->setChecked(document->document().LockAspectRatio());
    followEditState(document);
}

// The keys, Ctrl+X, Ctrl+C and Ctrl+V act on the window in use: another window's selection
// or a window just closed must not leave them off for an element the user sees selected.
void frmMain::followEditState(const frmButton* document)
{
    if (document)
        toolbars_->EnableEditKeys(document->document().SelectedControl() != nullptr, frmClipBoard::currentType() != 0);
}

// Information only: the program's name, the lock keys and the time of day.
void frmMain::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("staBottom"));
    auto* name = new QLabel(kAppTitle, this);
    name->setToolTip(kAppTitle);
    statusBar()->addWidget(name, 1);
    new LockKeyPanels(statusBar());
    auto* clock = new QLabel(this);
    statusBar()->addPermanentWidget(clock);
    auto* tick = new QTimer(this);
    const auto showTime = [clock] { clock->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat)); };
    connect(tick, &QTimer::timeout, clock, showTime);
    // Fills the clock at once; the first timeout comes a second later.
    showTime();
    tick->start(1000);
}

void frmMain::mnuFileNew_Click()
{
    NewButton();
}

void frmMain::mnuFileOpen_Click()
{
    toolbars_->OpenButton(QStringLiteral("mnuFileOpen_Click"));
}

// The About window ignores its own failures.
void frmMain::mnuHelpAbout_Click()
{
    try {
        frmAbout about(this);
        about.exec();
    } catch (...) {
    }
}

void frmMain::SetAspectRatio(bool& blnPressed)
{
    toolbars_->SetAspectRatio(blnPressed);
}

void frmMain::ReflectCurrentFont(const QString& strFontName)
{
    toolbars_->ReflectCurrentFont(strFontName);
}

void frmMain::TileHorizontally()
{
    ArrangeWindows(mdiArea_, vbTileHorizontal);
}

void frmMain::TileVertically()
{
    ArrangeWindows(mdiArea_, vbTileVertical);
}

void frmMain::Cascade()
{
    ArrangeWindows(mdiArea_, vbCascade);
}

void frmMain::ArrangeIcons()
{
    ArrangeWindows(mdiArea_, vbArrangeIcons);
}

frmMain::~frmMain()
{
    // The work area outlives this part of the window and activates its closing windows.
    disconnect(mdiArea_, nullptr, this, nullptr);
    // A newer window may have taken the slot in its constructor, and its entry has to stay.
    if (gInstance == this)
        gInstance = nullptr;
}

frmMain* frmMain::instance()
{
    return gInstance;
}

// The order matters: the fonts must be in the box before SelectFirstFont, and the first document
// must exist before a file named on the command line can be opened through it. line holds the
// number of the step under way.
void frmMain::MDIForm_Load(const QString& strCommandLine)
{
    guarded(kName, QStringLiteral("MDIForm_Load"), [&](int32_t& line) {
        CheckFolders();
        line = 2;
        PopulateCombo();
        line = 3;
        showMaximized();
        frmButton* first = NewButton();
        // Having no document while the program is ending is a quiet stop; otherwise it is raised
        // as an error, since the steps below use first.
        if (!first && programEnding())
            return;
        if (!first)
            vb::raise(91);
        // From here on, closing an error report no longer ends the program (see
        // frmError::cmdClose_Click), so this waits until there is a document to work with.
        setMainWindowShown(true);
        line = 4;
        toolbars_->SelectFirstFont();
        line = 6;
        setWindowTitle(kAppTitle);
        line = 7;
        if (!strCommandLine.isEmpty())
            first->ProcessOpenButtonCommand(strCommandLine);
        line = 8;
        showTips();
        line = 9;
        clipboard_ = std::make_unique<frmClipBoard>();
        line = 10;
        // Handles the events already waiting, such as painting, before the version check can put
        // up a modal message.
        QCoreApplication::processEvents();
        line = 11;
        CheckFileVersions();
    });
}

void frmMain::showTips()
{
    if (GetSetting(QStringLiteral("ideas"), QStringLiteral("show"), QStringLiteral("yes")) == QLatin1String("no"))
        return;
    // The constructor has already drawn the tip, so an unattended run can print it without showing
    // the dialog. frmIdea::done is not called then, and the stored setting stays as it was.
    frmIdea idea(this);
    // Nobody answers an unattended run: the tip goes to the error output instead.
    if (Unattended()) {
        std::fprintf(stderr, "quillory: tip \"%s\"\n", qPrintable(idea.txtIdea->toPlainText()));
        return;
    }
    idea.exec();
}

void frmMain::PopulateCombo()
{
    guarded(kName, QStringLiteral("PopulateCombo"), [&](int32_t&) {
        toolbars_->FillFontBox(gastrFonts);
        // The list is handed over just once: a second call would find it empty unless it had been
        // filled again.
        gastrFonts.clear();
    });
}

// Runs the step up to three times. True means go on, not that the step worked: it is also the
// result of No and of the third failure, which asks nothing more. An answer other than Yes or No
// gives false. A step that fails throughout, with Yes each time, shows two messages and returns
// true.
bool frmMain::folderStep(const std::function<void()>& step)
{
    for (int attempt = 1;; ++attempt) {
        try {
            step();
            return true;
        } catch (...) {
            const vb::Error error = toVbError(std::current_exception());
            if (attempt >= kFolderAttempts)
                return true;
            const int answer = MsgBox(kAppTitle + QStringLiteral(" could not prepare its folders: ")
                                          + error.description() + QStringLiteral(".\r\n\r\nTry again?"),
                                      vbYesNoCancel | vbExclamation, kAppTitle, this);
            if (answer == vbNo)
                return true;
            if (answer != vbYes)
                return false;
        }
    }
}

void frmMain::CheckFolders()
{
    objFSO = std::make_unique<FileSystemObject>();
    QDir().mkpath(ProgramPaths::userFolder());
    const QString buttons = ProgramPaths::buttonsFolder();
    if (!folderStep([&] {
            if (!objFSO->FolderExists(buttons))
                objFSO->CreateFolder(buttons);
        }))
        return;
    // The result of folderStep does not tell whether the step succeeded, so prepared records that
    // prepare returned without throwing, and madeTemp holds what it returned. CreateAssociation
    // needs both.
    bool prepared = false;
    bool madeTemp = false;
    folderStep([&] {
        madeTemp = workingFolder_.prepare();
        prepared = true;
    });
    if (prepared && madeTemp)
        CreateAssociation();
}

QString frmMain::VersionMessage(const QString& libraryFile, const QString& expected, const QString& found)
{
    if (found.isEmpty() || found == expected)
        return {};
    return QStringLiteral("You are using the incorrect version of ") + libraryFile + QStringLiteral(".") + "\r\n"
        + QStringLiteral("v") + expected + QStringLiteral(" was expected.  v") + found + QStringLiteral(" was found.");
}

// Shows one message for each library that differs. A throw inside the loop leaves the whole body,
// so the libraries after it are not checked.
void frmMain::CheckFileVersions()
{
    guarded(kName, QStringLiteral("CheckFileVersions"), [&](int32_t& line) {
        objFSO = std::make_unique<FileSystemObject>();
        for (const ControlLibrary& library : kControlLibraries) {
            line = 2;
            const QString path = loadedModule(QString::fromLatin1(library.module));
            line = 3;
            const QString found = path.isEmpty() ? QString() : objects::libraryFileVersion(path);
            line = 4;
            const QString message = VersionMessage(QString::fromLatin1(library.file),
                                                   QString::fromLatin1(library.expected), found);
            if (!message.isEmpty())
                MsgBox(message, vbOKOnly | vbCritical, kAppTitle, this);
        }
        objFSO.reset();
    });
}

QList<frmButton*> frmMain::documentWindows() const
{
    QList<frmButton*> windows;
    // Runs from the bottom window to the topmost; activeOpenDocument relies on this order.
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        if (auto* document = qobject_cast<frmButton*>(window))
            windows.append(document);
    }
    return windows;
}

// Looks at the oldest window alone: if that one is hidden, not laid out yet or not a document, the
// result is empty even when others are ready.
QString frmMain::FirstWindowCaption() const
{
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    auto* first = windows.isEmpty() ? nullptr : qobject_cast<frmButton*>(windows.constFirst());
    return first && first->blnLayoutDone && first->isVisible() ? first->windowTitle() : QString();
}

void frmMain::enableDocumentCommands(bool enabled)
{
    toolbars_->EnableForOpenWindows(enabled);
    // Comes second so that its setting of the edit keys, made from the selection and the
    // clipboard, is the one that stands.
    if (enabled)
        followEditState(activeOpenDocument(nullptr));
}

void frmMain::enablePaste()
{
    // Searches the whole object tree below this window, so an action is reached by having the
    // object name Paste, whichever toolbar or menu it sits in.
    for (QAction* action : findChildren<QAction*>(QStringLiteral("Paste")))
        action->setEnabled(true);
}

void frmMain::mnuFileExit_Click()
{
    close();
}

// Every document window is asked before any closes, so a Cancel keeps them all.
bool frmMain::QueryUnloadDocuments()
{
    // One list serves both loops, so the windows closed in the second are the ones asked in the
    // first, and closing them does not disturb the iteration.
    const QList<frmButton*> windows = documentWindows();
    for (frmButton* window : windows) {
        if (!window->Form_QueryUnload())
            return false;
    }
    for (frmButton* window : windows)
        window->closeQueried();
    return true;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    bool allowed = false;
    try {
        allowed = QueryUnloadDocuments();
    } catch (...) {
        // A throw counts as Cancel: the main window stays open and nothing is unloaded.
        allowed = false;
    }
    if (!allowed)
        return event->ignore();
    MDIForm_Unload();
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    if (unloaded_)
        return;
    // Set before the work, so a further call during or after the unload returns at once.
    unloaded_ = true;
    guarded(kName, QStringLiteral("MDIForm_Unload"), [&](int32_t& line) {
        clipboard_.reset();
        line = 2;
        // Only the working folder this run prepared goes; other runs' stay theirs.
        workingFolder_.remove();
        line = 3;
        objFSO.reset();
    });
    QCoreApplication::quit();
}

} // namespace qly
