// "Rotate Image": the option it preselects and offers for a picture, and what OK writes.

#include "DialogFixture.h"

#include "frmImageRotate.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace dialogtest {
namespace {

using qly::Element;

using RotateDialogTest = DialogTest;

// Opens the rotation dialog on pictures of a known kind and angle and checks both its option
// buttons and the element behind it. The table test reads the dialog straight after construction
// and doesn't show it. The other two show it modally, click OK and then read the element. Options
// are numbered in quarter turns, so 0, 90, 180 and 270 degrees belong to options 0, 1, 2 and 3.
struct LoadCase {
    const char* name;
    bool metafile;
    short angle;
    int checked;
    bool quarterTurnsOffered;
};

void PrintTo(const LoadCase& row, std::ostream* os)
{
    *os << row.name;
}

class RotateLoad : public RotateDialogTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RotateLoad, PreselectsTheAngleAndOffersWhatThePictureCanTurn)
{
    const LoadCase& c = GetParam();
    qly::frmImageRotate dialog(picture(c.metafile, c.angle));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rotate Image"));
    EXPECT_EQ(dialog.size(), QSize(334, 163));
    for (int option = 0; option < 4; ++option) {
        EXPECT_EQ(dialog.optRotate[option]->isChecked(), option == c.checked) << option;
        // Options 0 and 2 must be enabled for every row, while 1 and 3 follow quarterTurnsOffered.
        // A metafile row therefore expects enabled, disabled, enabled, disabled.
        EXPECT_EQ(dialog.optRotate[option]->isEnabled(), option % 2 == 0 || c.quarterTurnsOffered) << option;
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, RotateLoad,
                         ::testing::Values(LoadCase{"BitmapUpright", false, 0, 0, true},
                                           LoadCase{"BitmapCounterclockwise", false, 90, 1, true},
                                           LoadCase{"BitmapHalfTurn", false, 180, 2, true},
                                           LoadCase{"BitmapClockwise", false, 270, 3, true},
                                           LoadCase{"MetafileUpright", true, 0, 0, false},
                                           LoadCase{"MetafileHalfTurn", true, 180, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotateDialogTest, OkWithoutAChangeKeepsAClockwisePictureAsItIs)
{
    Element* image = picture(false, 270);
    // Read before the dialog exists, because a picture already at 270 must not have its sides
    // swapped again by an OK that changes nothing.
    const float width = image->Width();
    const float height = image->Height();
    qly::frmImageRotate dialog(image);
    showModal(dialog);
    QTest::mouseClick(dialog.cmdFinish[0], Qt::LeftButton);

    EXPECT_EQ(image->get("RotationAngle").toInt(), 270);
    EXPECT_EQ(image->Width(), width);
    EXPECT_EQ(image->Height(), height);
}

TEST_F(RotateDialogTest, AQuarterTurnCounterclockwiseSwapsTheBox)
{
    Element* image = picture(false);
    qly::frmImageRotate dialog(image);
    showModal(dialog);
    press(dialog.optRotate[1]);
    QTest::mouseClick(dialog.cmdFinish[0], Qt::LeftButton);

    EXPECT_EQ(image->get("RotationAngle").toInt(), 90);
    // These are the sides after the swap, so they rely on picture() giving the element a box 1200
    // wide and 800 high.
    EXPECT_EQ(image->Width(), 800.0f);
    EXPECT_EQ(image->Height(), 1200.0f);
}

} // namespace
} // namespace dialogtest
