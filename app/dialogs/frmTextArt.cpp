// The "Text Art" tab of the text dialog: an art text edited on lumPreviewCurvix.

#include "frmText.h"

#include "MessageBox.h"
#include "PropertySets.h"
#include "TextDialogRules.h"
#include "TwipLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace qly {

namespace {

// The art shapes by list position; a position stands for the shape code position + 1.
const std::array<const char*, 17> kArtShapes{
    "Regular",     "Pennant Right", "Pennant Left",  "Pennant Up",     "Pennant Down",      "Flag Right",
    "Flag Left",   "Flag Up",       "Flag Down",     "Convex Up",      "Convex Down",       "Arch Down",
    "Arch Up",     "Double Convex", "Double Concave", "Circle - Top Half", "Circle - Bottom Half"};

// Shape codes, one above the list position: "Circle - Top Half" is at position 15 and so has code
// 16, the last entry at 16 has code 17. Reordering kArtShapes means changing these too.
constexpr int32_t kCircleTopHalf = 16;
constexpr int32_t kCircleBottomHalf = 17;

const QString kTip = QStringLiteral(
    "To make the Circle - Top Half and Circle - Bottom Half text larger or smaller, change the font size using the "
    "ABC tool below or by using the Make Text Larger/Smaller tools on the main toolbar after you place the Text Art "
    "on your button.");

// The width box takes control characters (editing keys, and Ctrl chords such as paste,
// whatever text the platform gives them) and digits only.
bool rejectedWidthKey(const QKeyEvent& key)
{
    // Keys without text, such as the arrows, have to pass or the cursor could not be moved.
    const QString text = key.text();
    if (text.isEmpty() || key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier))
        return false;
    // Judges the first character alone. Backspace (8) lies below 32 and passes, "5" passes as a
    // digit, while "a", "-" and "." are rejected.
    const char16_t code = text.front().unicode();
    return code >= 32 && !(code >= u'0' && code <= u'9');
}

// The width the box's text gives: its number, or 1 when it holds none.
int16_t widthOrOne(const QString& text)
{
    const std::optional<double> width = outlineWidthNumber(text);
    return width ? outlineWidthOf(*width) : int16_t(1);
}

void setOutlineWidth(Element& preview, int16_t width)
{
    // Stored as a short, the same type parseValue gives a 16-bit field, rather than as an int.
    preview.let(QStringLiteral("TextOutlineWidth"), QVariant::fromValue<short>(width));
}

void showFontName(QLabel* label, const QString& name)
{
    label->setText(name);
    // Works on a copy of the label's font so that the size set in buildArtPanel stays and the
    // family alone changes.
    QFont font = label->font();
    font.setFamily(name);
    label->setFont(font);
}

} // namespace

// Creates the controls without connecting them, so the starting values set here, such as the width
// "1", run no handler. connectArtPanel and ArtLoad use these pointers and must come later.
void frmText::buildArtPanel(QWidget* panel)
{
    fraArtPreview = new QGroupBox(QStringLiteral("Preview"), panel);
    placeInTwips(fraArtPreview, 0, 0, 3240, 3375);
    lumPreviewCurvix = MakePreview(kArtText, fraArtPreview, 120, 240, 3000, 3000);

    labelInTwips(panel, QStringLiteral("Enter Text:"), 3360, 60, 1095, 285);
    txtArtPreview = new QLineEdit(panel);
    txtArtPreview->setFont(fontAt(12));
    placeInTwips(txtArtPreview, 3360, 360, 5175, 375);

    Frame2 = new QGroupBox(QStringLiteral("Font"), panel);
    placeInTwips(Frame2, 3360, 840, 5175, 735);
    cmdFont = fontButton(Frame2);
    lblFonts = labelInTwips(Frame2, QStringLiteral("Choose A Font"), 600, 240, 4455, 375);
    lblFonts->setFrameShape(QFrame::Box);
    // A label does not paint its own background by default; without this the white palette colour
    // below would not show.
    lblFonts->setAutoFillBackground(true);
    QPalette white = lblFonts->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblFonts->setPalette(white);
    lblFonts->setFont(fontAt(9.75));

    fraShapes = new QGroupBox(QStringLiteral("Shapes"), panel);
    placeInTwips(fraShapes, 3360, 1680, 5175, 735);
    cboShapes = DropDownList(fraShapes, 120, 300, 3375);

    fraColor = new QGroupBox(QStringLiteral("Text Color"), panel);
    placeInTwips(fraColor, 3360, 2520, 5175, 1215);
    artSwatch = Swatch::make(fraColor, QStringLiteral("Text Color"), 120, 300);
    artSwatch.paint(0x00000000);
    chkOutline = new QCheckBox(QStringLiteral("Outline Text "), fraColor);
    placeInTwips(chkOutline, 2640, 300, 1455, 285);
    lblOutline = labelInTwips(fraColor, QStringLiteral("Outline Width"), 2640, 720, 1095, 285);
    txtOutLine = new QLineEdit(QStringLiteral("1"), fraColor);
    placeInTwips(txtOutLine, 3780, 660, 735, 315);

    lblTip = labelInTwips(panel, kTip, 0, 3840, 5700, 1095);
    lblTip->setWordWrap(true);
    // Stays hidden until cboShapes_Click sees one of the two circle shapes.
    lblTip->hide();
}

void frmText::connectArtPanel()
{
    // textChanged also fires when code calls setText, so loading a text runs this handler as well.
    // The shape list's activated signal, in contrast, follows the user's choices alone.
    connect(txtArtPreview, &QLineEdit::textChanged, this, [this] { txtArtPreview_Change(); });
    connect(cmdFont, &QToolButton::clicked, this, [this] { cmdFont_Click(); });
    connect(cboShapes, &QComboBox::activated, this, [this] { cboShapes_Click(); });
    connect(artSwatch.cmdColor, &QToolButton::clicked, this, [this] { cmdColor_Click(kArtColour); });
    connect(chkOutline, &QCheckBox::toggled, this, [this] { chkOutline_Click(); });
    connect(txtOutLine, &QLineEdit::textChanged, this, [this] { txtOutLine_Change(); });
    // Lets this object see the box's key and focus events before the box does; outlineBoxEvent
    // holds the rules for them.
    txtOutLine->installEventFilter(this);
}

// Sets the panel's starting state: the shapes listed with the first one chosen, no outline, and
// the preview's own font name shown. It appends to cboShapes without clearing it, so a second call
// would list the shapes twice.
void frmText::ArtLoad()
{
    guarded(QStringLiteral("ArtLoad"), [&](int32_t& line) {
        for (const char* caption : kArtShapes)
            cboShapes->addItem(QLatin1String(caption));
        ClickListEntry(cboShapes, 0);
        line = 2;
        chkOutline->setChecked(false);
        // Disabled by hand because toggled fires on a change of state alone: a box that is already
        // unchecked would not run chkOutline_Click.
        lblOutline->setEnabled(false);
        txtOutLine->setEnabled(false);
        line = 3;
        const QString fontName = readMember(*lumPreviewCurvix, "Font.Name").toString();
        lblFonts->setText(fontName);
        cdlFont.FontName = fontName;
        line = 4;
        // The starting text comes from txtPreview, not from this panel's txtArtPreview.
        lumPreviewCurvix->let(QStringLiteral("Text"), txtPreview->text());
        line = 5;
        RefreshPreview(*lumPreviewCurvix);
    });
}

// Shows an existing art text in the panel. FillPreview has to run first, since the values below
// are read from the preview and not from objCurvix.
void frmText::loadArtText()
{
    // kArtTab counts from 1 and the tab bar from 0; fraArt below needs the same step down.
    tabPreview->setCurrentIndex(kArtTab - 1);
    FillPreview(objCurvix, lumPreviewCurvix);
    RefreshPreview(*lumPreviewCurvix);
    // When the text differs from what the box holds, this runs txtArtPreview_Change, which hands
    // the same text back to the preview.
    txtArtPreview->setText(lumPreviewCurvix->get(QStringLiteral("Text")).toString());
    showFontName(lblFonts, readMember(*lumPreviewCurvix, "Font.Name").toString());
    // Keeps cdlFont in step with the loaded text, so the next PickFont starts from this font and
    // not from the one ArtLoad noted.
    cdlFont.FontName = readMember(*lumPreviewCurvix, "Font.Name").toString();
    cdlFont.FontBold = readMember(*lumPreviewCurvix, "Font.Bold").toBool();
    cdlFont.FontItalic = readMember(*lumPreviewCurvix, "Font.Italic").toBool();
    cdlFont.FontUnderline = readMember(*lumPreviewCurvix, "Font.Underline").toBool();
    // A shape the list does not offer (from a file) stays as it is, unselected.
    ClickListedEntry(cboShapes, lumPreviewCurvix->get(QStringLiteral("Shape")).toInt() - 1);
    artSwatch.paint(lumPreviewCurvix->get(QStringLiteral("FillColor")).toUInt());

    // Makes chkOutline_Click ignore the toggle caused by setChecked. Otherwise it would write the
    // number still in txtOutLine over the loaded width: with 3 loaded and "1" in the box, the
    // preview would drop to 1 before the width is read below.
    OutlineClickArmed = false;
    const bool outlined = lumPreviewCurvix->get(QStringLiteral("TextOutlineOnly")).toBool();
    chkOutline->setChecked(outlined);
    // The ignored toggle did not enable these two, so it is done here.
    if (outlined) {
        txtOutLine->setEnabled(true);
        lblOutline->setEnabled(true);
    }
    // Needed when setChecked changed nothing: no toggle came to arm the flag again, and the user's
    // first click would be swallowed.
    OutlineClickArmed = true;
    // Comes after the check box so that the preview still holds the loaded width. A changed text
    // runs txtOutLine_Change, which writes that number back.
    txtOutLine->setText(QString::number(lumPreviewCurvix->get(QStringLiteral("TextOutlineWidth")).toInt()));

    fraArt[kArtTab - 1]->setEnabled(true);
    // Brings the art frame in front of any sibling that overlaps it.
    fraArt[kArtTab - 1]->raise();
}

void frmText::txtArtPreview_Change()
{
    textToPreview(QStringLiteral("txtArtPreview_Change"), *lumPreviewCurvix, txtArtPreview);
}

void frmText::cmdFont_Click()
{
    guarded(QStringLiteral("cmdFont_Click"), [&](int32_t& line) {
        line = 2;
        // The underline is the one taken at loading: the font dialog cannot change it.
        PickFont(cdlFont, *lumPreviewCurvix, false);
        line = 3;
        // Shows the chosen name in its own typeface, as loadArtText does.
        showFontName(lblFonts, cdlFont.FontName);
        RefreshPreview(*lumPreviewCurvix);
    });
}

void frmText::cboShapes_Click()
{
    guarded(QStringLiteral("cboShapes_Click"), [&](int32_t& line) {
        line = 2;
        // With nothing selected the index is -1, which gives 0 and ends the handler before a shape
        // is written. Position 15 gives 16 and brings up the tip.
        const int32_t shape = cboShapes->currentIndex() + 1;
        if (shape < 1)
            return;
        lumPreviewCurvix->let(QStringLiteral("Shape"), shape);
        lblTip->setVisible(shape == kCircleTopHalf || shape == kCircleBottomHalf);
        RefreshPreview(*lumPreviewCurvix);
    });
}

void frmText::chkOutline_Click()
{
    guarded(QStringLiteral("chkOutline_Click"), [&](int32_t& line) {
        // One ignored toggle uses up the disarmed state, so the click after it counts again.
        if (!OutlineClickArmed) {
            OutlineClickArmed = true;
            return;
        }
        const bool outlined = chkOutline->isChecked();
        lblOutline->setEnabled(outlined);
        txtOutLine->setEnabled(outlined);
        line = 2;
        lumPreviewCurvix->let(QStringLiteral("TextOutlineOnly"), outlined);
        // Switching the outline on also applies the width in the box, which may not match the
        // preview's. Switching it off leaves TextOutlineWidth as it was.
        if (outlined) {
            line = 3;
            setOutlineWidth(*lumPreviewCurvix, widthOrOne(txtOutLine->text()));
        }
        RefreshPreview(*lumPreviewCurvix);
    });
}

void frmText::txtOutLine_Change()
{
    guarded(QStringLiteral("txtOutline_Change"), [&](int32_t& line) {
        line = 2;
        // Runs while the user is still typing, so a box emptied for a moment gives width 1 without
        // a message; the complaint waits for txtOutLine_Validate.
        setOutlineWidth(*lumPreviewCurvix, widthOrOne(txtOutLine->text()));
        RefreshPreview(*lumPreviewCurvix);
    });
}

// The check made when the box is left. Text without a number brings a message and resets both box
// and preview to 1; a valid number goes to the preview while the box keeps what was typed.
void frmText::txtOutLine_Validate()
{
    guarded(QStringLiteral("txtOutline_Validate"), [&](int32_t& line) {
        const std::optional<double> width = outlineWidthNumber(txtOutLine->text());
        line = 2;
        if (!width) {
            MsgBox(QStringLiteral("You must enter a number for outline width."), vbCritical | vbOKOnly,
                   QStringLiteral("Tarvello"), this);
            txtOutLine->setText(QStringLiteral("1"));
            setOutlineWidth(*lumPreviewCurvix, 1);
        } else {
            setOutlineWidth(*lumPreviewCurvix, outlineWidthOf(*width));
        }
        RefreshPreview(*lumPreviewCurvix);
    });
}

// Returns true for a key press the box must not receive. A focus loss returns false even after
// validating, so the box still handles it and drops its cursor.
bool frmText::outlineBoxEvent(QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return rejectedWidthKey(static_cast<QKeyEvent&>(*event));
    if (event->type() == QEvent::FocusOut) {
        // Only a move to another control of the dialog validates, not a window taking the
        // activation (the message box of the check itself, a colour dialog).
        const Qt::FocusReason reason = static_cast<QFocusEvent&>(*event).reason();
        // A hidden dialog does not validate, so focus lost after it has been hidden brings up no
        // message.
        if (isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtOutLine_Validate();
    }
    return false;
}

} // namespace qly
