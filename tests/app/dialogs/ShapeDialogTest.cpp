// "Pick A Shape": what it shows for the shape it is given, and what it writes.

#include "DialogFixture.h"

#include "frmShape.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace dialogtest {
namespace {

using qly::Element;

// Runs the shape dialog against a real shape element and compares three things: the controls, the
// preview element and the shape itself. Choices in the lists and swatches go to the preview, and
// the shape takes them over on OK. A test therefore sets up the shape first, opens the dialog,
// acts on its controls, and reads the shape after clicking OK. The window that acts as parent
// records the copies made through it, which lets a test count how often the dialog was filled.
constexpr uint32_t kGreen = 0x0000FF00;
// Red is the lowest byte and blue the third, the reverse of the order in a QRgb.
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;

class ShapeDialogTest : public DialogTest {
protected:
    void open(Element* shape, bool isNew = false) { dialog = openShape(shape, parent, isNew); }
    void TearDown() override
    {
        // The dialog has to go before the base class takes down what it was opened on.
        dialog.reset();
        DialogTest::TearDown();
    }

    Element* preview() const { return dialog->lumPreviewShape; }
    const qly::Swatch& swatch(int index) const { return dialog->swatches[index]; }

    // Declared before dialog, so it is destroyed after it; the dialog is opened with this object
    // as its parent.
    RecordingParent parent{window};
    std::unique_ptr<qly::frmShape> dialog;
};

// One row of the fill style table: colourInUse speaks for swatch 0, gradientInUse for swatches 1
// and 2 and for the gradient style list.
struct FillStyleCase {
    const char* name;
    int32_t style;
    // Empty: the list has no entry for the style and stays unselected.
    const char* fillEntry;
    bool colourInUse;
    bool gradientInUse;
};

void PrintTo(const FillStyleCase& row, std::ostream* os)
{
    *os << row.name;
}

class OpenExisting : public ShapeDialogTest, public ::testing::WithParamInterface<FillStyleCase> {};

TEST_P(OpenExisting, ShowsTheFillStyleAndOkWithoutAChangeKeepsTheShape)
{
    const FillStyleCase& c = GetParam();
    Element* shape = load(qly::kShape);
    shape->let("ForeFillStyle", c.style);
    // The gradient style and all three colours are set for every row, even where the fill style
    // ignores them, so an OK that resets unused members shows up in the snapshot.
    shape->let("ForeGradientStyle", 6);
    shape->let("ForeColor", kGreen);
    shape->let("ForeGradientColor1", kRed);
    shape->let("ForeGradientColor2", kBlue);
    const QVariantList before = snapshot(*shape);
    open(shape);

    EXPECT_EQ(dialog->cboStyle->currentText(), QString::fromLatin1(c.fillEntry));
    EXPECT_EQ(preview()->get("ForeFillStyle").toInt(), c.style);
    EXPECT_EQ(swatch(0).cmdColor->isEnabled(), c.colourInUse);
    // A swatch that is not in use shows grey instead of the stored colour. In the Gradient row
    // swatch 0 is grey, swatch 1 red and swatch 2 blue.
    EXPECT_EQ(swatch(0).shown(), c.colourInUse ? kGreen : qly::kSwatchGrey);
    for (int index : {1, 2}) {
        EXPECT_EQ(swatch(index).cmdColor->isEnabled(), c.gradientInUse);
        EXPECT_EQ(swatch(index).lblColorDesc->isEnabled(), c.gradientInUse);
        EXPECT_EQ(swatch(index).shown(), c.gradientInUse ? (index == 1 ? kRed : kBlue) : qly::kSwatchGrey);
    }
    EXPECT_EQ(dialog->cboGradStyle->isEnabled(), c.gradientInUse);
    // The list keeps showing the stored gradient style even while it is disabled.
    EXPECT_EQ(dialog->cboGradStyle->currentIndex(), 6);

    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);
    // Matters most for styles 2 and 4, which have no entry: an unselected list must not overwrite
    // the style when OK is clicked.
    EXPECT_EQ(snapshot(*shape), before);
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    FillStyles, OpenExisting,
    ::testing::Values(FillStyleCase{"Opaque", 0, "Opaque", true, false},
                      FillStyleCase{"Gradient", 1, "Gradient", false, true},
                      FillStyleCase{"Translucent", 3, "Translucent", true, false},
                      FillStyleCase{"TransparentFromAFile", 2, "", false, false},
                      FillStyleCase{"GradientTranslucentFromAFile", 4, "", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeDialogTest, ANewShapeOpensAsARedOpaqueCircle)
{
    open(load(qly::kShape), true);

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Pick A Shape"));
    // 7920 x 4770 and 2775 x 2775 twips at 15 twips a pixel.
    EXPECT_EQ(dialog->size(), QSize(528, 318));
    EXPECT_EQ(preview()->control()->size(), QSize(185, 185));
    EXPECT_EQ(dialog->cboShape->currentText(), QStringLiteral("Circle"));
    EXPECT_EQ(dialog->cboStyle->currentText(), QStringLiteral("Opaque"));
    EXPECT_TRUE(swatch(0).cmdColor->isEnabled());
    EXPECT_EQ(swatch(0).shown(), kRed);
    EXPECT_FALSE(swatch(1).cmdColor->isEnabled());
    EXPECT_FALSE(dialog->cboGradStyle->isEnabled());
}

TEST_F(ShapeDialogTest, SwitchingFromGradientToOpaqueAndBackKeepsTheGradient)
{
    Element* shape = load(qly::kShape);
    // Differs from the 14 chosen later, so a dialog that fell back to the shape's own value would
    // show 9.
    shape->let("ForeGradientStyle", 9);
    open(shape);

    userChooses(dialog->cboStyle, 1);
    ui.dialogs->colour = 0x00123456u;
    QTest::mouseClick(swatch(1).cmdColor, Qt::LeftButton);
    userChooses(dialog->cboGradStyle, 14);
    // Opaque disables the gradient controls; going back to entry 1 must bring back the colour and
    // style chosen before, not those of the shape.
    userChooses(dialog->cboStyle, 0);
    userChooses(dialog->cboStyle, 1);

    EXPECT_EQ(swatch(1).shown(), 0x00123456u);
    EXPECT_EQ(dialog->cboGradStyle->currentIndex(), 14);
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);
    EXPECT_EQ(shape->get("ForeFillStyle").toInt(), 1);
    EXPECT_EQ(shape->get("ForeGradientColor1").toUInt(), 0x00123456u);
    EXPECT_EQ(shape->get("ForeGradientStyle").toInt(), 14);
}

TEST_F(ShapeDialogTest, TheFirstChoiceAfterEachActivationReachesThePreview)
{
    Element* shape = load(qly::kShape);
    shape->let("ForeFillStyle", 1);
    shape->let("ForeGradientStyle", 6);
    open(shape);

    dialog->cboShape->setFocus();
    QTest::keyClick(dialog->cboShape, Qt::Key_Down);
    EXPECT_EQ(preview()->get("Shape").toInt(), 4);

    // An error dialog closing over the dialog fills it again from the shape.
    qly::OwnWindowClosed();
    settle();
    // The remaining steps count from this value: the shape went from 3 to 4 with Down, is back at
    // 3 after the refill, and reaches 2 with Up.
    ASSERT_EQ(preview()->get("Shape").toInt(), 3);
    // One copy for the fill at opening and one for the refill; the key press in between must not
    // add another.
    ASSERT_EQ(parent.copies.size(), 2);
    QTest::keyClick(dialog->cboGradStyle, Qt::Key_Down);
    EXPECT_EQ(preview()->get("ForeGradientStyle").toInt(), 7);
    QTest::keyClick(dialog->cboShape, Qt::Key_Up);
    EXPECT_EQ(preview()->get("Shape").toInt(), 2);
}

TEST_F(ShapeDialogTest, ACancelledColourDialogChangesNothing)
{
    Element* shape = load(qly::kShape);
    shape->let("ForeColor", kGreen);
    open(shape);

    QTest::mouseClick(swatch(0).cmdColor, Qt::LeftButton);
    EXPECT_EQ(ui.dialogs->shown, 1);
    EXPECT_EQ(swatch(0).shown(), kGreen);
    EXPECT_EQ(preview()->get("ForeColor").toUInt(), kGreen);
    EXPECT_TRUE(ui.reports.isEmpty());
}

} // namespace
} // namespace dialogtest
