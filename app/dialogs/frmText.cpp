/*
 * Edits a styled text or an art text, one tab for each kind, on preview elements that take the
 * changes until OK commits one of them. The constructor receives the elements, builds both panels
 * and loads the controls, so the dialog is filled before exec. The styled text has two fill
 * groups, background and text, which share their handlers: a list choice or a picked colour goes
 * into the preview, which is then repainted. CurrentTab ties together the panel shown, the default
 * OK button and the starting focus.
 */
#include "frmText.h"

#include "ListFillers.h"
#include "PropertySets.h"
#include "TextDialogRules.h"
#include "TwipLayout.h"
#include "frmText3D.h"

#include "runtime/VbNumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

namespace qly {

namespace {

const QString kName = QStringLiteral("frmText");
constexpr int kTextLimit = 50;

} // namespace

// Keeps what the user types or pastes within the limit: of an insertion that would pass it
// the part that fits stays, as typing stops at the limit. The text the dialog sets from an
// element (setWhole) stays whole, so a longer text from a file is never cut by opening the
// dialog.
class TypedLengthLimit : public QValidator {
public:
    // QLineEdit does not take ownership of a validator; making the box its parent is what deletes
    // it.
    TypedLengthLimit(int limit, QLineEdit* box) : QValidator(box), limit_(limit), box_(box)
    {
        box->setValidator(this);
    }

    // setText calls validate before it returns, so the flag needs to be raised just for this call.
    // validate also records the text in accepted_, which gives the next edit something to be
    // compared with.
    void setWhole(const QString& text)
    {
        whole_ = true;
        box_->setText(text);
        whole_ = false;
    }

    // QLineEdit calls this when its text changes. Invalid makes it undo the edit, while changes
    // made to input and position here are taken over into the box. accepted_ must follow the text
    // let through, because keepWhatFits finds the insertion by comparing with it; it is mutable
    // since validate is const.
    State validate(QString& input, int& position) const override
    {
        if (!whole_ && input.size() > limit_ && !keepWhatFits(input, position))
            return Invalid;
        accepted_ = input;
        return Acceptable;
    }

private:
    // An edit puts its insertion just before the cursor; what follows the cursor and what
    // precedes the insertion are the text last accepted.
    bool keepWhatFits(QString& input, int& position) const
    {
        // Example with limit 50: 5 characters pasted at position 10 of a 48-character text give
        // size 53 and position 15, so 38 characters follow the cursor. The unchanged beginning is
        // 10 long, which puts start at 10.
        const qsizetype after = input.size() - position;
        qsizetype start = 0;
        // Capping by the accepted length matters for repeated letters. If "aaa" is pasted into a
        // row of a's, comparing up to the cursor would count the pasted letters as old text and
        // leave too little room.
        const qsizetype before = std::min<qsizetype>(position, accepted_.size() - after);
        while (start < before && input.at(start) == accepted_.at(start))
            ++start;
        // Room is the limit less the text around the insertion: in the example 50 - (53 - 5) = 2.
        // At zero or below nothing of the insertion fits, and the edit is refused as a whole.
        const qsizetype room = limit_ - (input.size() - (position - start));
        if (room <= 0)
            return false;
        // Cuts the tail of the insertion and keeps the text after the cursor: in the example 3
        // characters go from index 12, leaving 50, and the cursor moves to 12.
        input.remove(start + room, position - start - room);
        position = int(start + room);
        return true;
    }

    int limit_;
    QLineEdit* box_;
    bool whole_ = false;
    mutable QString accepted_;
};

// The elements and IsNew are stored before Form_Load, which decides by them what to load and
// whether the tabs can be switched. Focus comes last, when CurrentTab is settled.
frmText::frmText(Element* text, Element* artText, DialogParentForm* parentForm, bool isNew)
    : ElementDialog(kName, QStringLiteral("Text Properties"), 8895, 6630), cdlDialog(false, this),
      cdlFont(false, this)
{
    objText = text;
    objCurvix = artText;
    frmParentForm = parentForm;
    IsNew = isNew;
    buildControls();
    Form_Load();
    // Typing starts in the text box of the tab shown, not on the tabs.
    (CurrentTab == kArtTab ? txtArtPreview : txtPreview)->setFocus();
}

void frmText::ShowFor(const ElementDialogRequest& request)
{
    frmText dialog(request.element, request.artText, request.parentForm, request.isNew);
    dialog.exec();
}

void frmText::buildControls()
{
    tabPreview = new QTabBar(this);
    tabPreview->addTab(QStringLiteral("Standard Text"));
    tabPreview->setTabData(0, QStringLiteral("Standard"));
    tabPreview->addTab(QStringLiteral("Text Art"));
    tabPreview->setTabData(1, QStringLiteral("Art"));
    placeInTwips(tabPreview, 120, 60, 8655, 375);
    for (QWidget*& panel : fraArt) {
        panel = new QWidget(this);
        placeInTwips(panel, 120, 480, 8655, 6030);
    }
    // Both panels occupy the same place, so one is hidden; tabPreview_Click swaps them.
    fraArt[1]->hide();
    buildStandardPanel(fraArt[0]);
    buildArtPanel(fraArt[1]);
    RelayErrorsOf(lumPreviewText, lumPreviewCurvix);

    const std::array<QString, 2> captions{QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    // index / 2 picks the panel and index % 2 the caption and column: button 3 is "&Cancel" on the
    // art panel, at 5880 + 1440 = 7320 twips.
    for (int index = 0; index < 4; ++index) {
        cmdChoice[index] = new QPushButton(captions[index % 2], fraArt[index / 2]);
        placeInTwips(cmdChoice[index], 5880 + (index % 2) * 1440, 5580, 1215, 375);
        connect(cmdChoice[index], &QPushButton::clicked, this, [this, index] { cmdChoice_Click(index); });
    }
    cmdChoice[0]->setDefault(true);
    // Connected after the tabs are added, because QTabBar reports a current tab as soon as it gets
    // its first one, when the panels did not exist yet.
    connect(tabPreview, &QTabBar::currentChanged, this, [this] { tabPreview_Click(); });
    connectStandardPanel();
    connectArtPanel();
}

void frmText::buildStandardPanel(QWidget* panel)
{
    // The "Preview" frame is 300 twips wider than designed, taken from the text preview and
    // the text box beside it, so that "Auto-Refresh" with its check box fits in it at the
    // program's font; the check box takes its text's width when the dialog shows.
    fraPreview = new QGroupBox(QStringLiteral("Text Preview"), panel);
    placeInTwips(fraPreview, 0, 0, 7035, 1155);
    lumPreviewText = MakePreview(kText, fraPreview, 120, 240, 6795, 855);

    fraPreviewChoice = new QGroupBox(QStringLiteral("Preview"), panel);
    placeInTwips(fraPreviewChoice, 7155, 0, 1500, 1155);
    chkAutoRefresh = new QCheckBox(QStringLiteral("Auto-Refresh"), fraPreviewChoice);
    placeInTwips(chkAutoRefresh, 60, 300, 1110, 285);
    chkAutoRefresh->setChecked(true);
    cmdPreview = new QPushButton(QStringLiteral("&Preview"), fraPreviewChoice);
    placeInTwips(cmdPreview, 60, 660, 1320, 375);
    // Set by hand to match the ticked check box, whose toggled signal is not connected yet at this
    // point.
    cmdPreview->setEnabled(false);

    labelInTwips(panel, QStringLiteral("Enter Text:"), 0, 1320, 1095, 285);
    txtPreview = new QLineEdit(panel);
    textLimit_ = new TypedLengthLimit(kTextLimit, txtPreview);
    txtPreview->setFont(fontAt(12));
    placeInTwips(txtPreview, 1140, 1260, 5895, 375);

    fraFont = new QGroupBox(QStringLiteral("Font"), panel);
    placeInTwips(fraFont, 0, 1740, 4215, 735);
    cmdChangeFont = fontButton(fraFont);
    txtFontName = new QLineEdit(QStringLiteral("Choose A Font"), fraFont);
    txtFontName->setFont(fontAt(9.75));
    placeInTwips(txtFontName, 600, 240, 3495, 375);
    cmd3DEffects = new QPushButton(QStringLiteral("&3-D Text Effects ..."), panel);
    placeInTwips(cmd3DEffects, 4335, 1860, 2400, 495);

    fraBackGround = new QGroupBox(QStringLiteral("Background Color Properties"), panel);
    placeInTwips(fraBackGround, 0, 2580, 4215, 2895);
    fraBevelBorder = new QGroupBox(QStringLiteral("Text Color Properties"), panel);
    placeInTwips(fraBevelBorder, 4335, 2580, 4215, 2895);
    const std::array<QGroupBox*, 2> fills{fraBackGround, fraBevelBorder};
    const std::array<QString, 2> colourCaptions{QStringLiteral("Background Color"), QStringLiteral("Text Color")};
    const std::array<QString, 2> gradientCaptions{QStringLiteral("Background Gradient Properties"),
                                                  QStringLiteral("Text Gradient Properties")};
    std::array<QComboBox*, 2> styleLists{};
    std::array<QComboBox*, 2> gradientLists{};
    // Builds the two frames alike, with three swatches to a frame: fill 0 takes swatches 0 to 2
    // and fill 1 takes 3 to 5. cmdColor_Click relies on this spacing when it maps a button to its
    // member.
    for (int fill = 0; fill < 2; ++fill) {
        QGroupBox* frame = fills[fill];
        styleLists[fill] = DropDownList(frame, 120, 300, 3975);
        swatches[fill * 3] = Swatch::make(frame, colourCaptions[fill], 120, 720);
        labelInTwips(frame, gradientCaptions[fill], 120, 1140, 3975, 255);
        DividerLine(frame, 120, 1410, 3975);
        swatches[fill * 3 + 1] = Swatch::make(frame, QStringLiteral("Gradient Color 1"), 120, 1500);
        swatches[fill * 3 + 2] = Swatch::make(frame, QStringLiteral("Gradient Color 2"), 120, 1980);
        gradientLists[fill] = DropDownList(frame, 120, 2460, 3975);
    }
    cboBackStyle = styleLists[0];
    cboForeStyle = styleLists[1];
    cboBGradStyle = gradientLists[0];
    cboFGradStyle = gradientLists[1];
    swatches[3].paint(0x00000000);
    // One column across both frames, so the two frames' buttons line up.
    fitSwatchCaptions(swatches);
}

// A default QFont starts from the application's font; setPointSizeF allows fractions such as 9.75.
QFont frmText::fontAt(double points)
{
    QFont font;
    font.setPointSizeF(points);
    return font;
}

QToolButton* frmText::fontButton(QGroupBox* frame)
{
    auto* button = new QToolButton(frame);
    button->setIcon(QIcon::fromTheme(QStringLiteral("preferences-desktop-font")));
    placeInTwips(button, 120, 240, 375, 375);
    return button;
}

void frmText::connectStandardPanel()
{
    connect(cboBackStyle, &QComboBox::activated, this, [this] { cboBackStyle_Click(); });
    connect(cboForeStyle, &QComboBox::activated, this, [this] { cboForeStyle_Click(); });
    connect(cboBGradStyle, &QComboBox::activated, this, [this] { cboBGradStyle_Click(); });
    connect(cboFGradStyle, &QComboBox::activated, this, [this] { cboFGradStyle_Click(); });
    for (int index = 0; index < int(swatches.size()); ++index)
        connect(swatches[index].cmdColor, &QToolButton::clicked, this, [this, index] { cmdColor_Click(index); });
    connect(cmdChangeFont, &QToolButton::clicked, this, [this] { cmdChangeFont_Click(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(chkAutoRefresh, &QCheckBox::toggled, this, [this] { chkAutoRefresh_Click(); });
    connect(cmd3DEffects, &QPushButton::clicked, this, [this] { cmd3DEffects_Click(); });
    txtPreview->installEventFilter(this);
}

// The group copies the control pointers, so it can be used only after buildStandardPanel has set
// them. The colour members stand in swatch order, counted from firstSwatch.
frmText::FillGroup frmText::backFill() const
{
    return {cboBackStyle, cboBGradStyle, 0, "BackFillStyle", "BackGradientStyle",
            {"BackColor", "BackGradientColor1", "BackGradientColor2"}};
}

frmText::FillGroup frmText::foreFill() const
{
    return {cboForeStyle, cboFGradStyle, 3, "ForeFillStyle", "ForeGradientStyle",
            {"ForeColor", "ForeGradientColor1", "ForeGradientColor2"}};
}

// kArtColour is handled first because 99 lies outside the array and would not pass the subscript
// check for 0 to 5.
Swatch& frmText::swatch(int index)
{
    if (index == kArtColour)
        return artSwatch;
    vb::checkSubscript(index, 0, int(swatches.size()) - 1);
    return swatches[index];
}

// StandardLoad and ArtLoad run before the elements are read, so defaults do not overwrite loaded
// values. The styled text is loaded last and selects the standard tab, so a new text, which brings
// both elements, opens there.
void frmText::Form_Load()
{
    guarded(QStringLiteral("Form_Load"), [&](int32_t& line) {
        OutlineClickArmed = true;
        CurrentTab = kStandardTab;
        line = 2;
        StandardLoad();
        line = 3;
        ArtLoad();
        line = 4;
        fraArt[0]->raise();
        line = 5;
        if (objCurvix)
            loadArtText();
        line = 6;
        if (objText)
            loadStyledText();
    });
    // An edit offers only its element's tab, also when a load step failed.
    if (!IsNew)
        tabPreview->setEnabled(false);
}

void frmText::StandardLoad()
{
    guarded(QStringLiteral("StandardLoad"), [&](int32_t& line) {
        // The order of the entries is the style number, since fillChosen writes the position
        // straight into the preview. An entry inserted in the middle would shift the meaning of
        // those after it.
        cboBackStyle->addItems({QStringLiteral("Solid"), QStringLiteral("Gradient"), QStringLiteral("Transparent")});
        LoadGradientCombo(cboBGradStyle);
        cboForeStyle->addItems({QStringLiteral("Solid"), QStringLiteral("Gradient"), QStringLiteral("Transparent"),
                                QStringLiteral("Translucent")});
        LoadGradientCombo(cboFGradStyle);
        line = 2;
        ClickListEntry(cboBackStyle, kFillTransparent);
        ClickListEntry(cboForeStyle, kFillSolid);
        ClickListEntry(cboBGradStyle, 0);
        ClickListEntry(cboFGradStyle, 0);
        line = 3;
        cboBGradStyle->setEnabled(false);
        cboFGradStyle->setEnabled(false);
    });
}

// The preview is filled first and the controls are then set from it, not from objText. setWhole
// lets a stored text longer than the typing limit appear uncut.
void frmText::loadStyledText()
{
    tabPreview->setCurrentIndex(kStandardTab - 1);
    FillPreview(objText, lumPreviewText);
    textLimit_->setWhole(lumPreviewText->get(QStringLiteral("Text")).toString());
    txtFontName->setText(readMember(*lumPreviewText, "Font.Name").toString());
    for (const FillGroup& group : {backFill(), foreFill()}) {
        ClickListedEntry(group.list, lumPreviewText->get(QLatin1String(group.style)).toInt());
        // Paints the three colours whether or not the style uses them; the click handlers called
        // below then set the unused ones to the button colour.
        for (int i = 0; i < 3; ++i)
            swatches[group.firstSwatch + i].paint(lumPreviewText->get(QLatin1String(group.colours[i])).toUInt());
        ClickListedEntry(group.gradientList, lumPreviewText->get(QLatin1String(group.gradientStyle)).toInt());
    }
    // Called directly because an unlisted style has no entry whose selection would run the
    // handler. A background style 3, for example, has no place in a list that ends at 2, yet its
    // swatches still have to be shown.
    cboBackStyle_Click();
    cboBGradStyle_Click();
    cboForeStyle_Click();
    fraArt[0]->raise();
}

// Hiding and showing the text preview makes Qt paint it afresh; the art preview is repainted by
// RefreshPreview.
void frmText::Form_Activate()
{
    lumPreviewText->setVisible(false);
    lumPreviewText->setVisible(true);
    RefreshPreview(*lumPreviewCurvix);
}

void frmText::tabPreview_Click()
{
    guarded(QStringLiteral("tabPreview_Click"), [&](int32_t& line) {
        // Tab bar indices start at 0 and panel numbers at 1. With no current tab, -1 becomes 0,
        // which the check against kStandardTab turns away.
        const int index = tabPreview->currentIndex() + 1;
        if (index == CurrentTab || index < kStandardTab)
            return;
        line = 2;
        // The old panel is found through CurrentTab, so it has to be hidden before CurrentTab
        // changes, while showDefaultOk needs the new value.
        fraArt[index - 1]->show();
        fraArt[index - 1]->raise();
        fraArt[CurrentTab - 1]->hide();
        CurrentTab = index;
        showDefaultOk();
        line = 3;
        if (index == kArtTab) {
            RefreshPreview(*lumPreviewCurvix);
            // During loading the dialog is not visible yet, so no focus is set here and the
            // constructor does it.
            if (txtArtPreview->isVisible() && txtArtPreview->isEnabled() && isVisible())
                txtArtPreview->setFocus();
        }
    });
}

// Enter presses the OK of the tab shown, never the hidden tab's.
void frmText::showDefaultOk()
{
    // cmdChoice[0] and cmdChoice[2] are the two OK buttons.
    const bool art = CurrentTab == kArtTab;
    cmdChoice[art ? 0 : 2]->setDefault(false);
    cmdChoice[art ? 2 : 0]->setDefault(true);
}

// The index tells which panel's button was pressed: 0 commits the styled text and 2 the art text,
// with the opposite element as the one to drop. Both Cancel buttons, 1 and 3, fall to the default.
void frmText::cmdChoice_Click(int index)
{
    switch (index) {
    case 0: return commitTab(lumPreviewText, objText, objCurvix);
    case 2: return commitTab(lumPreviewCurvix, objCurvix, objText);
    default: return void(reject());
    }
}

// A new text arrives as one element of each kind, so the unused one is unloaded here. An edit
// leaves other alone.
void frmText::commitTab(Element* preview, Element* element, Element* other)
{
    guarded(QStringLiteral("cmdChoice_Click"), [&](int32_t& line) {
        line = 2;
        if (IsNew)
            UnloadElement(other);
        line = 3;
        // Sizes are never copied: the caller sizes a new text.
        Commit(preview, element, false);
    });
}

// Neither new element may stay after Cancel, so both are unloaded. An edited text keeps its values
// because the changes were made on the preview.
bool frmText::Form_Cancel()
{
    return guarded(QStringLiteral("cmdChoice_Click"), [&](int32_t&) {
        if (!IsNew)
            return;
        UnloadElement(objText);
        UnloadElement(objCurvix);
    });
}

// Colours come from the preview, so a swatch that was out of use gets its stored colour back when
// a style needs it again. The style is passed in because fillChosen calls this before writing it.
void frmText::showFill(const FillGroup& group, int32_t style)
{
    const std::array<bool, 3> inUse = fillSwatchUse(style);
    for (int i = 0; i < 3; ++i) {
        const uint32_t colour = inUse[i] ? lumPreviewText->get(QLatin1String(group.colours[i])).toUInt() : kButtonFace;
        swatches[group.firstSwatch + i].setInUse(inUse[i], colour);
    }
    group.gradientList->setEnabled(inUse[1]);
}

// Shared by both style lists, for a user's choice as well as for loading. Position 1, for
// instance, shows the gradient swatches and then writes style 1.
void frmText::fillChosen(const QString& procedure, const FillGroup& group)
{
    guarded(procedure, [&](int32_t& line) {
        const int position = group.list->currentIndex();
        const QString member = QLatin1String(group.style);
        // Unselected, the list holds no entry for the style in force: it is shown, not written.
        line = 2;
        showFill(group, position >= 0 ? position : lumPreviewText->get(member).toInt());
        line = 3;
        if (position >= 0)
            lumPreviewText->let(member, position);
        RefreshPreview(*lumPreviewText);
    });
}

void frmText::cboBackStyle_Click()
{
    fillChosen(QStringLiteral("cboBackStyle_Click"), backFill());
}

void frmText::cboForeStyle_Click()
{
    fillChosen(QStringLiteral("cboForeStyle_Click"), foreFill());
}

// With no entry selected the stored gradient style is kept; writing -1 would replace a style that
// the list merely does not offer. The repaint happens either way.
void frmText::gradientChosen(const QString& procedure, QComboBox* list, const char* member, bool hourglass)
{
    guarded(procedure, [&](int32_t& line) {
        line = 2;
        if (list->currentIndex() >= 0)
            lumPreviewText->let(QLatin1String(member), list->currentIndex());
        if (hourglass)
            RefreshPreview(*lumPreviewText);
        else
            lumPreviewText->Refresh();
    });
}

void frmText::cboBGradStyle_Click()
{
    gradientChosen(QStringLiteral("cboBGradStyle_Click"), cboBGradStyle, "BackGradientStyle", true);
}

void frmText::cboFGradStyle_Click()
{
    gradientChosen(QStringLiteral("cboFGradStyle_Click"), cboFGradStyle, "ForeGradientStyle", false);
}

// Serves the six buttons of the standard panel and the art text's one. The preview is chosen along
// with the member, because "FillColor" belongs to the art preview.
void frmText::cmdColor_Click(int index)
{
    guarded(QStringLiteral("cmdColor_Click"), [&](int32_t& line) {
        const bool art = index == kArtColour;
        Element& preview = art ? *lumPreviewCurvix : *lumPreviewText;
        // Below 3 the index belongs to the background, and the remainder picks the colour: button
        // 4 gives the text group and 4 % 3 = 1, so "ForeGradientColor1". The group is a temporary,
        // but its names are string literals that outlive it.
        const QString member = QLatin1String(art ? "FillColor" : (index < 3 ? backFill() : foreFill()).colours[index % 3]);
        Swatch& chosen = swatch(index);
        line = 2;
        const uint32_t colour = PickColor(cdlDialog, preview.get(member).toUInt());
        line = 3;
        preview.let(member, colour);
        chosen.paint(colour);
        line = 4;
        RefreshPreview(preview);
    });
}

// The chosen font is read back from cdlDialog, the same object that serves the colour buttons, so
// its font fields must be used before another dialog is opened with it.
void frmText::cmdChangeFont_Click()
{
    guarded(QStringLiteral("cmdChangeFont_Click"), [&](int32_t& line) {
        line = 2;
        PickFont(cdlDialog, *lumPreviewText);
        line = 3;
        txtFontName->setText(cdlDialog.FontName);
        // Starting from the box's own font keeps its family and size; the name box takes over just
        // bold, italic and underline.
        QFont shown = txtFontName->font();
        shown.setBold(cdlDialog.FontBold);
        shown.setItalic(cdlDialog.FontItalic);
        shown.setUnderline(cdlDialog.FontUnderline);
        txtFontName->setFont(shown);
        line = 4;
        // Repaints with the new font even when auto-refresh is off.
        cmdPreview_Click();
    });
}

void frmText::cmdPreview_Click()
{
    textToPreview(QStringLiteral("cmdPreview_Click"), *lumPreviewText, txtPreview);
}

// OK commits the preview and not the box, so this is the step that carries typed text towards the
// element.
void frmText::textToPreview(const QString& procedure, Element& preview, const QLineEdit* box)
{
    guarded(procedure, [&](int32_t& line) {
        line = 2;
        preview.let(QStringLiteral("Text"), box->text());
        RefreshPreview(preview);
    });
}

// The button is for manual refreshing and is enabled while auto-refresh is off. Ticking the box
// does not itself update the preview; the next key release in txtPreview does.
void frmText::chkAutoRefresh_Click()
{
    cmdPreview->setEnabled(!chkAutoRefresh->isChecked());
}

// The effects dialog is given the preview, not objText, so cancelling this dialog still leaves the
// element as it was.
void frmText::cmd3DEffects_Click()
{
    guarded(QStringLiteral("cmd3DEffects_Click"), [&](int32_t& line) {
        line = 2;
        frmText3D effects(lumPreviewText, this);
        ShowChildDialog(effects);
        line = 3;
        RefreshPreview(*lumPreviewText);
    });
}

// Key release is used because the box has handled the key press by then, so text() already
// contains the new character. Returning false lets the box receive the event as well; events of
// the width box go to outlineBoxEvent and the rest to the base class.
bool frmText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPreview && event->type() == QEvent::KeyRelease) {
        if (chkAutoRefresh->isChecked())
            cmdPreview_Click();
        return false;
    }
    if (watched == txtOutLine)
        return outlineBoxEvent(event);
    return ElementDialog::eventFilter(watched, event);
}

} // namespace qly
