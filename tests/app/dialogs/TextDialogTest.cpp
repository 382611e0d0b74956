// "Text Properties": which element an insert keeps, what an edit writes, the standard tab's
// text box, fill lists and swatches.

#include "TextDialogFixture.h"

#include "TextDialogRules.h"
#include "frmText3D.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace dialogtest {
namespace {

using qly::Element;
using qly::frmText;

// Drives the text dialog through its two uses: an insert, which gets a new element of each kind
// and keeps at most one, and an edit, which gets one existing element and null for the other.
// Typing, list choices and picked colours land in a preview element first, and OK carries them to
// the real one. Buttons 0 and 1 are OK and Cancel of the standard tab, 2 and 3 those of the art
// tab. Swatches 0 to 2 belong to the back and 3 to 5 to the text. Tests that need an outcome after
// closing play a finish, while the rest inspect the open dialog.
enum class Finish { OkStandard, OkArt, CancelStandard, CancelArt, Escape, CloseBox, EnterStandard, EnterArt };

// One way to end an insert and which of the two new elements is left afterwards; a cancelled
// insert leaves neither.
struct InsertCase {
    const char* name;
    Finish finish;
    bool textStays;
    bool artStays;
};

// The names are looked up by the enumerator's value, so they must follow the order of Finish. A
// value past the end of the array makes at() throw.
void PrintTo(const InsertCase& row, std::ostream* os)
{
    *os << row.name << ": finish "
        << std::array{"OkStandard", "OkArt", "CancelStandard", "CancelArt", "Escape", "CloseBox", "EnterStandard",
                      "EnterArt"}.at(size_t(row.finish))
        << ", textStays " << ::testing::PrintToString(row.textStays) << ", artStays "
        << ::testing::PrintToString(row.artStays);
}

// Types into both tabs and then ends the dialog the given way. Escape and the close box are played
// from the standard tab, as only the three art finishes switch.
void play(frmText& dialog, Finish how)
{
    const bool art = how == Finish::OkArt || how == Finish::CancelArt || how == Finish::EnterArt;
    // The tab constants count from one and the tab bar from zero, hence the subtraction.
    if (art)
        dialog.tabPreview->setCurrentIndex(frmText::kArtTab - 1);
    // Both boxes get a text whichever tab is in front, and the texts differ, so the surviving
    // element shows whether it was filled from its own tab.
    QTest::keyClicks(dialog.txtPreview, QStringLiteral("Plain"));
    QTest::keyClicks(dialog.txtArtPreview, QStringLiteral("Curved"));
    switch (how) {
    case Finish::OkStandard: QTest::mouseClick(dialog.cmdChoice[0], Qt::LeftButton); break;
    case Finish::OkArt: QTest::mouseClick(dialog.cmdChoice[2], Qt::LeftButton); break;
    case Finish::CancelStandard: QTest::mouseClick(dialog.cmdChoice[1], Qt::LeftButton); break;
    case Finish::CancelArt: QTest::mouseClick(dialog.cmdChoice[3], Qt::LeftButton); break;
    case Finish::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    case Finish::CloseBox: dialog.close(); break;
    // Return goes to the text box, not to a button, so these two cases rely on the default button
    // of the tab in front.
    case Finish::EnterStandard: QTest::keyClick(dialog.txtPreview, Qt::Key_Return); break;
    case Finish::EnterArt: QTest::keyClick(dialog.txtArtPreview, Qt::Key_Return); break;
    }
}

class InsertOutcome : public TextDialogTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertOutcome, KeepsTheElementOfTheTabWhoseOkWasPressed)
{
    const InsertCase& c = GetParam();
    // A QPointer becomes null when its element is destroyed, so it can be tested after the dialog
    // has finished.
    QPointer<Element> text = element(qly::kText);
    QPointer<Element> art = element(qly::kArtText);
    // The indexes are read now because an element that the dialog removes can no longer be asked
    // for its own.
    const int16_t textIndex = text->Index();
    const int16_t artIndex = art->Index();

    runDialog<frmText>({qly::ElementDialogKind::Text, text, art, &parent, true},
                       [&](frmText& dialog) { play(dialog, c.finish); });
    settle();

    EXPECT_EQ(qly::ElementSurvived(window->array(qly::kText), textIndex), c.textStays);
    EXPECT_EQ(qly::ElementSurvived(window->array(qly::kArtText), artIndex), c.artStays);
    // Checked in addition to the array: the element must be gone as an object, not just missing
    // from its index.
    EXPECT_EQ(bool(text), c.textStays);
    EXPECT_EQ(bool(art), c.artStays);
    // The guard skips elements that were removed. It can't hide a wrong removal, since the
    // expectations above have already compared survival with the row.
    if (text) {
        EXPECT_EQ(text->get("Text").toString(), QStringLiteral("Plain"));
    }
    if (art) {
        EXPECT_EQ(art->get("Text").toString(), QStringLiteral("Curved"));
    }
    // The caller sizes a new text; the dialog never copies a size or a place.
    for (Element* kept : {text.data(), art.data()}) {
        if (kept) {
            EXPECT_EQ(QRectF(kept->Left(), kept->Top(), kept->Width(), kept->Height()), QRectF(150, 210, 2400, 900));
        }
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Finishes, InsertOutcome,
    ::testing::Values(InsertCase{"OkStandard", Finish::OkStandard, true, false},
                      InsertCase{"OkArt", Finish::OkArt, false, true},
                      InsertCase{"CancelStandard", Finish::CancelStandard, false, false},
                      InsertCase{"CancelArt", Finish::CancelArt, false, false},
                      InsertCase{"Escape", Finish::Escape, false, false},
                      InsertCase{"CloseBox", Finish::CloseBox, false, false},
                      InsertCase{"EnterWhileTypingStandard", Finish::EnterStandard, true, false},
                      InsertCase{"EnterWhileTypingArt", Finish::EnterArt, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the starting state of an insert, where both elements exist and the user may still choose
// between the tabs.
TEST_F(TextDialogTest, ANewTextOpensOnTheStandardTabWithBothTabsUsable)
{
    openNew();

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Text Properties"));
    // 8895 x 6630 and 6795 x 855 twips at 15 twips a pixel.
    EXPECT_EQ(dialog->size(), QSize(593, 442));
    EXPECT_EQ(textPreview()->control()->size(), QSize(453, 57));
    EXPECT_EQ(artPreview()->control()->size(), QSize(200, 200));
    EXPECT_TRUE(dialog->tabPreview->isEnabled());
    EXPECT_EQ(dialog->CurrentTab, frmText::kStandardTab);
    EXPECT_TRUE(dialog->fraArt[0]->isVisible());
    EXPECT_FALSE(dialog->fraArt[1]->isVisible());
    EXPECT_TRUE(dialog->cmdChoice[0]->isDefault());
    EXPECT_TRUE(dialog->txtPreview->text().isEmpty());
    EXPECT_EQ(dialog->txtFontName->text(), qlytest::kSansFamily);
    EXPECT_EQ(dialog->cboBackStyle->currentText(), QStringLiteral("Transparent"));
    EXPECT_EQ(dialog->cboForeStyle->currentText(), QStringLiteral("Solid"));
    EXPECT_TRUE(dialog->chkAutoRefresh->isChecked());
    // While auto refresh is on the preview follows by itself, so its button is disabled.
    EXPECT_FALSE(dialog->cmdPreview->isEnabled());
}

TEST_F(TextDialogTest, SwitchingTabsMovesTheDefaultButtonAndKeepsBothPreviews)
{
    openNew();
    QTest::keyClicks(dialog->txtPreview, QStringLiteral("one"));
    showArtTab();
    // The default button moves with the tab, so that Return triggers the OK the user can see.
    EXPECT_TRUE(dialog->cmdChoice[2]->isDefault());
    EXPECT_FALSE(dialog->cmdChoice[0]->isDefault());
    QTest::keyClicks(dialog->txtArtPreview, QStringLiteral("two"));
    // Goes back and forth once more, so that both texts have been through a switch away and a
    // return before they are compared.
    dialog->tabPreview->setCurrentIndex(frmText::kStandardTab - 1);
    showArtTab();

    EXPECT_EQ(dialog->CurrentTab, frmText::kArtTab);
    EXPECT_TRUE(dialog->fraArt[1]->isVisible());
    EXPECT_FALSE(dialog->fraArt[0]->isVisible());
    EXPECT_EQ(textPreview()->get("Text").toString(), QStringLiteral("one"));
    EXPECT_EQ(artPreview()->get("Text").toString(), QStringLiteral("two"));
}

// Every member of the copy set apart from the place.
QVariantList look(Element& element)
{
    // Suits a comparison of two elements of the same kind, such as the preview and the edited
    // text, whose places differ. The values follow the order of the property table and so line up
    // one to one. For one element before and after an action the tests use snapshot().
    QVariantList values;
    for (const qly::PropertyRow& row : qly::propertySet(element.kind())) {
        if (row.when == qly::CopyWhen::Always)
            values.append(qly::readMember(element, row.member));
    }
    return values;
}

struct EditCase {
    const char* name;
    qly::ElementKind kind;
    bool ok;
};

void PrintTo(const EditCase& row, std::ostream* os)
{
    *os << row.name << ": kind " << row.kind << ", ok " << ::testing::PrintToString(row.ok);
}

class EditExisting : public TextDialogTest, public ::testing::WithParamInterface<EditCase> {};

// Opens the dialog on one styled element, adds a character and ends with OK or Cancel. OK must
// make the element look like the preview, and Cancel must leave it as it was.
TEST_P(EditExisting, OffersOnlyItsTabAndWritesEveryPropertyOnOkOnly)
{
    const EditCase& c = GetParam();
    const bool art = c.kind == qly::kArtText;
    Element* edited = element(c.kind);
    if (art) {
        for (const auto& [member, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"Text", "Arc"}, {"Shape", 12}, {"FillColor", 0x00336699u}, {"TextOutlineOnly", true}})
            edited->let(member, value);
        // Wrapped by hand so that the QVariant holds a short; a plain 3 would make it an int.
        edited->let("TextOutlineWidth", QVariant::fromValue<short>(3));
    } else {
        for (const auto& [member, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"Text", "Hello"}, {"Alignment", 2}, {"BackFillStyle", 1}, {"BackGradientStyle", 7},
                 {"BackGradientColor1", 0x00112233u}, {"ForeFillStyle", 3}, {"ForeColor", 0x00445566u},
                 {"Fore3DStyle", 5}, {"ForeShadowColor", 0x00778899u}})
            edited->let(member, value);
    }
    // Taken before the dialog opens, so a change made by opening or typing would also fail the
    // Cancel rows.
    const QVariantList before = snapshot(*edited);
    // The kind that is not being edited is passed as null, which leaves the dialog one usable tab.
    open(art ? nullptr : edited, art ? edited : nullptr, false);

    EXPECT_FALSE(dialog->tabPreview->isEnabled());
    EXPECT_EQ(dialog->CurrentTab, art ? frmText::kArtTab : frmText::kStandardTab);
    EXPECT_TRUE(dialog->cmdChoice[art ? 2 : 0]->isDefault());
    Element* preview = art ? artPreview() : textPreview();
    // Checked before typing: the preview has to start with every copied property of the element.
    EXPECT_EQ(look(*preview), look(*edited));
    // The text box has the keyboard with its text selected; End keeps the text.
    QLineEdit* box = art ? dialog->txtArtPreview : dialog->txtPreview;
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("!"));
    // The tab gives 0 or 2 and Cancel adds 1, so an art text that is cancelled clicks button 3.
    QTest::mouseClick(dialog->cmdChoice[(art ? 2 : 0) + (c.ok ? 0 : 1)], Qt::LeftButton);

    if (c.ok) {
        EXPECT_EQ(edited->get("Text").toString(), art ? QStringLiteral("Arc!") : QStringLiteral("Hello!"));
        EXPECT_EQ(look(*edited), look(*preview));
        // The preview has a size of its own, and OK must not carry it over to the element.
        EXPECT_EQ(QRectF(edited->Left(), edited->Top(), edited->Width(), edited->Height()),
                  QRectF(150, 210, 2400, 900));
    } else {
        EXPECT_EQ(snapshot(*edited), before);
    }
    // Unlike an insert, an edit must not remove its element, not even on Cancel.
    EXPECT_TRUE(parent.unloaded.isEmpty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditExisting,
                         ::testing::Values(EditCase{"StyledTextOk", qly::kText, true},
                                           EditCase{"StyledTextCancel", qly::kText, false},
                                           EditCase{"ArtTextOk", qly::kArtText, true},
                                           EditCase{"ArtTextCancel", qly::kArtText, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses style numbers without a list entry, as a file may hold them. The lists must show no
// selection, and OK must write the numbers back unchanged.
TEST_F(TextDialogTest, FillStylesNoListOffersStayAsTheyAreAndTheTabStaysLocked)
{
    Element* text = element(qly::kText);
    text->let("BackFillStyle", 4);
    text->let("BackGradientColor1", 0x00010203u);
    text->let("ForeFillStyle", 9);
    text->let("ForeGradientStyle", 25);
    open(text, nullptr, false);

    EXPECT_FALSE(dialog->tabPreview->isEnabled());
    EXPECT_EQ(dialog->cboBackStyle->currentIndex(), -1);
    EXPECT_EQ(dialog->cboForeStyle->currentIndex(), -1);
    EXPECT_EQ(dialog->cboFGradStyle->currentIndex(), -1);
    // A gradient translucent back draws with the gradient colours.
    EXPECT_TRUE(dialog->swatches[1].cmdColor->isEnabled());
    EXPECT_EQ(dialog->swatches[1].shown(), 0x00010203u);
    // Swatch 3 holds the plain text colour, which style 9 is not taken to use.
    EXPECT_FALSE(dialog->swatches[3].cmdColor->isEnabled());
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);

    // An unselected list has index -1; none of these members may receive it.
    EXPECT_EQ(text->get("BackFillStyle").toInt(), 4);
    EXPECT_EQ(text->get("ForeFillStyle").toInt(), 9);
    EXPECT_EQ(text->get("ForeGradientStyle").toInt(), 25);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(TextDialogTest, AFailingLoadStillLocksTheTabOfAnEdit)
{
    Element* text = element(qly::kText);
    // Without its document window the dialog cannot fill its preview.
    dialog = std::make_unique<frmText>(text, nullptr, nullptr, false);

    // The report is raised by the constructor itself, so the dialog is not shown in this test.
    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(ui.reports[0].number, 91);
    // The lock may not depend on a successful load: with null for the art text, the other tab has
    // no element to work on.
    EXPECT_FALSE(dialog->tabPreview->isEnabled());
}

// One row per entry of the two fill lists; back selects the list and its swatches, and position is
// also the style number expected in the preview.
struct FillCase {
    const char* name;
    bool back;
    int position;
    bool colourInUse;
    bool gradientInUse;
};

void PrintTo(const FillCase& row, std::ostream* os)
{
    *os << row.name << ": back " << ::testing::PrintToString(row.back) << ", position " << row.position
        << ", colourInUse " << ::testing::PrintToString(row.colourInUse) << ", gradientInUse "
        << ::testing::PrintToString(row.gradientInUse);
}

class FillStyleSwatches : public TextDialogTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillStyleSwatches, EnableTheSwatchesTheStyleUsesAndGreyTheRest)
{
    const FillCase& c = GetParam();
    openNew();
    // The back swatches start at 0 and the text swatches at 3, in the order colour, first gradient
    // colour, second gradient colour, the same as the members below.
    const int first = c.back ? 0 : 3;
    const std::array<const char*, 3> members = c.back ? std::array{"BackColor", "BackGradientColor1", "BackGradientColor2"}
                                                      : std::array{"ForeColor", "ForeGradientColor1", "ForeGradientColor2"};
    // Gives each member its own colour, 0x00100020, 0x00200020 and 0x00300020, so a swatch tied to
    // the wrong member is caught.
    for (int i = 0; i < 3; ++i)
        textPreview()->let(members[i], 0x00100000u * uint32_t(i + 1) + 0x20u);

    // Chosen after the colours are set, because the swatches are expected to pick them up from the
    // preview at this point.
    userChooses(c.back ? dialog->cboBackStyle : dialog->cboForeStyle, c.position);

    EXPECT_EQ(textPreview()->get(c.back ? "BackFillStyle" : "ForeFillStyle").toInt(), c.position);
    // Both gradient colours share one flag, as a style uses the two together or not at all.
    const std::array<bool, 3> inUse{c.colourInUse, c.gradientInUse, c.gradientInUse};
    for (int i = 0; i < 3; ++i) {
        const qly::Swatch& swatch = dialog->swatches[first + i];
        EXPECT_EQ(swatch.cmdColor->isEnabled(), inUse[i]) << i;
        EXPECT_EQ(swatch.lblColorDesc->isEnabled(), inUse[i]) << i;
        // In the BackGradient row swatch 0 shows the button face, swatch 1 shows 0x00200020 and
        // swatch 2 shows 0x00300020.
        EXPECT_EQ(swatch.shown(), inUse[i] ? 0x00100000u * uint32_t(i + 1) + 0x20u : qly::kButtonFace) << i;
    }
    EXPECT_EQ((c.back ? dialog->cboBGradStyle : dialog->cboFGradStyle)->isEnabled(), c.gradientInUse);
}

INSTANTIATE_TEST_SUITE_P(Styles, FillStyleSwatches,
                         ::testing::Values(FillCase{"BackSolid", true, 0, true, false},
                                           FillCase{"BackGradient", true, 1, false, true},
                                           FillCase{"BackTransparent", true, 2, false, false},
                                           FillCase{"TextSolid", false, 0, true, false},
                                           FillCase{"TextGradient", false, 1, false, true},
                                           FillCase{"TextTransparent", false, 2, false, false},
                                           FillCase{"TextTranslucent", false, 3, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextDialogTest, APickedColourGoesIntoThePreviewAndItsSwatch)
{
    openNew();
    // Swatch 2 is only enabled for a gradient back, so the style must be chosen before the click.
    userChooses(dialog->cboBackStyle, qly::kFillGradient);
    ui.dialogs->colour = 0x00ABCDEFu;
    QTest::mouseClick(dialog->swatches[2].cmdColor, Qt::LeftButton);

    EXPECT_EQ(textPreview()->get("BackGradientColor2").toUInt(), 0x00ABCDEFu);
    EXPECT_EQ(dialog->swatches[2].shown(), 0x00ABCDEFu);
    userChooses(dialog->cboBGradStyle, 11);
    EXPECT_EQ(textPreview()->get("BackGradientStyle").toInt(), 11);
}

TEST_F(TextDialogTest, TheTextBoxTakesFiftyCharactersAndThePreviewFollowsWhileAutoRefreshIsOn)
{
    openNew();
    const QString sixty = QString(60, u'x');
    QTest::keyClicks(dialog->txtPreview, sixty);
    // The last ten of the sixty typed characters are dropped, both in the box and in the preview.
    EXPECT_EQ(dialog->txtPreview->text(), sixty.left(50));
    EXPECT_EQ(textPreview()->get("Text").toString(), sixty.left(50));

    QTest::mouseClick(dialog->chkAutoRefresh, Qt::LeftButton);
    ASSERT_FALSE(dialog->chkAutoRefresh->isChecked());
    EXPECT_TRUE(dialog->cmdPreview->isEnabled());
    // The box now holds 49 characters while the preview keeps 50, which shows that it has stopped
    // following. The button then brings it up to date.
    QTest::keyClick(dialog->txtPreview, Qt::Key_Backspace);
    EXPECT_EQ(textPreview()->get("Text").toString(), sixty.left(50));
    QTest::mouseClick(dialog->cmdPreview, Qt::LeftButton);
    EXPECT_EQ(textPreview()->get("Text").toString(), sixty.left(49));
}

// A paste that would pass fifty characters keeps what fits, as typing does, wherever the
// cursor stands and whatever it replaces.
TEST_F(TextDialogTest, APasteThatWouldPassFiftyKeepsWhatFits)
{
    openNew();
    const QString pasted = QString(49, u'p');
    // Two characters leave room for 48, so the last of the 49 pasted ones is dropped and the
    // cursor ends at 50.
    QTest::keyClicks(dialog->txtPreview, QStringLiteral("ab"));
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(dialog->txtPreview, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->txtPreview->text(), "ab" + pasted.left(48));
    EXPECT_EQ(dialog->txtPreview->cursorPosition(), 50);
    EXPECT_EQ(textPreview()->get("Text").toString(), "ab" + pasted.left(48));

    dialog->txtPreview->setText("abcd");
    // Replacing two of the four characters leaves "a" and "d" and room for 48. The cursor ends
    // right behind the inserted part, at 1 + 48 = 49.
    dialog->txtPreview->setSelection(1, 2); // "bc"
    dialog->txtPreview->insert(pasted);
    EXPECT_EQ(dialog->txtPreview->text(), "a" + pasted.left(48) + "d");
    EXPECT_EQ(dialog->txtPreview->cursorPosition(), 49);

    // The box is full and nothing is selected, so there is no room and the text must stay whole.
    dialog->txtPreview->setText(QString(50, u'x'));
    dialog->txtPreview->insert(QStringLiteral("yz"));
    EXPECT_EQ(dialog->txtPreview->text(), QString(50, u'x')) << "nothing fits";
}

TEST_F(TextDialogTest, ALongerTextFromAFileSurvivesAFontChange)
{
    Element* text = element(qly::kText);
    // Ten characters more than the box accepts from typing. The test fails if a font change writes
    // a shortened text into the preview.
    const QString long60 = QString(60, u'y');
    text->let("Text", long60);
    open(text, nullptr, false);
    ui.dialogs->font = qly::FontChoice{qlytest::kSerifFamily, true, false, false, 14};
    QTest::mouseClick(dialog->cmdChangeFont, Qt::LeftButton);

    EXPECT_EQ(dialog->txtFontName->text(), qlytest::kSerifFamily);
    EXPECT_TRUE(dialog->txtFontName->font().bold());
    EXPECT_EQ(qly::readMember(*textPreview(), "Font.Name").toString(), qlytest::kSerifFamily);
    EXPECT_EQ(qly::readMember(*textPreview(), "Font.Size").toDouble(), 14.0);
    EXPECT_EQ(textPreview()->get("Text").toString(), long60);
}

TEST_F(TextDialogTest, The3DButtonEditsThePreviewThroughTheEffectsDialog)
{
    openNew();
    bool played = false;
    // Scheduled before the click, because the click does not return until the effects dialog has
    // closed. The timer fires inside that dialog's own event loop.
    QTimer::singleShot(20, [&] {
        auto* effects = qobject_cast<qly::frmText3D*>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the lambda, so played stays false and the test body
        // notices it as well.
        ASSERT_NE(effects, nullptr);
        // The effects dialog works on the preview and not on the inserted element, so its OK is
        // still undone by cancelling the text dialog.
        EXPECT_EQ(effects->objText, textPreview());
        userChooses(effects->cbo3D, 6);
        QTest::mouseClick(effects->cmdChoice[0], Qt::LeftButton);
        played = true;
    });
    QTest::mouseClick(dialog->cmd3DEffects, Qt::LeftButton);

    EXPECT_TRUE(played);
    EXPECT_EQ(textPreview()->get("Fore3DStyle").toInt(), 6);
    EXPECT_TRUE(ui.reports.isEmpty());
}

} // namespace
} // namespace dialogtest
