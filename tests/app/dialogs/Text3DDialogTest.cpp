// "3D Text Effects": the swatches each style uses and what OK writes into the styled text.

#include "DialogFixture.h"

#include "TextDialogRules.h"
#include "frmText3D.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace dialogtest {
namespace {

using qly::Element;

// Opens the effects dialog on a text element with known colours and checks the swatches, then the
// element after OK or Cancel. One index, 0 to 2, links the colour arrays, the member names, the
// dialog's swatches and the inUse flags, so their order must stay the same. Picked colours stay in
// the dialog until OK, which is why the tests read the swatches and the text separately. Each test
// calls open() before the other helpers, since it creates both the text and the dialog.
constexpr std::array<uint32_t, 3> kTextColours{0x00000011u, 0x00002200u, 0x00330000u};
// Each value differs from the starting colours and from the other picks, so a colour that is lost
// or written to the wrong member is noticed.
constexpr std::array<uint32_t, 3> kPicked{0x00AA0000u, 0x0000BB00u, 0x000000CCu};
constexpr std::array<const char*, 3> kMembers{"Fore3DColor1", "Fore3DColor2", "ForeShadowColor"};

class Text3DTest : public DialogTest {
protected:
    void open(int32_t style)
    {
        text = load(qly::kText);
        // Style and colours are written before the dialog is constructed, so that it opens on
        // them.
        text->let("Fore3DStyle", style);
        for (int i = 0; i < 3; ++i)
            text->let(kMembers[i], kTextColours[i]);
        dialog = std::make_unique<qly::frmText3D>(text, nullptr);
        showModal(*dialog);
    }
    void TearDown() override
    {
        // Destroyed ahead of the base class's teardown, because the dialog works on an element
        // which that class loaded.
        dialog.reset();
        DialogTest::TearDown();
    }
    void choose(int position)
    {
        userChooses(dialog->cbo3D, position);
    }
    void pick(int swatch, uint32_t colour)
    {
        ui.dialogs->colour = colour;
        QTest::mouseClick(dialog->swatches[swatch].cmdColor, Qt::LeftButton);
    }
    // Reads the element and not the swatches, so it shows what has been committed.
    std::array<uint32_t, 3> textColours() const
    {
        std::array<uint32_t, 3> colours{};
        for (int i = 0; i < 3; ++i)
            colours[i] = text->get(kMembers[i]).toUInt();
        return colours;
    }

    Element* text = nullptr;
    std::unique_ptr<qly::frmText3D> dialog;
};

// One row of the style table; position is the list entry to choose and also the Fore3DStyle value
// expected after OK.
struct StyleCase {
    const char* name;
    int position;
    std::array<bool, 3> inUse;
};

void PrintTo(const StyleCase& row, std::ostream* os)
{
    *os << row.name << ": position " << row.position << ", inUse " << ::testing::PrintToString(row.inUse);
}

class StyleTable : public Text3DTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleTable, OkWritesTheStyleAndOnlyTheSwatchesInUse)
{
    const StyleCase& c = GetParam();
    open(0);
    choose(c.position);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog->swatches[i].cmdColor->isEnabled(), c.inUse[i]) << i;
        EXPECT_EQ(dialog->swatches[i].shown(), c.inUse[i] ? kTextColours[i] : qly::kButtonFace) << i;
        // Only swatches in use are picked, as a disabled button does not react to a click.
        if (c.inUse[i])
            pick(i, kPicked[i]);
    }
    // Until OK is clicked the text must still hold style 0 and its starting colours.
    EXPECT_EQ(text->get("Fore3DStyle").toInt(), 0);
    EXPECT_EQ(textColours(), kTextColours);
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);

    EXPECT_EQ(text->get("Fore3DStyle").toInt(), c.position);
    // Unused colours keep their old value. With InsetLight only swatch 1 is in use, so the text
    // ends with 0x00000011, 0x0000BB00 and 0x00330000.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text->get(kMembers[i]).toUInt(), c.inUse[i] ? kPicked[i] : kTextColours[i]) << i;
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleTable,
                         ::testing::Values(StyleCase{"None", 0, {false, false, false}},
                                           StyleCase{"RaisedLight", 1, {true, false, false}},
                                           StyleCase{"RaisedHeavy", 2, {true, true, false}},
                                           StyleCase{"InsetLight", 3, {false, true, false}},
                                           StyleCase{"InsetHeavy", 4, {true, true, false}},
                                           StyleCase{"DropShadow", 5, {false, false, true}},
                                           StyleCase{"BlockShadow", 6, {false, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Text3DTest, OpensOnTheTextsStyle)
{
    open(0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("3D Text Effects"));
    EXPECT_EQ(dialog->cbo3D->count(), 7);
    EXPECT_EQ(dialog->cbo3D->currentText(), QStringLiteral("None"));
    for (const qly::Swatch& swatch : dialog->swatches) {
        EXPECT_FALSE(swatch.cmdColor->isEnabled());
        EXPECT_EQ(swatch.shown(), qly::kButtonFace);
    }
}

TEST_F(Text3DTest, APickedColourSurvivesUntilAnotherStyleIsChosen)
{
    open(4);
    pick(1, kPicked[1]);
    // The colour dialog closing is no activation: the list is not selected again.
    settle();
    EXPECT_EQ(dialog->swatches[1].shown(), kPicked[1]);
    choose(2);
    // Choosing a style reloads the swatches from the text, so the unsaved pick 0x0000BB00 gives
    // way to 0x00002200.
    EXPECT_EQ(dialog->swatches[1].shown(), kTextColours[1]);
    // An error dialog closing over it is one.
    pick(0, kPicked[0]);
    qly::OwnWindowClosed();
    settle();
    // The refill starts again from the text: the chosen style 2 and the second pick are both
    // dropped, and the list is back at 4.
    EXPECT_EQ(dialog->cbo3D->currentIndex(), 4);
    EXPECT_EQ(dialog->swatches[0].shown(), kTextColours[0]);
}

TEST_F(Text3DTest, CancelChangesNothing)
{
    open(5);
    // Style 2 uses swatch 0, which style 5 does not, so the pick that follows has something to
    // change before Cancel.
    choose(2);
    pick(0, kPicked[0]);
    QTest::mouseClick(dialog->cmdChoice[1], Qt::LeftButton);

    EXPECT_EQ(text->get("Fore3DStyle").toInt(), 5);
    EXPECT_EQ(textColours(), kTextColours);
    EXPECT_FALSE(dialog->isVisible());
}

class UnlistedStyle : public Text3DTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(UnlistedStyle, StaysUnselectedAndSurvivesOk)
{
    open(GetParam());
    EXPECT_EQ(dialog->cbo3D->currentIndex(), -1);
    for (const qly::Swatch& swatch : dialog->swatches)
        EXPECT_FALSE(swatch.cmdColor->isEnabled());
    // With nothing selected the list's index is -1; OK must leave the stored 7 or 8 in place
    // instead of writing that.
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);

    EXPECT_EQ(text->get("Fore3DStyle").toInt(), GetParam());
    EXPECT_EQ(textColours(), kTextColours);
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(FromAFile, UnlistedStyle, ::testing::Values(7, 8));

} // namespace
} // namespace dialogtest
