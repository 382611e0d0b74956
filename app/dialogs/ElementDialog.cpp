/*
 * Carries an element dialog from its first show to its commit or cancel, and supplies the steps
 * concrete dialogs share. The first show fits the layout and queues an activation, which runs
 * Form_Activate and reports its failures; a window of the program that closes over the dialog
 * queues another through the list of open dialogs. PickFont and FillPreview write only to the
 * preview, and Commit copies it into the element through frmParentForm, which must be set before
 * that. Commit closes with accept() and so skips Form_Cancel, while reject() has to pass it.
 */
#include "ElementDialog.h"

#include "PropertySets.h"
#include "TwipLayout.h"

#include "runtime/RuntimeError.h"
#include "toolkit/OleColor.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace qly {

namespace {

constexpr int32_t kInvalidPropertyValue = 380;
constexpr int32_t kObjectVariableNotSet = 91;

// The dialogs open now, so a closing window of the program can find the one beneath it.
QList<QPointer<ElementDialog>>& openDialogs()
{
    static QList<QPointer<ElementDialog>> dialogs;
    return dialogs;
}

// A small palette for the colour buttons, used where the icon theme has no picker.
QIcon colourButtonIcon()
{
    // Drawn at the first call, because a QPixmap needs the running application object. With a
    // one-pixel pen a 7 by 7 rectangle covers 8 by 8 pixels, so the four squares fill the pixmap:
    // i = 3 starts at (8, 8).
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(Qt::black);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < 4; ++i) {
            painter.setBrush(colours[i]);
            painter.drawRect((i % 2) * 8, (i / 2) * 8, 7, 7);
        }
        return QIcon::fromTheme(QStringLiteral("color-picker"), QIcon(pixmap));
    }();
    return icon;
}

} // namespace

Element* MakePreview(ElementKind kind, QWidget* container, float left, float top, float width, float height)
{
    Element* preview = Element::create(kind, kPreviewIndex, container);
    preview->Move(left, top, width, height);
    preview->setVisible(true);
    return preview;
}

QComboBox* DropDownList(QWidget* parent, int left, int top, int width)
{
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    placeInTwips(list, left, top, width, 315);
    return list;
}

QFrame* DividerLine(QWidget* parent, int left, int top, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    placeInTwips(line, left, top, width, 30);
    return line;
}

void ClickListEntry(QComboBox* list, int position)
{
    if (position < 0 || position >= list->count())
        vb::raise(kInvalidPropertyValue);
    {
        // The blocker silences currentIndexChanged; its scope ends before activated is emitted,
        // since a blocked list would swallow that signal too.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(position);
    }
    Q_EMIT list->activated(position);
}

bool ClickListedEntry(QComboBox* list, int position)
{
    if (position < 0 || position >= list->count()) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
        return false;
    }
    ClickListEntry(list, position);
    return true;
}

Swatch Swatch::make(QWidget* parent, const QString& caption, int left, int top)
{
    Swatch swatch;
    // Along the row the caption ends at left + 1095, the button spans left + 1125 to left + 1500
    // and the colour label left + 1560 to left + 2295.
    swatch.lblColorDesc = labelInTwips(parent, caption, left, top + 60, 1095, 255);
    swatch.cmdColor = new QToolButton(parent);
    swatch.cmdColor->setIcon(colourButtonIcon());
    placeInTwips(swatch.cmdColor, left + 1125, top, 375, 375);
    swatch.lblColor = labelInTwips(parent, QString(), left + 1560, top + 45, 735, 285);
    swatch.lblColor->setFrameShape(QFrame::Box);
    swatch.lblColor->setAutoFillBackground(true);
    swatch.paint(0x00FFFFFF);
    return swatch;
}

void Swatch::paint(uint32_t oleColor)
{
    QPalette colours = lblColor->palette();
    colours.setColor(QPalette::Window, toolkit::toQColor(oleColor));
    lblColor->setPalette(colours);
    // The palette holds only the converted QColor, so the OLE value is kept beside it and shown()
    // returns exactly what was passed, for example 0x8000000F.
    lblColor->setProperty("oleColor", oleColor);
}

uint32_t Swatch::shown() const
{
    return lblColor->property("oleColor").toUInt();
}

void Swatch::setInUse(bool inUse, uint32_t colour)
{
    cmdColor->setEnabled(inUse);
    lblColorDesc->setEnabled(inUse);
    paint(colour);
}

void fitSwatchCaptions(std::span<Swatch> column)
{
    int need = 0;
    for (const Swatch& swatch : column)
        need = std::max(need, swatch.lblColorDesc->sizeHint().width());
    for (Swatch& swatch : column) {
        // A caption 73 pixels wide in a column that needs 90 grows by 17, and its button and label
        // move by the same 17. A second pass finds a shift of 0 and moves nothing.
        const int shift = need - swatch.lblColorDesc->width();
        if (shift <= 0)
            continue;
        swatch.lblColorDesc->resize(need, swatch.lblColorDesc->height());
        for (QWidget* right : {static_cast<QWidget*>(swatch.cmdColor), static_cast<QWidget*>(swatch.lblColor)})
            right->move(right->x() + shift, right->y());
    }
}

uint32_t PickColor(CommonDialog& dialog, uint32_t current)
{
    dialog.Flags = 3;
    dialog.Color = current;
    dialog.ShowColor();
    return dialog.Color;
}

void PickFont(CommonDialog& dialog, Element& preview, bool underlineFromPreview)
{
    dialog.Flags = 0x40003;
    dialog.FontName = readMember(preview, "Font.Name").toString();
    dialog.FontBold = readMember(preview, "Font.Bold").toBool();
    dialog.FontItalic = readMember(preview, "Font.Italic").toBool();
    dialog.FontSize = readMember(preview, "Font.Size").toDouble();
    // When this is skipped, the dialog object's own FontUnderline stays as it was and is still
    // written to the preview below.
    if (underlineFromPreview)
        dialog.FontUnderline = readMember(preview, "Font.Underline").toBool();
    dialog.ShowFont();
    // An error raised by ShowFont skips these writes and leaves the preview's font untouched.
    writeMember(preview, "Font.Name", dialog.FontName);
    writeMember(preview, "Font.Bold", dialog.FontBold);
    writeMember(preview, "Font.Italic", dialog.FontItalic);
    writeMember(preview, "Font.Underline", dialog.FontUnderline);
    writeMember(preview, "Font.Size", dialog.FontSize);
}

void OwnWindowClosed()
{
    QList<QPointer<ElementDialog>>& dialogs = openDialogs();
    dialogs.removeAll(nullptr);
    // Only the dialog the window closed over becomes active; one with a window of its own
    // still open above it waits for that one.
    for (const QPointer<ElementDialog>& dialog : std::as_const(dialogs)) {
        // At most one dialog can be the active modal widget, and it is found only if the closing
        // window has already left the modal stack.
        if (dialog && QApplication::activeModalWidget() == dialog.data())
            dialog->queueActivation();
    }
}

ElementDialog::ElementDialog(const QString& name, const QString& caption, int widthTwips, int heightTwips)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(toolkit::Screen::twipsToPixelsX(widthTwips), toolkit::Screen::twipsToPixelsY(heightTwips));
    centreOnScreen(this);
    openDialogs().append(this);
}

ElementDialog::~ElementDialog()
{
    // The weak pointers still point here, because Qt clears them only in the base class
    // destructors, so the comparison finds the entry.
    openDialogs().removeAll(this);
}

void ElementDialog::reject()
{
    if (Form_Cancel())
        QDialog::reject();
}

void ElementDialog::RelayErrorsOf(Element* first, Element* second)
{
    relayFirst_ = first;
    relaySecond_ = second;
}

void ElementDialog::ReportError(const QString& procedure, int32_t line, std::exception_ptr failure)
{
    ReportErrorWithRelay(objectName(), procedure, line, failure, {relayFirst_.data(), relaySecond_.data()});
}

void ElementDialog::RefreshPreview(Element& preview)
{
    refreshWithHourglass(this, preview);
}

void ElementDialog::FillPreview(Element* element, Element* preview)
{
    if (!frmParentForm)
        vb::raise(kObjectVariableNotSet);
    frmParentForm->CopyProperties(element, preview, false, false, false);
}

void ElementDialog::Commit(Element* preview, Element* element, bool blnCopySize, bool blnCopyFile)
{
    // Without an element the dialog just closes and needs no parent. An error raised in this block
    // skips accept(), so the dialog stays open.
    if (element) {
        if (!frmParentForm)
            vb::raise(kObjectVariableNotSet);
        frmParentForm->CopyProperties(preview, element, false, blnCopySize, blnCopyFile);
    }
    accept();
}

void ElementDialog::UnloadElement(Element* element)
{
    // Null is tested before the parent, so a cancel with nothing to unload succeeds even when no
    // parent is set.
    if (!element)
        return;
    if (!frmParentForm)
        vb::raise(kObjectVariableNotSet);
    frmParentForm->UnloadElement(element);
}

int ElementDialog::ShowChildDialog(QDialog& child)
{
    // exec() returns once the child has closed, which lets OwnWindowClosed find this dialog on top
    // again.
    const int result = child.exec();
    OwnWindowClosed();
    return result;
}

void ElementDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time a hidden dialog is shown again; the flag limits the layout
    // fit and the first activation to one run.
    if (!shown_) {
        shown_ = true;
        fitFixedLayout(this);
        queueActivation();
    }
}

// Activation comes after the event that caused it, as the toolkit's own activation does,
// so the handler that showed an error dialog has ended first.
void ElementDialog::queueActivation()
{
    // A report from the activation itself must not activate again, or a failing fill
    // would bring the error dialog back forever.
    if (activating_)
        return;
    // With this as the context object, Qt drops the queued call if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, [this] { activate(); }, Qt::QueuedConnection);
}

void ElementDialog::activate()
{
    // Tested again because the call was queued: the dialog may have closed since, or an error
    // dialog's event loop may deliver a second queued activation while the first still runs.
    if (!isVisible() || activating_)
        return;
    // Lowers the flag on every way out, but only after guarded has returned, so an error report
    // shown from within still finds it raised.
    struct Lower {
        bool& flag;
        ~Lower() { flag = false; }
    } lower{activating_};
    activating_ = true;
    guarded(QStringLiteral("Form_Activate"), [&](int32_t&) { Form_Activate(); });
}

} // namespace qly
