// A picture inserted as a user inserts one: Insert on a real document window opens the real
// picture dialog, whose OK commits into the element library's picture; the button is saved
// and opened again. Each kind of picture keeps its own size all the way.

#include "../document/StorageFixture.h"
#include "PictureFilePicking.h"

#include "SaneTestConfig.h"
#include "FullFrames.h"
#include "WmfBuilder.h"
#include "frmImageLoad.h"
#include "frmImageScan.h"

#include "toolkit/Screen.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using namespace storagetest;

constexpr float kTwipsPerPixel = 15;
const QRgb kBody = qRgb(0, 0, 255);
const QRgb kCorner = qRgb(0, 255, 0);

// A picture of width x height pixels, blue with a green block in its bottom-right corner.
QImage cornered(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBody);
    for (int y = height - 8; y < height; ++y)
        for (int x = width - 8; x < width; ++x)
            image.setPixel(x, y, kCorner);
    return image;
}

// A placeable metafile of 96 x 48 units at 96 units to the inch, drawn the same way.
QByteArray corneredMetafile()
{
    return wmftest::WmfBuilder()
        .windowExt(96, 48)
        .pen(0x00FF0000)
        .select(0)
        .brush(0x00FF0000)
        .select(1)
        .rectangle(0, 0, 96, 48)
        .pen(0x0000FF00)
        .select(2)
        .brush(0x0000FF00)
        .select(3)
        .rectangle(88, 40, 96, 48)
        .bytes(std::array{0, 0, 96, 48}, 96);
}

bool near(QRgb seen, QRgb expected)
{
    return std::abs(qRed(seen) - qRed(expected)) < 40 && std::abs(qGreen(seen) - qGreen(expected)) < 40 &&
           std::abs(qBlue(seen) - qBlue(expected)) < 40;
}

class PictureInsertRoad : public Storage {
protected:
    void SetUp() override
    {
        toolkit::Screen::setTwipsPerPixel(kTwipsPerPixel, kTwipsPerPixel);
        Storage::SetUp();
        qly::frmImageLoad::LastFolder.clear();
        qly::frmImageLoad::LastDrive.clear();
        QFile::remove(qly::frmImageScan::ScanFile());
    }

    void TearDown() override
    {
        Storage::TearDown();
        qly::frmImageLoad::LastFolder.clear();
        qly::frmImageLoad::LastDrive.clear();
        toolkit::Screen::resetTwipsPerPixel();
    }

    void scan()
    {
        apptest::insertThrough<qly::frmImageScan>(*window, 0, [](qly::frmImageScan& dialog) {
            QTest::mouseClick(dialog.cmdChoice[0], Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.cmdChoice[1]->isEnabled() || !dialog.isVisible(); },
                                        10000));
            QTest::mouseClick(dialog.cmdChoice[1], Qt::LeftButton);
        });
    }

    // Saves the button, checks the picture's record has size twips, opens the file in a new
    // window and checks the picture's box there and the corner's colour on its face.
    void expectSavedAndReopenedAt(QSize twips, QRgb corner)
    {
        ASSERT_EQ(window->lumImage.UBound(), 1) << "the inserted picture";
        qly::Element* inserted = window->lumImage(1);
        EXPECT_EQ(QSize(qRound(inserted->Width()), qRound(inserted->Height())), twips) << "while editing";

        dialogFiles = {dir.filePath("face.btn")};
        QDir().mkpath(dir.filePath("images"));
        ASSERT_TRUE(window->document().SaveAsButton());
        ButtonFileContent saved;
        ASSERT_TRUE(qly::decodeButtonFile(bytesOf(dir.filePath("face.btn")), saved));
        ASSERT_EQ(saved.records.size(), 1);
        const QVariantList& record = saved.records.at(0).values;
        EXPECT_EQ(QSize(record.at(2).toInt(), record.at(3).toInt()), twips) << "the record's width and height";

        qly::frmButton* reading = opened(dir.filePath("face.btn"));
        reading->show();
        settle();
        ASSERT_EQ(reading->lumImage.UBound(), 1);
        qly::Element* reopened = reading->lumImage(1);
        EXPECT_EQ(QSize(qRound(reopened->Width()), qRound(reopened->Height())), twips) << "after reopening";
        const QImage face = reading->canvas()->grab().toImage();
        const QPoint farCorner(int((reopened->Left() + reopened->Width()) / kTwipsPerPixel) - 3,
                               int((reopened->Top() + reopened->Height()) / kTwipsPerPixel) - 3);
        EXPECT_TRUE(near(face.pixel(farCorner), corner))
            << "far corner " << std::hex << face.pixel(farCorner) << " at " << farCorner.x() << "," << farCorner.y();
        EXPECT_TRUE(ui.reports.isEmpty());
    }
};

// A picture file of each kind the dialog lists, written by the case into folder.
struct PictureFileCase {
    const char* name;
    const char* fileName;
    std::function<bool(const QString& path)> write;
    QSize twips;
};

void PrintTo(const PictureFileCase& row, std::ostream* os)
{
    *os << row.fileName;
}

class PictureFileInsert : public PictureInsertRoad, public ::testing::WithParamInterface<PictureFileCase> {};

TEST_P(PictureFileInsert, KeepsThePicturesOwnSizeThroughSaveAndReopen)
{
    const PictureFileCase& c = GetParam();
    ASSERT_TRUE(c.write(dir.filePath(c.fileName)));
    apptest::insertPictureFile(*window, dir.path(), c.fileName);
    expectSavedAndReopenedAt(c.twips, kCorner);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureFileInsert, ::testing::Values(
    PictureFileCase{"Bitmap", "small.bmp", [](const QString& path) { return cornered(40, 20).save(path, "BMP"); },
                    {600, 300}},
    PictureFileCase{"Jpeg", "photo.jpg",
                    [](const QString& path) {
                        QImage picture = cornered(140, 92);
                        picture.setDotsPerMeterX(3780); // 96 dots to the inch
                        picture.setDotsPerMeterY(3780);
                        return picture.save(path, "JPG", 95);
                    },
                    {2100, 1380}},
    // 96 x 48 units at 96 to the inch: one inch by half an inch.
    PictureFileCase{"Metafile", "drawing.wmf",
                    [](const QString& path) { return wmftest::WmfBuilder::write(path, corneredMetafile()); },
                    {1440, 720}}),
    [](const auto& info) { return std::string(info.param.name); });

// The drawing budget at the picture dialog: a metafile at the limit previews whole (its last
// record, the red square at its top left, shows) and is inserted; one fill more is refused by
// name.
TEST_F(PictureInsertRoad, AMetafileIsTakenUpToTheLimitAndRefusedPastItByName)
{
    const int atLimit = wmftest::fullFramesAtLimit();
    ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("limit.wmf"), wmftest::fullFramesThenRedSquareFile(atLimit)));
    ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("over.wmf"), wmftest::fullFramesThenRedSquareFile(atLimit + 1)));
    apptest::insertPicture(*window, dir.path(), [&](qly::frmImageLoad& dialog) {
        apptest::clickPictureFile(dialog, "over.wmf");
        apptest::clickPictureFile(dialog, "limit.wmf");
        const QImage preview = dialog.lumPreviewImage->control()->grab().toImage();
        EXPECT_EQ(preview.pixel(3, 3) & 0xFFFFFF, 0xFF0000u);
        QTest::mouseClick(dialog.cmdChoice[0], Qt::LeftButton);
    });
    EXPECT_EQ(promptTexts(),
              QStringList{"\"over.wmf\" cannot be shown (Picture too complex to draw). Please select another file."});
    ASSERT_EQ(pictures(*window).size(), 1);
    EXPECT_EQ(pictures(*window).at(0)->control()->grab().toImage().pixel(3, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(PictureInsertRoad, AScanKeepsItsOwnSize)
{
    qlytest::SaneTestConfig config;
    scan();
    // The test backend's colour pattern: 157 x 196 pixels at the 3780 dots per metre the scan
    // file records, its far corner black.
    expectSavedAndReopenedAt({2354, 2940}, qRgb(0, 0, 0));
}

} // namespace
