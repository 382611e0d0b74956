/*
 * Runs the document's Duplicate and Delete commands and checks what they leave behind: stacking
 * order, selection, grips, changed flag, undo type, picture files and reported errors. Both
 * commands act on the selected control, so a test selects one first unless it checks the empty
 * case. A successful Duplicate selects the copy, which is how the tests get hold of it. The
 * fixture adds elements at the back, so the first one added is the front-most.
 */
#include "CommandsFixture.h"

#include "toolkit/Screen.h"

namespace {

using qly::Element;

class Duplicating : public apptest::CommandsTest {};

// The grips mark the copy, the new selection: a Delete then removes what they mark.
TEST_F(Duplicating, CopyGoesToTheBackAtNinetyNinetyWithTheGripsAndNoUndoStep)
{
    Element* front = marked(*window, qly::kShape, 1200, 900, 1500, 700);
    addElement(*window, qly::kShape, 0, 0, 400, 400);
    document().setSelectedControl(front);
    document().ShowGrips();
    // Cleared here so that the flag found set at the end can come from Duplicate alone.
    document().setIsDirty(false);

    document().Duplicate();

    Element* copy = document().SelectedControl();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, front);
    EXPECT_EQ(document().ZOrderList().size(), 3);
    EXPECT_EQ(document().ZOrderList().last(), copy);
    EXPECT_EQ(copy->ZIndex(), 3);
    EXPECT_EQ(boxOf(*copy), (QList<float>{90, 90, 1500, 700}));
    EXPECT_EQ(lookOf(*copy), lookOf(*front));
    EXPECT_TRUE(copy->Visible());
    EXPECT_EQ(boxOf(*front), (QList<float>{1200, 900, 1500, 700}));
    EXPECT_TRUE(anyGripShown());
    // Grip 0 stands 90 twips above and left of the copy, so a copy at (90, 90) puts it at exactly
    // (0, 0). Grip 4 stands on the copy's bottom-right corner, at (1590, 790).
    EXPECT_EQ(window->picResize(0).Left(), 0);
    EXPECT_EQ(window->picResize(0).Top(), 0);
    EXPECT_EQ(window->picResize(4).Left(), 90 + 1500);
    EXPECT_EQ(window->picResize(4).Top(), 90 + 700);
    EXPECT_EQ(document().UndoType, 0);
    EXPECT_TRUE(document().IsDirty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Duplicating, PictureCopyShowsItsOwnWorkingCopy)
{
    Element* source = workingPicture(*window, "rose.bmp");
    const QByteArray before = bytesOf(fileOf(source));
    document().setSelectedControl(source);

    document().Duplicate();

    Element* copy = document().SelectedControl();
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->get("FilePath").toString(), working() + "/");
    // Two elements sharing one file would let a change to one picture reach the other, so the copy
    // needs a file name of its own.
    EXPECT_NE(fileOf(copy), fileOf(source));
    EXPECT_TRUE(QFile::exists(fileOf(copy)));
    EXPECT_EQ(bytesOf(fileOf(source)), before);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Each copy of a copy adds a digit to the working copy's name; at the longest name a folder
// takes, the next copy and the save still find names for their files.
TEST_F(Duplicating, PictureWithTheLongestNameStillCopiesAndSaves)
{
    // 4 + 247 + 4 = 255 characters, the longest file name common file systems accept. Another
    // digit would not fit, so the copy's name has to differ without growing.
    const QString longest = "rose" + QString(247, '0') + ".bmp";
    Element* source = workingPicture(*window, longest);
    document().setSelectedControl(source);

    document().Duplicate();

    Element* copy = document().SelectedControl();
    ASSERT_NE(copy, source);
    EXPECT_TRUE(QFile::exists(fileOf(copy)));
    EXPECT_EQ(copy->get("FileName").toString().size(), 255);
    // Queued answer for the save dialog. Saving moves both pictures' paths to the images folder
    // beside the chosen file, where two names of full length must again not collide.
    dialogFiles = {dir.filePath("face.btn")};
    ASSERT_TRUE(document().SaveButton());
    for (Element* picture : {source, copy}) {
        EXPECT_EQ(picture->get("FilePath").toString(), dir.filePath("images") + "/");
        EXPECT_TRUE(QFile::exists(fileOf(picture)));
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Duplicating, NothingSelectedChangesNothing)
{
    addElement(*window, qly::kShape, 0, 0, 400, 400);
    document().Duplicate();
    // The hidden template at index 0 is not counted among the elements, so 1 is the shape added
    // above.
    EXPECT_EQ(window->lumShape.elements().size(), 1);
    EXPECT_EQ(document().ZOrderList().size(), 1);
    EXPECT_FALSE(document().IsDirty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

// A copy that cannot be made leaves no member behind for a save to write.
TEST_F(Duplicating, FailedCopyLeavesNoElementBehind)
{
    Element* source = workingPicture(*window, "gone.bmp");
    // The picture is already loaded in the element; removing its file now makes the copying step
    // fail after Duplicate has begun.
    QFile::remove(fileOf(source));
    document().setSelectedControl(source);
    // Taken before the command: an unchanged upper bound afterwards shows that no half-made member
    // stayed in the array.
    const int16_t upper = window->lumImage.UBound();

    document().Duplicate();

    EXPECT_EQ(reportedProcedures(), QStringList{"CopyProperties"});
    EXPECT_EQ(window->lumImage.UBound(), upper);
    EXPECT_EQ(document().ZOrderList().size(), 1);
    EXPECT_EQ(document().SelectedControl(), source);
    EXPECT_FALSE(document().IsDirty());
}

class Deleting : public apptest::CommandsTest {};

TEST_F(Deleting, FrontMostOfThreeGoesTheOthersRestackAndItsFileStays)
{
    Element* picture = workingPicture(*window, "rose.bmp");
    Element* second = addElement(*window, qly::kShape, 0, 0, 400, 400);
    Element* third = addElement(*window, qly::kText, 0, 0, 400, 400);
    const QString file = fileOf(picture);
    document().setSelectedControl(picture);
    document().ShowGrips();

    document().Delete(true);

    EXPECT_EQ(document().ZOrderList(), (QList<QPointer<Element>>{second, third}));
    // Stacking numbers start at 1 at the front, so the two remaining elements close up from 2 and
    // 3 to 1 and 2.
    EXPECT_EQ(second->ZIndex(), 1);
    EXPECT_EQ(third->ZIndex(), 2);
    EXPECT_TRUE(window->lumImage.elements().isEmpty());
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(document().SelectedControl(), nullptr);
    EXPECT_FALSE(anyGripShown());
    // After a delete the undo type holds the kind of the removed element, where 0 means there is
    // nothing to undo.
    EXPECT_EQ(document().UndoType, qly::kPicture);
    EXPECT_TRUE(document().IsDirty());
    EXPECT_EQ(toolkit::Screen::MousePointer(), 0);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Deleting, NothingSelectedChangesNothing)
{
    addElement(*window, qly::kShape, 0, 0, 400, 400);
    document().Delete(true);
    EXPECT_EQ(document().ZOrderList().size(), 1);
    EXPECT_EQ(document().UndoType, 0);
    EXPECT_FALSE(document().IsDirty());
}

// A selection that is no element of the document (here the hidden template) cannot be
// removed: the failure is reported, the template stays and the pointer is back.
TEST_F(Deleting, FailureLeavesNoHourglass)
{
    addElement(*window, qly::kShape, 0, 0, 400, 400);
    // Index 0 is never entered in the stacking order by this test, so Delete gets a selection it
    // cannot find there.
    document().setSelectedControl(window->lumShape(0));

    document().Delete(false);

    EXPECT_EQ(reportedProcedures(), QStringList{"Delete"});
    EXPECT_NE(window->lumShape(0), nullptr);
    EXPECT_EQ(document().ZOrderList().size(), 1);
    // The pointer must return to its default of 0 on the failing path as well, or the window would
    // go on looking busy.
    EXPECT_EQ(toolkit::Screen::MousePointer(), 0);
}

} // namespace
