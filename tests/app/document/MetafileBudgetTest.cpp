// The drawing that the metafile pictures of one button share: each picture element counts its
// own picture's measure once, and Save, Duplicate and Paste keep to the same budget as the
// open, so what is saved opens whole.

#include "StorageFixture.h"

#include "FullFrames.h"
#include "PictureBudget.h"
#include "frmClipBoard.h"

#include <gtest/gtest.h>

namespace {

using namespace storagetest;

class MetafileBudget : public Storage {
protected:
    // A picture file in the test folder whose measure is about share of the shared budget.
    QString costly(const QString& name, double share)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(wmftest::WmfBuilder::write(path, wmftest::fullFramesThenRedSquareFile(
                                                         wmftest::fullFramesForShare(share))));
        return path;
    }

    qly::Element* costlyPicture(const QString& name, double share, float left = 300)
    {
        costly(name, share);
        return addPicture(*window, dir.path() + "/", name, left, 300, 1500, 1500);
    }

    bool saveAs(const QString& name)
    {
        dialogFiles = {dir.filePath(name)};
        return document().SaveButton();
    }
};

TEST_F(MetafileBudget, SaveRefusesPicturesPastTheBudgetAndWritesNothing)
{
    costlyPicture("a.wmf", 0.6);
    qly::Element* second = costlyPicture("b.wmf", 0.6, 1800);
    ASSERT_GT(qly::pictureTally(document().ZOrderList()).drawing(), qly::kMaxButtonMetafileCost);

    EXPECT_FALSE(saveAs("face.btn"));
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.at(0).text, "The metafile pictures of this button take more drawing together than a "
                                     "button may; it is not saved. Delete some of them, then save again.");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("face.btn")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("images")));

    // One picture fewer: saved, and opened again whole, without a word.
    ui.prompts.clear();
    document().setSelectedControl(second);
    document().Delete(false);
    ASSERT_TRUE(saveAs("face.btn"));
    qly::frmButton* reading = opened(dir.filePath("face.btn"));
    EXPECT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    ASSERT_EQ(pictures(*reading).size(), 1);
    EXPECT_TRUE(pictures(*reading).at(0)->get("FileName").toString().startsWith("a"));
}

// Duplicate and Paste make a further element of the same picture, which counts again: past
// the budget they say so, naming the picture, and add nothing; within it the copy is saved
// and opened again with the rest.
class MetafileCopy : public MetafileBudget, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        MetafileBudget::SetUp();
        clipboard = std::make_unique<qly::frmClipBoard>();
    }
    void TearDown() override
    {
        MetafileBudget::TearDown();
        clipboard.reset();
    }

    void copy(qly::Element* source)
    {
        document().setSelectedControl(source);
        if (GetParam()) {
            document().Duplicate();
        } else {
            document().Copy();
            document().Paste();
        }
    }

    std::unique_ptr<qly::frmClipBoard> clipboard;
};

TEST_P(MetafileCopy, PastTheBudgetIsRefusedWithThePicturesName)
{
    copy(costlyPicture("half.wmf", 0.6));
    ASSERT_EQ(ui.prompts.size(), 1);
    // A paste names the picture, not the clipboard's own copy of it.
    EXPECT_EQ(ui.prompts.at(0).text, "The metafile pictures of this button would take more drawing together than a "
                                     "button may, so \"half.wmf\" is not added. Delete a metafile picture before "
                                     "adding another.");
    EXPECT_EQ(pictures(*window).size(), 1);
    EXPECT_EQ(stacked(*window).size(), 1);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_P(MetafileCopy, WithinTheBudgetSavesAndReopensWhole)
{
    copy(costlyPicture("third.wmf", 0.3));
    EXPECT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    ASSERT_EQ(stacked(*window).size(), 2);
    ASSERT_TRUE(saveAs("face.btn"));
    qly::frmButton* reading = opened(dir.filePath("face.btn"));
    EXPECT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    EXPECT_EQ(pictures(*reading).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Commands, MetafileCopy, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Duplicate" : "Paste"; });

// An opened file names each picture by itself: a picture past the limit alone is refused
// with its name, and pictures past the budget together leave the later ones out, by name.
TEST_F(MetafileBudget, OpenRefusesByTheSameMeasuresWithThePicturesNames)
{
    QDir().mkpath(dir.filePath("images"));
    ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("images/over.wmf"), wmftest::fullFramesThenRedSquareFile(
                                                                               wmftest::fullFramesAtLimit() + 1)));
    costly("images/third.wmf", 0.3);
    QList<ElementRecord> records{pictureRecord("over.wmf", 100, 1)};
    for (short i = 2; i <= 5; ++i)
        records.append(pictureRecord("third.wmf", short(100 * i), i));
    qly::frmButton* reading = opened(buttonFile({"face.btn", 16777215, records}));
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.at(0).text,
              "These pictures cannot be shown (Picture too complex to draw):\n\"over.wmf\"\n\n"
              "These pictures cannot be shown (the pictures before them take all the drawing a button may):\n"
              "\"third.wmf\"\n\n"
              "They are left out, and are not in the button if it is saved again.");
    ASSERT_EQ(pictures(*reading).size(), 3);
    EXPECT_EQ(pictures(*reading).at(2)->Left(), 400);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// A picture at the limit shows whole on the face at any element size, also far larger than
// its own: its last record, the red square at its top left, is there.
class MetafileOnTheFace : public Storage, public ::testing::WithParamInterface<float> {};

TEST_P(MetafileOnTheFace, APictureAtTheLimitShowsWhole)
{
    const float side = GetParam();
    ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("limit.wmf"),
                                           wmftest::fullFramesThenRedSquareFile(wmftest::fullFramesAtLimit())));
    qly::Element* picture = addPicture(*window, dir.path() + "/", "limit.wmf", 300, 300, side, side);
    document().Refresh();
    ASSERT_TRUE(ui.reports.isEmpty());
    const QImage shown = picture->control()->grab().toImage();
    ASSERT_GE(shown.width(), 20);
    EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
}

// Twips: 100 pixels, the face's 264, and 2000.
INSTANTIATE_TEST_SUITE_P(ElementSizes, MetafileOnTheFace, ::testing::Values(1500.0f, 3960.0f, 30000.0f));

} // namespace
