/*
 * Lets the user restyle one shape on a preview element and copies the result to the real shape on
 * OK. Construction builds the controls and fills the lists; ShowFor then hands over the shape, and
 * Form_Activate copies it into the preview and sets the lists and swatches from it. From there the
 * click handlers write the chosen values into the preview and repaint it, so the preview holds the
 * working state until cmdChoice_Click commits it. Selecting a list entry from code runs the same
 * handlers as a user's choice, which SkipComboClick can suppress for one run.
 */
#include "frmShape.h"

#include "ListFillers.h"
#include "TextDialogRules.h"
#include "TwipLayout.h"

#include "toolkit/Screen.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

namespace qly {

namespace {

const QString kName = QStringLiteral("frmShape");

// The preview property each swatch shows, by swatch index.
constexpr std::array<const char*, 3> kSwatchMembers{"ForeColor", "ForeGradientColor1", "ForeGradientColor2"};

// For members that hold list positions and styles. Colours are read with toUInt instead, because a
// 32-bit colour can exceed the signed range.
int32_t number(const Element& element, const char* member)
{
    return element.get(QLatin1String(member)).toInt();
}

} // namespace

// buildControls has to come first: Form_Load fills lists that it creates.
frmShape::frmShape() : ElementDialog(kName, QStringLiteral("Pick A Shape"), 7920, 4770), cdlColor(true, this)
{
    buildControls();
    Form_Load();
}

void frmShape::buildControls()
{
    fraShape = new QGroupBox(QStringLiteral("Pick a Shape"), this);
    placeInTwips(fraShape, 120, 120, 3615, 735);
    cboShape = DropDownList(fraShape, 120, 300, 3375);

    fraBackStyles = new QGroupBox(QStringLiteral("Shape Color Properties"), this);
    placeInTwips(fraBackStyles, 120, 960, 3615, 2895);
    // These entries carry the fill style as item data because position and style differ:
    // "Translucent" sits at position 2 but is style 3. Code for this list therefore goes through
    // currentData and findData, while the shape and gradient lists use the position itself.
    cboStyle = DropDownList(fraBackStyles, 120, 300, 3375);
    cboStyle->addItem(QStringLiteral("Opaque"), kFillSolid);
    cboStyle->addItem(QStringLiteral("Gradient"), kFillGradient);
    cboStyle->addItem(QStringLiteral("Translucent"), kFillTranslucent);
    // QComboBox selects its first entry as soon as one is added; -1 takes that back, so no style
    // looks chosen before a shape is loaded.
    cboStyle->setCurrentIndex(-1);
    swatches[0] = Swatch::make(fraBackStyles, QStringLiteral("Color"), 120, 720);
    Line1 = DividerLine(fraBackStyles, 120, 1200, 3375);
    swatches[1] = Swatch::make(fraBackStyles, QStringLiteral("Gradient 1"), 120, 1320);
    swatches[2] = Swatch::make(fraBackStyles, QStringLiteral("Gradient 2"), 120, 1800);
    cboGradStyle = DropDownList(fraBackStyles, 120, 2340, 3375);
    fitSwatchCaptions(swatches);

    fraShapePreview = new QGroupBox(QStringLiteral("Shape Preview"), this);
    placeInTwips(fraShapePreview, 3900, 120, 3015, 3135);
    lumPreviewShape = MakePreview(kShape, fraShapePreview, 120, 240, 2775, 2775);
    RelayErrorsOf(lumPreviewShape);

    cmdChoice[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdChoice[0]->setDefault(true);
    placeInTwips(cmdChoice[0], 4200, 3480, 1215, 375);
    cmdChoice[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    placeInTwips(cmdChoice[1], 5640, 3480, 1215, 375);

    // activated reports a user's choice, also when the current entry is picked again, but not a
    // plain setCurrentIndex.
    connect(cboShape, &QComboBox::activated, this, [this] { cboShape_Click(); });
    connect(cboGradStyle, &QComboBox::activated, this, [this] { cboGradStyle_Click(); });
    connect(cboStyle, &QComboBox::activated, this, [this] { cboStyle_Click(); });
    // index is captured by value; a reference to the loop variable would dangle once the loop has
    // ended.
    for (int index = 0; index < 3; ++index)
        connect(swatches[index].cmdColor, &QToolButton::clicked, this, [this, index] { cmdColor_Click(index); });
    for (int index = 0; index < 2; ++index)
        connect(cmdChoice[index], &QPushButton::clicked, this, [this, index] { cmdChoice_Click(index); });
}

// IsNewShape must be assigned after construction, because Form_Load sets it to true. Without this
// assignment, cancelling an edit would unload the existing shape.
void frmShape::ShowFor(const ElementDialogRequest& request)
{
    frmShape dialog;
    dialog.objShape = request.element;
    dialog.frmParentForm = request.parentForm;
    dialog.IsNewShape = request.isNew;
    dialog.exec();
}

void frmShape::Form_Load()
{
    guarded(QStringLiteral("Form_Load"), [&](int32_t& line) {
        toolkit::MousePointerGuard hourglass;
        line = 3;
        LoadGradientCombo(cboGradStyle);
        LoadShapeCombo(cboShape);
        line = 4;
        IsNewShape = true;
    });
}

// Without a shape or a parent window nothing is loaded. FillPreview runs before the controls are
// set because previewColour and showFillStyle read the preview, not objShape.
void frmShape::Form_Activate()
{
    guarded(QStringLiteral("Form_Activate"), [&](int32_t& line) {
        if (!objShape || !frmParentForm)
            return;
        line = 2;
        FillPreview(objShape, lumPreviewShape);
        line = 3;
        // The preview already has this value from FillPreview, so the handler would just write it
        // back and repaint.
        selectQuietly(cboShape, number(*objShape, "Shape"));
        line = 4;
        swatches[0].paint(objShape->get(QStringLiteral("ForeColor")).toUInt());
        line = 5;
        selectQuietly(cboGradStyle, number(*objShape, "ForeGradientStyle"));
        line = 6;
        swatches[1].paint(objShape->get(QStringLiteral("ForeGradientColor1")).toUInt());
        swatches[2].paint(objShape->get(QStringLiteral("ForeGradientColor2")).toUInt());
        line = 7;
        RefreshPreview(*lumPreviewShape);
        line = 8;
        const int32_t style = number(*objShape, "ForeFillStyle");
        // findData turns the style into a position: 3 gives 2, while a stored 2 has no entry and
        // gives -1. Selecting a listed entry runs cboStyle_Click, which calls showFillStyle
        // itself.
        const int position = cboStyle->findData(style);
        // A fill style the list does not offer (from a file) is shown, not rewritten.
        if (!ClickListedEntry(cboStyle, position))
            showFillStyle(style);
    });
}

// The flag covers one handler run. If the list lacks the position, no handler runs to lower it, so
// it is lowered here; left raised, it would swallow the user's next choice in either list.
void frmShape::selectQuietly(QComboBox* list, int position)
{
    SkipComboClick = true;
    if (!ClickListedEntry(list, position))
        SkipComboClick = false;
}

void frmShape::cboShape_Click()
{
    listChosen(QStringLiteral("cboShape_Click"), cboShape, "Shape");
}

// The gradient list repaints without the hourglass.
void frmShape::cboGradStyle_Click()
{
    listChosen(QStringLiteral("cboGradStyle_Click"), cboGradStyle, "ForeGradientStyle", false);
}

// Serves the two lists whose position is the property value, so choosing the third entry writes 2.
void frmShape::listChosen(const QString& procedure, QComboBox* list, const char* member, bool hourglass)
{
    guarded(procedure, [&](int32_t& line) {
        if (SkipComboClick) {
            SkipComboClick = false;
            return;
        }
        line = 2;
        lumPreviewShape->let(QLatin1String(member), list->currentIndex());
        if (hourglass)
            RefreshPreview(*lumPreviewShape);
        else
            lumPreviewShape->Refresh();
    });
}

void frmShape::cboStyle_Click()
{
    guarded(QStringLiteral("cboStyle_Click"), [&](int32_t& line) {
        line = 2;
        // The style goes in before showFillStyle, which for a gradient selects an entry in
        // cboGradStyle and so repaints the preview.
        lumPreviewShape->let(QStringLiteral("ForeFillStyle"), cboStyle->currentData().toInt());
        line = 3;
        showFillStyle(cboStyle->currentData().toInt());
        line = 4;
        RefreshPreview(*lumPreviewShape);
    });
}

// A swatch the style does not use turns grey, but its colour stays in the preview and comes back
// when a style that uses it is chosen. The second flag, for the first gradient colour, also
// decides whether the gradient list is enabled.
void frmShape::showFillStyle(int32_t style)
{
    const std::array<bool, 3> inUse = fillSwatchUse(style);
    for (int i = 0; i < 3; ++i)
        swatches[i].setInUse(inUse[i], inUse[i] ? previewColour(i) : kSwatchGrey);
    const bool gradient = inUse[1];
    cboGradStyle->setEnabled(gradient);
    // Selected with SkipComboClick lowered, so the handler writes the gradient style just read
    // back into the preview and repaints it.
    if (gradient)
        ClickListedEntry(cboGradStyle, number(*lumPreviewShape, "ForeGradientStyle"));
}

uint32_t frmShape::previewColour(int swatch) const
{
    return lumPreviewShape->get(QLatin1String(kSwatchMembers[swatch])).toUInt();
}

// The colour dialog starts from the preview's present colour. Swatch and preview are changed
// together after a colour has been chosen, so a cancelled dialog leaves both as they were.
void frmShape::cmdColor_Click(int index)
{
    guarded(QStringLiteral("cmdColor_Click"), [&](int32_t& line) {
        uint32_t colour = 0;
        try {
            colour = PickColor(cdlColor, previewColour(index));
        } catch (const vb::Error& error) {
            // A cancelled colour dialog changes nothing and is no failure.
            if (error.number() == CommonDialog::kCancelError)
                return;
            throw;
        }
        line = 2;
        swatches[index].paint(colour);
        lumPreviewShape->let(QLatin1String(kSwatchMembers[index]), colour);
        line = 3;
        RefreshPreview(*lumPreviewShape);
    });
}

void frmShape::cmdChoice_Click(int index)
{
    if (index == 1)
        return reject();
    guarded(QStringLiteral("cmdChoice_Click"), [&](int32_t&) { Commit(lumPreviewShape, objShape, IsNewShape); });
}

// A new shape exists before the dialog opens, so cancelling has to unload it. An edited shape
// needs no undo, because the changes went to the preview.
bool frmShape::Form_Cancel()
{
    return guarded(QStringLiteral("cmdChoice_Click"), [&](int32_t&) {
        if (IsNewShape)
            UnloadElement(objShape);
    });
}

} // namespace qly
