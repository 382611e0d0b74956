// Selecting elements and resizing the selection with its grips.
#include "clsButton.h"

#include "DragGeometry.h"
#include "MainToolbars.h"
#include "PropertySets.h"
#include "frmButton.h"
#include "frmMain.h"

#include "runtime/RuntimeError.h"
#include "toolkit/StdFont.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QToolBar>

namespace qly {

namespace {

TwipBox boxOf(const Element& element)
{
    return {element.Left(), element.Top(), element.Width(), element.Height()};
}

// Entry i holds the corner of grip i, so a grip's Index() also finds its place in the result.
GripPlaces placesOf(const GripArray& grips)
{
    GripPlaces places{};
    for (int i = GripArray::LBound(); i <= GripArray::UBound(); ++i)
        places.at(std::size_t(i)) = {grips(i).Left(), grips(i).Top()};
    return places;
}

void setKey(QToolBar* toolbar, const char* key, bool enabled)
{
    // A key the toolbar does not have is skipped without an error.
    if (QAction* action = MainToolbars::Key(toolbar, QLatin1String(key)))
        action->setEnabled(enabled);
}

void pressKey(QToolBar* toolbar, const char* key, bool pressed)
{
    // setChecked emits toggled but not triggered, so showing a state here does not count as a
    // click on the key.
    if (QAction* action = MainToolbars::Key(toolbar, QLatin1String(key)))
        action->setChecked(pressed);
}

toolkit::StdFont* fontOf(const Element& element)
{
    // A text element without a usable font raises error 91 instead of returning null, so in
    // SelectControl a null font only means the selection is not text.
    auto* font = qobject_cast<toolkit::StdFont*>(element.get(QStringLiteral("Font")).value<QObject*>());
    if (!font)
        vb::raise(91);
    return font;
}

} // namespace

bool clsButton::ClickedInControl(float X, float Y, Element*& ctlControl) const
{
    // Both lists are filled together and skip deleted elements, so an index from hitTest fits
    // either. With A, a deleted entry and B in ZOrderList_, a hit on B gives 1, which is B in
    // elements but the deleted entry in ZOrderList_.
    QList<TwipBox> boxes;
    QList<Element*> elements;
    for (const QPointer<Element>& entry : ZOrderList_) {
        if (!entry)
            continue;
        boxes.append(boxOf(*entry));
        elements.append(entry.data());
    }
    const int found = hitTest(boxes, X, Y);
    // A miss leaves ctlControl untouched, so callers must go by the return value.
    if (found < 0)
        return false;
    ctlControl = elements.at(found);
    return true;
}

void clsButton::SelectControl()
{
    guarded(QStringLiteral("SelectControl"), [&](int32_t& line) {
        if (!SelectedControl_ || !Form_)
            return;
        const ElementKind kind = SelectedControl_->kind();
        frmMain* main = frmMain::instance();
        // Without a main window the toolbars are skipped, but the grips still appear.
        if (main) {
            line = 2;
            const bool picture = kind == kPicture;
            setKey(main->tlbTools, "Rotate", picture);
            // ImageType is read only when the selection is a picture, as the && stops earlier for
            // other kinds. A picture of type 2 leaves the key disabled.
            setKey(main->tlbTools, "Transparent",
                   picture && SelectedControl_->get(QStringLiteral("ImageType")).toInt() != 2);
            if (picture)
                main->tlbTools->update();
            line = 3;
            const bool text = kind == kText || kind == kArtText;
            toolkit::StdFont* font = text ? fontOf(*SelectedControl_) : nullptr;
            // For a picture or shape font is null, which releases all three keys left pressed by
            // an earlier text selection.
            pressKey(main->tlbGeneral, "Bold", font && font->Bold());
            pressKey(main->tlbGeneral, "Italic", font && font->Italic());
            pressKey(main->tlbGeneral, "Underline", font && font->Underline());
            setKey(main->tlbGeneral, "Cut", true);
            setKey(main->tlbGeneral, "Copy", true);
            line = 4;
            if (font) {
                // Showing the selection's font is no font command: a clean document stays clean.
                const QSignalBlocker quiet(main->cboFontName);
                main->ReflectCurrentFont(font->Name());
            }
        }
        line = 5;
        ShowGrips();
    });
}

void clsButton::MoveGrips(Grip* ctlControl, float sngBeginX, float sngEndX, float sngBeginY, float sngEndY,
                          bool blnLockAspectRatio)
{
    guarded(QStringLiteral("MoveGrips"), [&](int32_t& line) {
        if (!ctlControl || !Form_)
            return;
        // The element's size starts as 0 by 0 and stays so when nothing is selected.
        GripDrag drag{ctlControl->Index(), sngBeginX, sngEndX, sngBeginY, sngEndY, blnLockAspectRatio, 0, 0};
        if (SelectedControl_) {
            drag.elementWidth = SelectedControl_->Width();
            drag.elementHeight = SelectedControl_->Height();
        }
        line = 2;
        // All new places are computed from one snapshot, so moving one grip cannot affect the
        // result for the next. The element itself does not move here; Resize later reads its box
        // from the grips.
        const GripPlaces before = placesOf(Form_->picResize);
        const GripPlaces after = moveGrips(before, drag);
        line = 3;
        for (int i = GripArray::LBound(); i <= GripArray::UBound(); ++i) {
            const TwipPoint& place = after.at(std::size_t(i));
            // Grips whose place did not change are left alone, which spares them a needless move.
            if (!(place == before.at(std::size_t(i))))
                Form_->picResize(i).Move(place.Left, place.Top);
        }
    });
}

void clsButton::Resize(Grip* picSizer)
{
    guarded(QStringLiteral("Resize"), [&](int32_t& line) {
        if (!SelectedControl_ || !Form_ || !picSizer)
            return;
        // The new box comes from where the grips stand now, so MoveGrips must have placed them
        // before this call.
        const TwipBox box = resizedBox(placesOf(Form_->picResize), picSizer->Index(), boxOf(*SelectedControl_));
        // A locked corner dragged past the far side gives no box: the element stays as it is.
        if (!(box.Width > 0 && box.Height > 0))
            return;
        line = 2;
        // Collected after the early returns and before the first change, so undo sees the old size
        // and a refused resize collects nothing.
        UndoCollectInfo();
        line = 4;
        // Set before the move, so the picture is already in this mode when its new size arrives.
        if (SelectedControl_->kind() == kPicture)
            SelectedControl_->let(QStringLiteral("DrawToControlSize"), true);
        line = 5;
        SelectedControl_->Move(box.Left, box.Top, box.Width, box.Height);
        line = 6;
        refreshWithHourglass(Form_, *SelectedControl_);
    });
}

} // namespace qly
