// The edits of one property group of the selected element: alignment, font style, size,
// name and colour, the text, the outline and fill of shapes and art text, centring on the
// face and the property dialogs.
#include "clsButton.h"

#include "ElementDialogs.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "PropertySets.h"
#include "frmButton.h"
#include "frmMain.h"

#include "runtime/RuntimeError.h"
#include "toolkit/StdFont.h"
#include "toolkit/TextBudget.h"

namespace qly {

namespace {

// Reads the Font member through the element's generic get and casts the QObject it holds. It
// raises instead of returning null, so callers use the reference unchecked. The font returned is
// the element's own object, so setting a property on it edits the element directly.
toolkit::StdFont& fontOf(const Element& element)
{
    auto* font = qobject_cast<toolkit::StdFont*>(element.get(QStringLiteral("Font")).value<QObject*>());
    if (!font)
        vb::raise(91);
    return *font;
}

// Text always; art text only in the two half-circle shapes, whose size the font sets.
bool sizeFollowsFont(const Element& element)
{
    if (element.kind() == kText)
        return true;
    if (element.kind() != kArtText)
        return false;
    const int shape = element.get(QStringLiteral("Shape")).toInt();
    return shape == 16 || shape == 17;
}

// The colour member a colour command edits.
QString colourMember(const Element& element)
{
    // Shapes and styled texts both come out as ForeColor, which lets ChooseColor serve FontColor
    // and ShapeColor alike.
    return element.kind() == kArtText ? QStringLiteral("FillColor") : QStringLiteral("ForeColor");
}

} // namespace

// The gate for the commands below. It gives null when there is no window, no selection or a
// selection of another kind, and the caller then returns before it changes or marks anything.
Element* clsButton::SelectedOf(std::initializer_list<ElementKind> kinds) const
{
    if (!Form_ || !SelectedControl_)
        return nullptr;
    for (ElementKind kind : kinds) {
        if (SelectedControl_->kind() == kind)
            return SelectedControl_;
    }
    return nullptr;
}

// Runs the dialog on an existing element and repaints it. False means the element no longer
// exists, so the caller must not touch it.
bool clsButton::EditInDialog(ElementDialogKind dialog, const QPointer<Element>& element)
{
    ElementDialogRequest request;
    // An art text travels in its own field of the request; every other kind goes in element.
    request.dialog = dialog;
    (element->kind() == kArtText ? request.artText : request.element) = element;
    request.parentForm = Form_;
    ShowElementDialog(request);
    // The QPointer turns null if the element was destroyed while the dialog ran, so it is tested
    // again before the repaint.
    if (!element)
        return false;
    refreshWithHourglass(Form_, *element);
    return true;
}

// Common path for simple edits: find the element, apply edit, repaint, then mark the document. If
// edit throws, the steps after it are skipped and the document is not marked here. The text edits
// pass grips as true because they can change the room the text takes; shape and colour edits leave
// the grips alone.
void clsButton::EditSelected(const QString& procedure, std::initializer_list<ElementKind> kinds,
                             const std::function<void(Element&)>& edit, bool grips)
{
    guarded(procedure, [&](int32_t& line) {
        Element* element = SelectedOf(kinds);
        if (!element)
            return;
        edit(*element);
        // line belongs to guarded and is passed by reference, so the last step reached is still
        // known there if a later call throws.
        line = 2;
        refreshWithHourglass(Form_, *element);
        if (grips)
            ShowGrips();
        line = 3;
        IsDirty_ = true;
    });
}

void clsButton::JustifyText(int16_t intAlignment)
{
    EditSelected(QStringLiteral("JustifyText"), {kText},
                 [&](Element& element) { element.let(QStringLiteral("Alignment"), intAlignment); }, true);
}

// A style toggle is an edit like any other: the document asks to be saved afterwards.
void clsButton::FontBold(bool blnValue)
{
    EditSelected(QStringLiteral("FontBold:Let"), {kText, kArtText},
                 [&](Element& element) { fontOf(element).setBold(blnValue); }, true);
}

void clsButton::FontItalic(bool blnValue)
{
    EditSelected(QStringLiteral("FontItalic:Let"), {kText, kArtText},
                 [&](Element& element) { fontOf(element).setItalic(blnValue); }, true);
}

// Styled text only, unlike bold and italic. An art text gets its underline through the Font dialog
// instead.
void clsButton::FontUnderline(bool blnValue)
{
    EditSelected(QStringLiteral("FontUnderline:Let"), {kText},
                 [&](Element& element) { fontOf(element).setUnderline(blnValue); }, true);
}

void clsButton::ChangeShape(int16_t intShape)
{
    EditSelected(QStringLiteral("ChangeShape"), {kShape},
                 [&](Element& element) { element.let(QStringLiteral("Shape"), intShape); }, false);
}

// A cancelled dialog leaves the colour it started from; the document is still marked.
void clsButton::ChooseColor(const QString& procedure, std::initializer_list<ElementKind> kinds)
{
    EditSelected(procedure, kinds, [&](Element& element) {
        CommonDialog& dialog = Form_->cdlColor;
        // With CancelError off, a cancelled dialog returns normally and the code below it still
        // runs. That is why Color has to be loaded with the present colour before ShowColor.
        dialog.CancelError = false;
        dialog.Flags = 3;
        dialog.Color = element.get(colourMember(element)).toUInt();
        dialog.ShowColor();
        element.let(colourMember(element), dialog.Color);
    }, false);
}

void clsButton::FontColor()
{
    ChooseColor(QStringLiteral("FontColor"), {kText, kArtText});
}

void clsButton::ShapeColor()
{
    ChooseColor(QStringLiteral("ShapeColor"), {kShape});
}

void clsButton::FontNameChange(const QString& strFontName)
{
    guarded(QStringLiteral("FontNameChange"), [&](int32_t& line) {
        Element* element = SelectedOf({kText, kArtText});
        if (!element)
            return;
        // Marked before the change, unlike in EditSelected, so the document counts as changed even
        // if setting the name throws.
        IsDirty_ = true;
        fontOf(*element).setName(strFontName);
        line = 2;
        refreshWithHourglass(Form_, *element);
        ShowGrips();
    });
}

// Enlarge steps up by 2 points and Shrink down by 2 while the size is above 6 points.
void clsButton::StepFontSize(const QString& procedure, double step)
{
    guarded(procedure, [&](int32_t& line) {
        Element* element = SelectedOf({kPicture, kShape, kText, kArtText});
        if (!element)
            return;
        const bool larger = step > 0;
        // The font stays null for pictures, shapes and art texts whose size does not follow the
        // font. Those get the refusal message for either direction.
        toolkit::StdFont* font = sizeFollowsFont(*element) ? &fontOf(*element) : nullptr;
        // The size after the step is what counts: a result exactly at kLargestFontSize is allowed,
        // one above it is refused.
        if (!font || (larger && font->Size() + step > toolkit::kLargestFontSize)) {
            MsgBox(larger ? QStringLiteral("Can't make this larger") : QStringLiteral("Can't make this smaller"),
                   vbOKOnly, kAppTitle, Form_);
            return;
        }
        // Tests the size before the step, so the result can fall below 6: 8 goes to 6 and is then
        // refused, while 7 still goes to 5.
        if (!larger && font->Size() <= 6) {
            MsgBox(QStringLiteral("You cannot make the font any smaller"), vbOKOnly, kAppTitle, Form_);
            return;
        }
        font->setSize(font->Size() + step);
        line = 2;
        refreshWithHourglass(Form_, *element);
        ShowGrips();
        IsDirty_ = true;
    });
}

void clsButton::FontEnlarge()
{
    StepFontSize(QStringLiteral("FontEnlarge"), 2);
}

void clsButton::FontShrink()
{
    StepFontSize(QStringLiteral("FontShrink"), -2);
}

// A line break would end the text's line in the button file, so the answer keeps none.
void clsButton::SetText()
{
    guarded(QStringLiteral("SetText"), [&](int32_t& line) {
        Element* element = SelectedOf({kText, kArtText});
        if (!element)
            return;
        QString answer = InputBox(QStringLiteral("Enter new text"), QStringLiteral("Enter New Text"),
                                  element->get(QStringLiteral("Text")).toString(), Form_);
        // Breaks go first, so an answer made only of them counts as empty and they use up none of
        // the allowed length.
        answer.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        // An empty answer keeps the old text and leaves the document unmarked, so this command
        // cannot blank a text.
        if (answer.isEmpty())
            return;
        if (answer.size() > toolkit::kMaxTextLength) {
            answer.truncate(toolkit::kMaxTextLength);
            MsgBox(QStringLiteral("A text may have at most %1 characters; the new text is cut to that length.")
                       .arg(toolkit::kMaxTextLength),
                   vbExclamation, kAppTitle, Form_);
        }
        line = 2;
        element->let(QStringLiteral("Text"), answer);
        refreshWithHourglass(Form_, *element);
        IsDirty_ = true;
        ShowGrips();
    });
}

void clsButton::ChangeCurvixShape(int16_t intShape)
{
    guarded(QStringLiteral("ChangeCurvixShape"), [&](int32_t& line) {
        Element* element = SelectedOf({kArtText});
        // Choosing the shape the art text already has does nothing, so it neither repaints nor
        // marks the document.
        if (!element || element->get(QStringLiteral("Shape")).toInt() == intShape)
            return;
        element->let(QStringLiteral("Shape"), intShape);
        line = 2;
        refreshWithHourglass(Form_, *element);
        IsDirty_ = true;
    });
}

void clsButton::Font()
{
    guarded(QStringLiteral("Font"), [&](int32_t& line) {
        Element* element = SelectedOf({kArtText});
        if (!element)
            return;
        toolkit::StdFont& font = fontOf(*element);
        // The colour commands use this same dialog object, so its flags and cancel mode are set
        // again before each showing.
        CommonDialog& dialog = Form_->cdlColor;
        dialog.CancelError = false;
        // All five values are loaded first because all five are written back afterwards, whether
        // or not the user changed them.
        dialog.FontName = font.Name();
        dialog.FontBold = font.Bold();
        dialog.FontItalic = font.Italic();
        dialog.FontUnderline = font.Underline();
        dialog.FontSize = font.Size();
        dialog.Flags = 0x40003;
        dialog.ShowFont();
        line = 2;
        font.setSize(dialog.FontSize);
        font.setName(dialog.FontName);
        font.setBold(dialog.FontBold);
        font.setItalic(dialog.FontItalic);
        font.setUnderline(dialog.FontUnderline);
        line = 3;
        refreshWithHourglass(Form_, *element);
        line = 4;
        // The main window may be absent; the font change stands without it.
        if (frmMain* main = frmMain::instance())
            main->ReflectCurrentFont(dialog.FontName);
        IsDirty_ = true;
    });
}

void clsButton::Center()
{
    guarded(QStringLiteral("Center"), [&](int32_t& line) {
        Element* element = SelectedOf({kPicture, kShape, kText, kArtText});
        if (!element)
            return;
        // Has to come before Move, or the record would hold the new position.
        UndoCollectInfo();
        line = 2;
        const FaceShape& circle = Form_->shpCircle;
        // Shifts the element by the distance between the two centres. With a circle at Left 100
        // and Width 2000, cx is 1100; an element at Left 300 and Width 600 has ex 600, so it moves
        // by 500 to Left 800, and its centre is then 1100.
        const float cx = circle.Width / 2 + circle.Left;
        const float cy = circle.Height / 2 + circle.Top;
        const float ex = element->Width() / 2 + element->Left();
        const float ey = element->Height() / 2 + element->Top();
        element->Move(element->Left() + (cx - ex), element->Top() + (cy - ey));
        line = 3;
        SelectiveRefresh();
        IsDirty_ = true;
        ShowGrips();
    });
}

// Cancel also marks the document: the dialog may have changed the element on the way.
void clsButton::ShowProperties()
{
    guarded(QStringLiteral("ShowProperties"), [&](int32_t& line) {
        // Pictures are not accepted here. The QPointer is shared with EditInDialog by reference,
        // so both see it turn null if the element goes.
        QPointer<Element> element = SelectedOf({kShape, kText, kArtText});
        if (!element)
            return;
        const ElementDialogKind dialog = element->kind() == kShape ? ElementDialogKind::Shape : ElementDialogKind::Text;
        if (!EditInDialog(dialog, element))
            return;
        line = 2;
        // A shape is marked with the focus rectangle, both kinds of text with the grips.
        if (element->kind() == kShape)
            ShowFocusRectangle();
        else
            ShowGrips();
        IsDirty_ = true;
    });
}

} // namespace qly
