// The commands of picture elements: turning through the rotate dialog, the see-through
// colour picked by a click, and a new picture from the scanner.
#include "clsButton.h"

#include "ElementDialog.h"
#include "ElementDialogs.h"
#include "ErrorReport.h"
#include "MessageBox.h"
#include "PictureBudget.h"
#include "PropertySets.h"
#include "WaitCursor.h"
#include "frmButton.h"

#include "gdi/Dc.h"
#include "runtime/RuntimeError.h"
#include "runtime/VbNumber.h"

#include <QCoreApplication>

namespace qly {

namespace {

// The scanning control could not be created.
constexpr int32_t kCannotCreateControl = 339;

// The pick reads at a fixed 15 twips to the pixel, whatever the screen's own.
constexpr double kPickTwipsPerPixel = 15;

// The selected picture; any other kind gets the message and null.
Element* pictureOr(Element* selected, const QString& message, QWidget* form)
{
    // With nothing selected this returns null without a message, so a caller needs one null test
    // to stop in both cases.
    if (!selected || selected->kind() == kPicture)
        return selected;
    MsgBox(message, vbOKOnly, kAppTitle, form);
    return nullptr;
}

} // namespace

int32_t clsButton::PickPixel(float twips)
{
    // The twips are converted before the division and the quotient again after it: 300 twips give
    // 300 / 15, pixel 20.
    return vb::N(vb::N(twips) / kPickTwipsPerPixel);
}

void clsButton::Rotate()
{
    guarded(QStringLiteral("Rotate"), [&](int32_t& line) {
        if (!Form_)
            return;
        QPointer<Element> element = pictureOr(SelectedControl_, QStringLiteral("You can't rotate this object"), Form_);
        if (!element)
            return;
        // Read before the dialog runs, because this is the value put back when the turned picture
        // proves too large.
        const QVariant angle = element->get(QStringLiteral("RotationAngle"));
        if (!EditInDialog(ElementDialogKind::Rotate, element))
            return;
        // Checked after the dialog, so the cost is that of the picture as now turned. A refusal
        // restores the angle and repaints, and returns before IsDirty_ is set.
        if (!hasPictureRoomToTurn(*element)) {
            element->let(QStringLiteral("RotationAngle"), angle);
            refreshWithHourglass(Form_, *element);
            return;
        }
        line = 2;
        ShowGrips();
        IsDirty_ = true;
    });
}

bool clsButton::hasPictureRoomToTurn(Element& element) const
{
    QList<QPointer<Element>> others = ZOrderList_;
    // The picture's own cost is added separately below, so leaving it in the list would count it
    // twice.
    others.removeAll(&element);
    const std::optional<PictureCost> cost = pictureCost(element);
    // A picture without a cost may turn, and so may one that exceeds some limit other than memory.
    if (!cost || pictureTally(others).exceededBy(*cost) != PictureBudget::Memory)
        return true;
    MsgBox(QStringLiteral("The pictures of this button would take more memory together than a button may, so \"%1\" "
                          "is not turned. Delete a picture before turning this one.")
               .arg(pictureName(element)),
           vbExclamation, kAppTitle, Form_);
    return false;
}

void clsButton::Transparent(bool blnTransparent, float X, float Y)
{
    guarded(QStringLiteral("Transparent"), [&](int32_t& line) {
        if (!Form_)
            return;
        Element* element = pictureOr(SelectedControl_, QStringLiteral("You can't make this transparent"), Form_);
        if (!element)
            return;
        WaitCursor hourglass(Form_);
        element->let(QStringLiteral("Transparent"), blnTransparent);
        // Switching transparency off needs no colour: X and Y go unread and TransparentColor keeps
        // its value.
        if (blnTransparent) {
            line = 2;
            gdi::Dc* dc = gdi::Dc::fromHandle(element->get(QStringLiteral("hdc")).toInt());
            if (!dc)
                vb::raise(vb::kInvalidProcedureCall);
            // X and Y arrive in twips: a click at 450, 150 reads the pixel at 30, 10.
            element->let(QStringLiteral("TransparentColor"), dc->getPixel(PickPixel(X), PickPixel(Y)));
        }
        line = 3;
        element->Refresh();
        IsDirty_ = true;
    });
}

void clsButton::Scan()
{
    guarded(QStringLiteral("Scan"), [&](int32_t& line) {
        if (!Form_ || !hasRoomForElement())
            return;
        ElementArray& pictures = Form_->lumImage;
        // One past the highest index in use, so the new picture cannot collide with a loaded one.
        const auto index = int16_t(pictures.UBound() + 1);
        QPointer<Element> element = pictures.Load(index);
        // Hidden before events are processed, so the empty picture does not show while the dialog
        // is open.
        element->setVisible(false);
        QCoreApplication::processEvents();
        line = 2;
        ElementDialogRequest request;
        request.dialog = ElementDialogKind::Scan;
        request.element = element;
        request.parentForm = Form_;
        // A dialog that could not run leaves no hidden picture behind.
        try {
            ShowElementDialog(request);
        } catch (...) {
            // The picture may have gone while the dialog ran, so it is unloaded only if both the
            // pointer and the array still have it.
            if (element && ElementSurvived(pictures, index))
                pictures.UnloadNow(index);
            // Only the missing scanning control gets its own message; any other failure is
            // rethrown unchanged to guarded.
            if (toVbError(std::current_exception()).number() != kCannotCreateControl)
                throw;
            MsgBox(QStringLiteral("The scanner software has not been properly installed."), vbOKOnly | vbCritical,
                   kAppTitle, Form_);
            return;
        }
        line = 3;
        // The dialog can also return normally with the picture gone; the document then stays as it
        // was.
        if (!element || !ElementSurvived(pictures, index))
            return;
        setSelectedControl(element);
        // Placed while still hidden, so it first appears at its final position.
        element->Move(90, 90);
        element->setVisible(true);
        refreshWithHourglass(Form_, *element);
        line = 4;
        // The picture joins the stacking list only here, so an abandoned scan leaves no entry in
        // it.
        ZOrderAdd(element, kFront);
        Refresh();
        ShowFocusRectangle();
        selectInserted();
        IsDirty_ = true;
    });
}

} // namespace qly
