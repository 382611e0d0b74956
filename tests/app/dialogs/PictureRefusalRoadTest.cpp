// Pictures the roads into a button take whole or refuse by name: a metafile of tens of
// megabytes through the real picture dialog and through Open, and the shared drawing budget's
// refusals, which name the picture the user picked, never the program's private copy of it.

#include "../document/StorageFixture.h"
#include "../printing/PrintedAlone.h"
#include "PictureFilePicking.h"

#include "FullFrames.h"
#include "WmfBuilder.h"
#include "frmClipBoard.h"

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
    void SetUp() override
    {
        Storage::SetUp();
        clipboard = std::make_unique<qly::frmClipBoard>();
    }
    void TearDown() override
    {
        Storage::TearDown();
        clipboard.reset();
        qly::frmImageLoad::LastFolder.clear();
        qly::frmImageLoad::LastDrive.clear();
    }

    // A metafile in the test folder that takes about share of a button's drawing.
    void costly(const QString& name, double share)
    {
        ASSERT_TRUE(wmftest::WmfBuilder::write(
            dir.filePath(name), wmftest::fullFramesThenRedSquareFile(wmftest::fullFramesForShare(share))));
    }

    std::unique_ptr<qly::frmClipBoard> clipboard;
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

// --- the names refusals give ---

enum class Command { Insert, Duplicate, Paste, Undo };

class RefusedPictureName : public PictureRefusalRoad, public ::testing::WithParamInterface<Command> {};

// "a.wmf", inserted through the dialog, takes more than half the drawing a button may; each
// command that would show it once more, and the insert of "b.wmf", as large, is refused, naming
// the file the user picked.
TEST_P(RefusedPictureName, IsTheFileTheUserPicked)
{
    costly("a.wmf", 0.6);
    costly("b.wmf", 0.6);
    apptest::insertPictureFile(*window, dir.path(), "a.wmf");
    ASSERT_EQ(pictures(*window).size(), 1);
    ASSERT_TRUE(ui.prompts.isEmpty());
    qly::Element* inserted = pictures(*window).front();
    ASSERT_NE(inserted->get("FileName").toString(), "a.wmf") << "the element shows a working copy";
    document().setSelectedControl(inserted);
    QString refused = "a.wmf";
    switch (GetParam()) {
    case Command::Insert:
        apptest::insertPictureFile(*window, dir.path(), "b.wmf");
        refused = "b.wmf";
        break;
    case Command::Duplicate: document().Duplicate(); break;
    case Command::Paste:
        document().Copy();
        document().Paste();
        break;
    case Command::Undo:
        // Deleted, and pasted back as a further element: Undo would bring it back beside it.
        document().Copy();
        document().Delete(true);
        document().Paste();
        ASSERT_TRUE(ui.prompts.isEmpty());
        ASSERT_EQ(stacked(*window).size(), 1);
        document().Undo();
        break;
    }
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.front().text,
              QString("The metafile pictures of this button would take more drawing together than a button may, "
                      "so \"%1\" is not added. Delete a metafile picture before adding another.")
                  .arg(refused));
    EXPECT_EQ(stacked(*window).size(), 1);
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedPictureName,
                         ::testing::Values(Command::Insert, Command::Duplicate, Command::Paste, Command::Undo),
                         [](const auto& info) {
                             switch (info.param) {
                             case Command::Insert: return "Insert";
                             case Command::Duplicate: return "Duplicate";
                             case Command::Paste: return "Paste";
                             case Command::Undo: return "Undo";
                             }
                             return "";
                         });

} // namespace
