#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QMainWindow;
class QToolBar;

namespace qly {

struct KeySpec;
struct Route;

// The main window's two toolbars and its font box. Every key and the font box act on the
// active document window by calling its command by name; the keys are enabled by the
// number of open document windows.
class MainToolbars : public QObject {
    Q_OBJECT

public:
    using DocumentSource = std::function<QObject*()>;

    // activeDocument gives the window commands go to (null when none is open); newDocument
    // makes a new document window (null when it cannot be made).
    MainToolbars(QMainWindow* main, DocumentSource activeDocument, DocumentSource newDocument);

    QToolBar* tlbGeneral = nullptr;
    QToolBar* tlbTools = nullptr;
    QComboBox* cboFontName = nullptr;

    // The key of that name on the toolbar, compared with regard to letter case; null when
    // the toolbar has none.
    static QAction* Key(const QToolBar* toolbar, const QString& key);

    void tlbGeneral_ButtonClick(QAction* button);
    void tlbTools_ButtonClick(QAction* button);
    void cboFontName_Click();

    // A new document window that asks for the file to open in it.
    void OpenButton(const QString& procedure);

    // Fills the font box without running its handler: there may be no window to take it.
    void FillFontBox(const QStringList& names);
    // Selects the first font and runs the handler once, also when the box already showed it.
    void SelectFirstFont();
    void ReflectCurrentFont(const QString& strFontName);
    void SetAspectRatio(bool& blnPressed);

    // The enabled states of the keys and the font box for none or some open windows.
    void EnableForOpenWindows(bool anyOpen);
    // "Cut" and "Copy" for the active document window's selection, "Paste" for the
    // clipboard's content.
    void EnableEditKeys(bool elementSelected, bool clipboardHoldsElement);

private:
    void addKeys(QToolBar* toolbar, const KeySpec* keys, size_t count);
    void route(QAction* button, const Route* routes, size_t count);
    QObject* requireDocument() const;

    DocumentSource activeDocument_;
    DocumentSource newDocument_;
};

} // namespace qly
