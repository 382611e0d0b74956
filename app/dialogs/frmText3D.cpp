/*
 * Edits the 3D style and colours of one text element. The constructor builds the controls and
 * fills the list, and Form_Activate later reads the element's current style into them. A style
 * picked in the list goes to showStyle, which turns on the swatches that text3DSwatchUse names and
 * loads their colours from the element. cmdChoice_Click applies the same table when it writes
 * back, so display and write agree on which colours count. Swatches, captions and kSwatchMembers
 * share one index order and must be changed together.
 */
#include "frmText3D.h"

#include "TextDialogRules.h"
#include "TwipLayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

namespace qly {

namespace {

const QString kName = QStringLiteral("frmText3D");

// The styled text's colour each swatch stands for.
constexpr std::array<const char*, 3> kSwatchMembers{"Fore3DColor1", "Fore3DColor2", "ForeShadowColor"};

} // namespace

frmText3D::frmText3D(Element* text, QWidget* owner)
    : ElementDialog(kName, QStringLiteral("3D Text Effects"), 4995, 2670), cdlDialog(false, this)
{
    // The flags are passed again because setParent with a parent alone clears the window flags,
    // which would embed the dialog in its owner as a child widget.
    if (owner)
        setParent(owner, windowFlags());
    objText = text;
    buildControls();
    // Needs cbo3D, so it has to follow buildControls.
    Form_Load();
}

void frmText3D::buildControls()
{
    fra3D = new QGroupBox(QStringLiteral("3D Text Effects"), this);
    placeInTwips(fra3D, 120, 120, 3375, 2415);
    cbo3D = DropDownList(fra3D, 120, 300, 3135);
    const std::array<QString, 3> captions{QStringLiteral("Top Left Color"), QStringLiteral("Bottom Right Color"),
                                          QStringLiteral("Shadow Color")};
    for (int index = 0; index < 3; ++index) {
        // Rows are 480 twips apart: 780, 1260 and 1740 from the top of the frame.
        swatches[index] = Swatch::make(fra3D, captions[index], 120, 780 + index * 480);
        connect(swatches[index].cmdColor, &QToolButton::clicked, this, [this, index] { cmdColor_Click(index); });
    }
    fitSwatchCaptions(swatches);
    const std::array<QString, 2> choices{QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    for (int index = 0; index < 2; ++index) {
        cmdChoice[index] = new QPushButton(choices[index], this);
        placeInTwips(cmdChoice[index], 3660, 240 + index * 480, 1215, 375);
        connect(cmdChoice[index], &QPushButton::clicked, this, [this, index] { cmdChoice_Click(index); });
    }
    cmdChoice[0]->setDefault(true);
    // activated reports the user's choices and stays silent on setCurrentIndex, so clearing the
    // selection in Form_Load does not run cbo3D_Click.
    connect(cbo3D, &QComboBox::activated, this, [this] { cbo3D_Click(); });
}

void frmText3D::Form_Load()
{
    guarded(QStringLiteral("Form_Load"), [&](int32_t&) {
        cbo3D->addItems({QStringLiteral("None"), QStringLiteral("Raised w/ Light Shading"),
                         QStringLiteral("Raised w/ Heavy Shading"), QStringLiteral("Inset w/ Light Shading"),
                         QStringLiteral("Inset w/ Heavy Shading"), QStringLiteral("Drop Shadow"),
                         QStringLiteral("Block Shadow")});
        // Adding items to an empty combo box selects the first one; -1 undoes that, so "None" is
        // not shown as the text's style before it has been read.
        cbo3D->setCurrentIndex(-1);
    });
}

void frmText3D::Form_Activate()
{
    if (!objText)
        return;
    const int32_t style = objText->get(QStringLiteral("Fore3DStyle")).toInt();
    // For a style outside the list there is no entry to select, so the swatches are set from the
    // style number directly.
    if (!ClickListedEntry(cbo3D, style))
        showStyle(style);
}

void frmText3D::cbo3D_Click()
{
    guarded(QStringLiteral("cbo3D_Click"), [&](int32_t&) { showStyle(cbo3D->currentIndex()); });
}

// The swatches the style uses show the text's colours; nothing is written.
void frmText3D::showStyle(int32_t style)
{
    // Everything is switched off first, so a swatch the previous style used does not stay on when
    // the new one has no use for it.
    for (Swatch& swatch : swatches)
        swatch.setInUse(false, kButtonFace);
    const std::array<bool, 3> inUse = text3DSwatchUse(style);
    for (int index = 0; index < 3; ++index) {
        // The colour comes from the text, not from the swatch, so choosing a style again replaces
        // a colour picked since. Without a text the swatches stay off.
        if (inUse[index] && objText)
            swatches[index].setInUse(true, objText->get(QLatin1String(kSwatchMembers[index])).toUInt());
    }
}

void frmText3D::cmdColor_Click(int index)
{
    guarded(QStringLiteral("cmdColor_Click"), [&](int32_t& line) {
        line = 2;
        swatches[index].paint(PickColor(cdlDialog, swatches[index].shown()));
    });
}

void frmText3D::cmdChoice_Click(int index)
{
    // Leaves before the element is touched, so Cancel has nothing to undo.
    if (index == 1)
        return reject();
    guarded(QStringLiteral("cmdChoice_Click"), [&](int32_t& line) {
        const int32_t style = cbo3D->currentIndex();
        // Without a listed style (one from a file) nothing is written.
        if (objText && style >= 0) {
            line = 2;
            objText->let(QStringLiteral("Fore3DStyle"), style);
            const std::array<bool, 3> inUse = text3DSwatchUse(style);
            for (int swatch = 0; swatch < 3; ++swatch) {
                if (inUse[swatch])
                    objText->let(QLatin1String(kSwatchMembers[swatch]), swatches[swatch].shown());
            }
        }
        // Also reached when nothing was written, so OK closes the dialog for an unlisted style
        // too. A write that throws skips it.
        accept();
    });
}

} // namespace qly
