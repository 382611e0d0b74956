#pragma once

#include "CommonDialog.h"
#include "DialogParentForm.h"
#include "ElementArray.h"
#include "Grips.h"

#include <QMdiSubWindow>
#include <QTimer>

#include <cstdint>
#include <exception>
#include <memory>

namespace qly {

class ButtonInput;
class ButtonMenus;
class clsButton;

// A shape of the face drawn by the window itself, under every element.
struct FaceShape {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    bool Visible = false;
    uint32_t BackColor = 0x00FFFFFF;
};

// The document window: one per button, inside the main window. It shows the face, holds
// the element controls its document drives and offers the command interface through which
// the main window, the element dialogs and the print dialog reach the document. The
// commands are also callable by name through the object layer.
class frmButton : public QMdiSubWindow, public DialogParentForm {
    Q_OBJECT
    Q_PROPERTY(qint32 BackgroundColor READ BackgroundColor)

    // First, so the element arrays can be given it as their container.
    QWidget* canvas_;

public:
    explicit frmButton(QWidget* parent = nullptr);
    ~frmButton() override;

    // --- the public command interface ---
    Q_INVOKABLE void ProcessInsertCommand(qint32 intType);
    Q_INVOKABLE void ProcessDuplicateCommand();
    Q_INVOKABLE void ProcessSaveCommand();
    Q_INVOKABLE void ProcessSaveAsCommand();
    Q_INVOKABLE void ProcessCopyCommand();
    Q_INVOKABLE void ProcessCutCommand();
    Q_INVOKABLE void ProcessPasteCommand();
    Q_INVOKABLE void ProcessCenterCommand();
    Q_INVOKABLE void ProcessDeleteCommand();
    Q_INVOKABLE void ProcessToFrontCommand();
    Q_INVOKABLE void ProcessToBackCommand();
    Q_INVOKABLE void ProcessFontEnlargeCommand();
    Q_INVOKABLE void ProcessFontShrinkCommand();
    Q_INVOKABLE void ProcessUnderlineCommand(bool blnPressed);
    Q_INVOKABLE void ProcessItalicCommand(bool blnPressed);
    Q_INVOKABLE void ProcessBoldCommand(bool blnPressed);
    Q_INVOKABLE void ProcessPrintCommand();
    Q_INVOKABLE void ProcessJustifyCommand(short intAlignment);
    Q_INVOKABLE void ProcessUndoCommand();
    Q_INVOKABLE void ProcessRefreshCommand();
    Q_INVOKABLE void ProcessPrintPreviewCommand();
    Q_INVOKABLE void ProcessRotateCommand();
    Q_INVOKABLE void ProcessTransparentCommand();
    Q_INVOKABLE void ProcessFontChangeCommand(const QString& strFontName);
    Q_INVOKABLE void ProcessOpenButtonCommand(const QString& strString);
    Q_INVOKABLE void ProcessScanCommand();
    Q_INVOKABLE void ProcessAspectRatioCommand(bool blnFlag);
    qint32 BackgroundColor() const;
    Q_INVOKABLE void PrintButton(qint32 lngPrinterHeight, qint32 lngPrinterLeft, qint32 lngPrinterTop,
                                 qint32 lngPrinterWidth, QObject* objPEGPrinter, QObject* objPrinter,
                                 float sngScalingFactorX, float sngScalingFactorY);
    Q_INVOKABLE void CopyProperties(QObject* ctlSource, QObject* ctlDest, bool blnCopyPosition, bool blnCopySize,
                                    bool blnCopyFile) override;
    void UnloadElement(Element* element) override;

    // --- private commands, reached from the window's menus ---
    void FormBackColor();
    void ProcessPropertiesCommand();

    // --- the close step: asks to save a changed document; false keeps the window open ---
    bool Form_QueryUnload();
    // Closes the window after its query step has already allowed it.
    void closeQueried();

    clsButton& document() const { return *objButton; }
    // The window's mouse, drag and key handling.
    ButtonInput& input() const { return *input_; }
    // The window's menu bar menus and popups.
    ButtonMenus& menus() const { return *menus_; }
    QWidget* canvas() const { return canvas_; }
    ElementArray& array(ElementKind kind);
    void repaintFace();
    // The face grew from its size before: translucent shapes that reach into the pixels it
    // gained copy again what lies behind them there, which lay outside the face when they
    // copied it.
    void faceGrew(const QSize& before);
    // Brings the keyboard to the face, where the window's keys are handled, unless it is in
    // this window already; a window that is not active gets it when it next becomes active.
    void takeKeyboard();
    // Offers Paste once the clipboard holds an element: the main window's toolbar key and
    // this window's own Paste items, its face popup's included.
    void EnablePasteCommands();

    bool blnLayoutDone = false;
    int32_t lngDragX = 0;
    int32_t lngDragY = 0;
    bool blnPickTransparent = false;
    // False lets this window's next close skip its save prompt (an open that found no
    // file unloads its window so); the close sets it back.
    bool blnPromptSave = true;

    FaceShape shpCircle;
    FaceShape shpInnerBorder;
    GripArray picResize{canvas_};
    FocusRectangle shpFocusRect{canvas_};
    CommonDialog cdlColor;
    QTimer tmrStartup;

    ElementArray lumImage;
    ElementArray lumShape;
    ElementArray lumText;
    ElementArray lumCurvix;

    // The window's capture: a failure recorded by an element library is reported with that
    // record, which is then cleared.
    void ReportError(const QString& procedure, int32_t line, std::exception_ptr failure);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void tmrStartup_Timer();
    void loadTemplates();
    template <typename Body>
    void command(const char* procedure, Body&& body);

    std::unique_ptr<clsButton> objButton;
    ButtonInput* input_ = nullptr;
    ButtonMenus* menus_ = nullptr;
    bool queried_ = false;
    bool unloaded_ = false;
};

} // namespace qly
