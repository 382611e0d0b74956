// Pictures the roads into a button take whole or refuse by name: a metafile of tens of
// megabytes through the real picture dialog and through Open.

#include "../document/StorageFixture.h"
#include "../printing/PrintedAlone.h"
#include "PictureFilePicking.h"

#include "WmfBuilder.h"

#include "metafile/Metafile.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace storagetest;

constexpr int kSide = 1000;
constexpr QRgb kRed = 0xFF0000;

// A metafile of about 20 MB, 2 inches square: one bitmap record over its whole frame (a grey
// 24-bit bitmap of 2600 x 2600 pixels), then a red square in its middle as its last record.
// A reader that stops early, or a player that leaves records out, loses the square.
QByteArray bitmapThenRedSquare()
{
    constexpr int kPixels = 2600;
    constexpr int kStride = kPixels * 3; // already a multiple of four
    QByteArray params;
    const auto u16 = [&](int v) {
        char b[2];
        qToLittleEndian<uint16_t>(uint16_t(v), b);
        params.append(b, 2);
    };
    const auto u32 = [&](uint32_t v) {
        u16(int(v & 0xFFFF));
        u16(int(v >> 16));
    };
    u32(0x00CC0020); // SRCCOPY
    for (int v : {0, kPixels, kPixels, 0, 0, kSide, kSide, 0, 0})
        u16(v);
    u32(40);
    u32(kPixels);
    u32(kPixels);
    u16(1);
    u16(24);
    for (int i = 0; i < 6; ++i)
        u32(0);
    params.append(QByteArray(qsizetype(kStride) * kPixels, char(0x80)));
    wmftest::WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(kSide, kSide).rawRecord(0x0F43, params);
    b.pen(0, 0, 5).select(0).brush(0x0000FF).select(1).rectangle(450, 450, 551, 551);
    return b.bytes(std::array{0, 0, kSide, kSide}, kSide / 2);
}

class PictureRefusalRoad : public Storage {
protected:
    void TearDown() override
    {
        Storage::TearDown();
        qly::frmImageLoad::LastFolder.clear();
        qly::frmImageLoad::LastDrive.clear();
    }
};

// --- a metafile of tens of megabytes ---

enum class Road { PictureDialog, Open };

class BigMetafile : public PictureRefusalRoad, public ::testing::WithParamInterface<Road> {};

TEST_P(BigMetafile, DrawsWholeOnTheFaceAndOnPaperOrIsRefusedByName)
{
    const QByteArray bytes = bitmapThenRedSquare();
    ASSERT_GT(bytes.size(), 20'000'000);
    ASSERT_LE(bytes.size(), metafile::kMaxFileBytes);
    qly::frmButton* shown = window;
    if (GetParam() == Road::PictureDialog) {
        ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("big.wmf"), bytes));
        apptest::insertPictureFile(*window, dir.path(), "big.wmf");
    } else {
        QDir().mkpath(dir.filePath("images"));
        ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("images/big.wmf"), bytes));
        ElementRecord record = pictureRecord("big.wmf", 90, 1);
        record.values[2] = w16(2880);
        record.values[3] = w16(2880);
        shown = opened(buttonFile({"face.btn", 16777215, {record}}));
    }
    EXPECT_TRUE(ui.reports.isEmpty()) << ui.reports.front().description.toStdString();
    const QList<qly::Element*> made = pictures(*shown);
    if (!ui.prompts.isEmpty()) {
        // Refused: by name, and nothing is left behind.
        ASSERT_EQ(ui.prompts.size(), 1);
        EXPECT_TRUE(ui.prompts.front().text.contains("\"big.wmf\"")) << ui.prompts.front().text.toStdString();
        EXPECT_TRUE(made.isEmpty());
        return;
    }
    ASSERT_EQ(made.size(), 1);
    qly::Element& picture = *made.front();
    ASSERT_EQ(QSize(qRound(picture.Width()), qRound(picture.Height())), QSize(2880, 2880));
    const QImage face = picture.control()->grab().toImage();
    EXPECT_EQ(face.pixel(face.rect().center()) & 0xFFFFFF, kRed);
    EXPECT_EQ(face.pixel(face.width() / 4, face.height() / 4) & 0xFFFFFF, 0x808080u);
    EXPECT_GT(apptest::redPixels(apptest::printedAlone(shown, qly::kSize225, -3)), 0);
    EXPECT_TRUE(ui.reports.isEmpty()) << ui.reports.front().description.toStdString();
    EXPECT_TRUE(ui.prompts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Roads, BigMetafile, ::testing::Values(Road::PictureDialog, Road::Open),
                         [](const auto& info) { return info.param == Road::Open ? "Open" : "PictureDialog"; });

} // namespace
