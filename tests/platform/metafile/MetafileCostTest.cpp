#include "metafile/MetafilePlayer.h"

#include "gdi/WorkTally.h"

#include "WmfBuilder.h"

#include <gtest/gtest.h>

using gdi::work::Tally;
using metafile::Metafile;
using wmftest::WmfBuilder;

namespace {

QImage whitePage(int side)
{
    QImage page(side, side, QImage::Format_RGB32);
    page.fill(0xFFFFFFFF);
    return page;
}

// The work of reading the bytes (which measures them) and playing them once onto a page of
// side x side pixels.
Tally readAndPlay(const QByteArray& bytes, int side, QImage* shown = nullptr)
{
    const Tally before = gdi::work::tally();
    const std::optional<Metafile> m = metafile::read(bytes);
    EXPECT_TRUE(m);
    QImage page = whitePage(side);
    if (m) {
        gdi::Dc dc(&page);
        EXPECT_TRUE(metafile::play(dc, *m, {0, 0, side, side}));
    }
    if (shown)
        *shown = page;
    return gdi::work::tally() - before;
}

} // namespace

// Creating an object takes the lowest free slot. A table of 65,535 slots filled and then
// freed and filled again one slot at a time is searched a few words for each object, by the
// reader, by the measure and by the player, never slot by slot.
TEST(MetafileObjectTable, TheLowestFreeSlotIsFoundWithoutASearchOfAll)
{
    constexpr int kFilled = 4000, kRefilled = 4000;
    WmfBuilder b(65535);
    b.windowExt(100, 100).pen(0, 0, 5);
    for (int i = 1; i < kFilled; ++i)
        b.brush(0xFF0000);
    for (int i = 0; i < kRefilled; ++i)
        b.remove(kFilled - 1).brush(i + 1 < kRefilled ? 0xFF0000 : 0x00FF00);
    b.select(0).select(kFilled - 1).rectangle(0, 0, 51, 51);
    QImage shown;
    const Tally done = readAndPlay(b.bytes(), 100, &shown);
    EXPECT_EQ(shown.pixel(10, 10), 0xFF00FF00) << "the last brush made is drawn";
    constexpr int kWordsOfTheTable = 1024, kMostWordsAnObject = 17, kTables = 3;
    EXPECT_LE(done.searched, kTables * (kWordsOfTheTable + kMostWordsAnObject * (kFilled + kRefilled)));
}
