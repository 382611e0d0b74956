/*
 * Builds small metafiles in memory with WmfBuilder, feeds them to metafile::read and checks either
 * the decoded picture or that no picture comes back. Well-formed input is judged by its frame,
 * physical size, record count and decoded bitmap. Damaged input starts mostly from the bytes of
 * fullPicture, which are cut or patched at known offsets, or from a short builder chain holding
 * one bad record. A last group checks looksLikeMetafile, which recognises a metafile from its
 * opening bytes.
 */
#include "metafile/Metafile.h"

#include "WmfBuilder.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <functional>
#include <random>

using metafile::Metafile;
using wmftest::WmfBuilder;

namespace {

// The test's picture plus a small bitmap, so corruptions can reach every kind of record.
QByteArray fullPicture()
{
    // The bitmap must stay the last record added: DecodesABottomUpBitmapTopRowFirst finds it
    // through records.back().
    WmfBuilder b = wmftest::redLeftHalf();
    b.stretchDib(60, 10, 20, 20, 2, {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF});
    return b.bytes();
}

// Offset of the first record of a file without the placeable header.
constexpr int kFirstRecord = 18;

// Metafile fields are little-endian whatever the host. Four bytes are written with no bounds
// check, so at + 4 must not exceed the array's size.
void patchU32(QByteArray& b, int at, uint32_t v) { qToLittleEndian(v, b.data() + at); }

} // namespace

TEST(MetafileReader, ReadsPlainAndPlaceableFilesAlike)
{
    const WmfBuilder b = wmftest::redLeftHalf();
    const std::optional<Metafile> plain = metafile::read(b.bytes());
    const std::optional<Metafile> placeable = metafile::read(b.bytes(std::array{0, 0, 100, 50}, 96));
    ASSERT_TRUE(plain);
    ASSERT_TRUE(placeable);
    EXPECT_EQ(plain->frame, (metafile::Frame{0, 0, 100, 50}));
    EXPECT_EQ(placeable->frame, plain->frame);
    EXPECT_EQ(plain->records.size(), placeable->records.size());
    EXPECT_FALSE(plain->placeable);
    ASSERT_TRUE(placeable->placeable);
    EXPECT_EQ(placeable->placeable->unitsPerInch, 96);
    // 100 units at 96 per inch is 100 screen pixels: 2645.83 HIMETRIC either way.
    EXPECT_NEAR(placeable->sizeHimetric().width(), 100 * 2540.0 / 96, 1e-9);
    EXPECT_EQ(plain->sizeHimetric(), placeable->sizeHimetric());
}

TEST(MetafileReader, PlaceableSizeUsesItsUnitsPerInch)
{
    // The box is given as left, top, right, bottom, while Frame holds origin and extent: 1450 - 10
    // = 1440 and 740 - 20 = 720. At 1440 units per inch that is 1 by 0.5 inch, or 2540 by 1270
    // HIMETRIC.
    const std::optional<Metafile> m = metafile::read(wmftest::redLeftHalf().bytes(std::array{10, 20, 1450, 740}, 1440));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->frame, (metafile::Frame{10, 20, 1440, 720}));
    EXPECT_DOUBLE_EQ(m->sizeHimetric().width(), 2540.0);
    EXPECT_DOUBLE_EQ(m->sizeHimetric().height(), 1270.0);
}

TEST(MetafileReader, SkipsUnknownRecordsAndIgnoresTheChecksum)
{
    WmfBuilder b = wmftest::redLeftHalf();
    b.record(0x0626, {1, 2, 3, 4, 5}); // an escape
    b.record(0x7777, {});
    QByteArray bytes = b.bytes(std::array{0, 0, 100, 50});
    // Byte 20 is the low half of the checksum that ends the 22-byte placeable header. An
    // exclusive-or with a nonzero value always changes it, so the stored checksum cannot match.
    bytes[20] = char(bytes[20] ^ 0x55);
    const std::optional<Metafile> m = metafile::read(bytes);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->records.size(), metafile::read(wmftest::redLeftHalf().bytes())->records.size());
}

TEST(MetafileReader, DecodesABottomUpBitmapTopRowFirst)
{
    const std::optional<Metafile> m = metafile::read(fullPicture());
    ASSERT_TRUE(m);
    const auto* blit = std::get_if<metafile::Blit>(&m->records.back());
    ASSERT_NE(blit, nullptr);
    ASSERT_EQ(blit->image.size(), QSize(2, 2));
    // The builder takes colours as 0x00BBGGRR from the top row down, so its first, 0x0000FF, is
    // red at the top left. A reader that kept the stored bottom-up order would show the third
    // colour, blue, here.
    EXPECT_EQ(blit->image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(blit->image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(blit->width, 20);
    EXPECT_EQ(blit->srcHeight, 2);
}

// One damaged file. The bytes come from a function, so they are built when the test runs rather
// than when it is registered. The name becomes the test's suffix and so must be unique and made of
// letters, digits or underscores.
struct Corruption {
    const char* name;
    std::function<QByteArray()> bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Corruption; without it a failure would print the struct's raw bytes.
void PrintTo(const Corruption& row, std::ostream* os)
{
    *os << row.name;
}

class UnreadableMetafile : public ::testing::TestWithParam<Corruption> {};

TEST_P(UnreadableMetafile, GivesNoPicture)
{
    EXPECT_FALSE(metafile::read(GetParam().bytes()));
}

// The short builder chains set a 10 by 10 window first because a file with neither window nor
// placeable box is refused anyway, which would hide the defect being tested.
INSTANTIATE_TEST_SUITE_P(
    MetafileReader, UnreadableMetafile,
    ::testing::Values(
        Corruption{"Empty", [] { return QByteArray(); }},
        Corruption{"HeaderCut", [] { return fullPicture().left(12); }},
        Corruption{"NoEndRecord", [] { return fullPicture().chopped(6); }},
        Corruption{"RecordPastTheEnd",
                   [] {
                       QByteArray b = fullPicture();
                       // A record opens with its 32-bit size in 16-bit words. Doubled to bytes,
                       // 0x7FFFFFFF becomes 0xFFFFFFFE, which is -2 in a signed 32-bit integer, so
                       // a careless bounds check could let it through.
                       patchU32(b, kFirstRecord, 0x7FFFFFFF);
                       return b;
                   }},
        Corruption{"RecordSizeZero",
                   [] {
                       QByteArray b = fullPicture();
                       // A size of zero would never move a reader on to the next record, so
                       // accepting it risks an endless loop.
                       patchU32(b, kFirstRecord, 0);
                       return b;
                   }},
        Corruption{"NotAMetafile", [] { return QByteArray("BM this is no metafile at all, honestly"); }},
        Corruption{"BadVersion",
                   [] {
                       QByteArray b = fullPicture();
                       // The version word sits at offset 4, after the type and header-size words,
                       // which stay valid here.
                       b[4] = 0x07;
                       return b;
                   }},
        Corruption{"SelectPastTheTable", [] { return WmfBuilder(2).windowExt(10, 10).select(7).bytes(); }},
        Corruption{"SelectDeletedObject",
                   [] { return WmfBuilder(2).windowExt(10, 10).brush(0).remove(0).select(0).bytes(); }},
        Corruption{"DeleteTwice",
                   [] { return WmfBuilder(2).windowExt(10, 10).brush(0).remove(0).remove(0).bytes(); }},
        Corruption{"TableFull", [] { return WmfBuilder(1).windowExt(10, 10).brush(0).brush(0).bytes(); }},
        Corruption{"PolygonCountPastRecord",
                   [] { return WmfBuilder().windowExt(10, 10).record(0x0324, {40, 1, 1, 2, 2}).bytes(); }},
        Corruption{"PolygonNegativeCount",
                   [] { return WmfBuilder().windowExt(10, 10).record(0x0324, {-3, 1, 1}).bytes(); }},
        Corruption{"PolyPolygonCountsPastRecord",
                   [] { return WmfBuilder().windowExt(10, 10).record(0x0538, {2, 3, 300, 0, 0, 1, 1, 2, 2}).bytes(); }},
        Corruption{"RectangleMissingWords", [] { return WmfBuilder().windowExt(10, 10).record(0x041B, {1, 2}).bytes(); }},
        Corruption{"TextLongerThanRecord",
                   [] { return WmfBuilder().windowExt(10, 10).record(0x0521, {200, 0x4241, 0, 0}).bytes(); }},
        Corruption{"NoWindowNoPlaceableBox", [] { return WmfBuilder().rectangle(0, 0, 5, 5).bytes(); }},
        Corruption{"ZeroWindowExtent", [] { return WmfBuilder().windowExt(0, 10).bytes(); }},
        Corruption{"ZeroUnitsPerInch", [] { return wmftest::redLeftHalf().bytes(std::array{0, 0, 100, 50}, 0); }},
        Corruption{"EmptyPlaceableBox", [] { return wmftest::redLeftHalf().bytes(std::array{5, 0, 5, 50}); }},
        Corruption{"BitmapOfAbsurdSize",
                   [] {
                       QByteArray b = fullPicture();
                       // The explicit length 8 keeps the zero bytes in the pattern, which is the
                       // info header's size, 40, followed by the width, 2. Width is then at offset
                       // 4 from the match and height at offset 8.
                       const int header = int(b.indexOf(QByteArray("\x28\0\0\0\x02\0\0\0", 8)));
                       // The product of the two sides is close to 2^62, far beyond 32-bit
                       // arithmetic.
                       patchU32(b, header + 4, 0x7FFFFFF0);
                       patchU32(b, header + 8, 0x7FFFFFF0);
                       return b;
                   }},
        Corruption{"BitmapRowsPastRecord",
                   [] {
                       QByteArray b = fullPicture();
                       // The bitmap's height sits 4 bytes into its info header; make it tall.
                       const int header = int(b.indexOf(QByteArray("\x28\0\0\0\x02\0\0\0", 8)));
                       // The width stays 2, so a single row looks plausible. Rows are padded to at
                       // least 4 bytes, so 5000 of them need 20000 bytes or more, while the record
                       // holds two rows.
                       patchU32(b, header + 8, 5000);
                       return b;
                   }}),
    [](const ::testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

// Every truncation and a few thousand random byte changes: the reader never reads outside
// the bytes (the sanitizer build checks that) and a cut file is never taken as whole.
TEST(MetafileReader, SurvivesTruncationAndRandomDamage)
{
    const QByteArray good = fullPicture();
    // The bound leaves out the whole file; the longest cut lacks just the final byte of the end
    // record and must still be refused.
    for (int n = 0; n < good.size(); ++n)
        EXPECT_FALSE(metafile::read(good.left(n))) << "cut at " << n;

    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    // Rounds change one to four bytes in turn. The result is ignored because damage to, say, a
    // colour can leave a readable file.
    for (int round = 0; round < 3000; ++round) {
        QByteArray bad = good;
        for (int k = 0; k < 1 + round % 4; ++k)
            bad[int(random() % uint32_t(bad.size()))] = char(random());
        (void)metafile::read(bad);
    }
}

TEST(MetafileReader, RecognisesMetafileStarts)
{
    EXPECT_TRUE(metafile::looksLikeMetafile(wmftest::redLeftHalf().bytes()));
    EXPECT_TRUE(metafile::looksLikeMetafile(wmftest::redLeftHalf().bytes(std::array{0, 0, 1, 1})));
    // These 18 bytes match a plain metafile header in length, so the bitmap start has to be
    // refused for its content, not for being short.
    EXPECT_FALSE(metafile::looksLikeMetafile(QByteArray("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18)));
    EXPECT_FALSE(metafile::looksLikeMetafile(QByteArray()));
}
