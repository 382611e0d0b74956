#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace qly {

class frmButton;
struct PopupRequest;

// The document window's menu bar (File, Edit, Insert, Format, Window, Help) and its five
// popup menus, built from tables. The main window shows the bar menus of the active
// document window. Items are found by name: "mnuEditDup", or "mnuEditCutCopyPaste(2)" for
// an item of an array.
class ButtonMenus : public QObject {
    Q_OBJECT

public:
    explicit ButtonMenus(frmButton& window);

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuInsert = nullptr;
    QMenu* mnuFormat = nullptr;
    QMenu* mnuWindow = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuFormatImage = nullptr;

    QMenu* mnuFormPopup = nullptr;
    QMenu* mnuImagePopUp = nullptr;
    QMenu* mnuShapePopUp = nullptr;
    QMenu* mnuTextPopUp = nullptr;
    QMenu* mnuCurvixPopup = nullptr;

    // The six menus of the bar, in order.
    QList<QMenu*> barMenus() const;
    // The item of that name in any of the window's menus; null when there is none.
    QAction* item(const QString& name) const;

    // The opening handlers: they run each time that menu or submenu opens.
    void mnuEdit_Click();
    void mnuFormat_Click();
    void mnuFormatImage_Click();
    void mnuFormatShowTips_Click();

    // Shows the popup a press asks for, with its picture and art-text states.
    void showPopup(const PopupRequest& request);
    // Offers Paste in this window after its own Cut or Copy.
    void EnablePaste();

    // The shape code of the Change Shape item at index (menu order shows Up before Left).
    static int shapeCode(int index);
    // The seventeen art-text shape captions, code 1 first.
    static const QStringList& curvixShapeCaptions();

    // Runs a popup menu at a point of the screen; tests replace it.
    static std::function<void(QMenu*, QPoint)>& popupRunner();

private:
    QMenu* addMenu(QMenu* parent, const char* name, const QString& caption);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> action);
    void buildFile();
    void buildEdit();
    void buildInsert();
    void buildFormat();
    void buildWindow();
    void buildHelp();
    void buildPopups();
    void addShapeItems(QMenu* menu);
    void addCurvixShapeItems(QMenu* menu, const char* name);
    void addPopupChanges(QMenu* menu, const char* name, const QStringList& captions);
    void tickCurvixShape(const char* name, int shape);
    void fillWindowList();
    template <typename Body>
    void opening(const char* procedure, Body&& body);

    frmButton& window_;
};

} // namespace qly
