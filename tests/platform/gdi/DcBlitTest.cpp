#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "gdi/Dc.h"

using namespace gdi;
using namespace gditest;

namespace {

constexpr Color kDest = 0x0FAACC;
constexpr Color kSource = 0x3C55F0;

struct RopCase {
    RasterOp op;
    Color expected;
};

void PrintTo(const RopCase& row, std::ostream* os)
{
    *os << "raster op 0x" << std::hex << static_cast<uint32_t>(row.op) << std::dec;
}

class RasterOps : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOps, PerChannel)
{
    QImage target = blankImage(6, 6, kDest);
    QImage source = blankImage(4, 4, kSource);
    Dc dc(&target);
    Dc from(&source);
    dc.bitBlt(1, 2, 3, 2, from, 1, 1, GetParam().op);
    EXPECT_EQ(pixelsOf(target, GetParam().expected & 0xFFFFFF), area({QRect(1, 2, 3, 2)}));
    EXPECT_EQ(pixelsNotOf(target, kDest), area({QRect(1, 2, 3, 2)}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RasterOps,
    ::testing::Values(RopCase{RasterOp::SrcCopy, kSource}, RopCase{RasterOp::SrcPaint, kDest | kSource},
                      RopCase{RasterOp::SrcAnd, kDest & kSource}, RopCase{RasterOp::SrcInvert, kDest ^ kSource},
                      RopCase{RasterOp::NotSrcCopy, ~kSource}, RopCase{RasterOp::MergePaint, kDest | ~kSource},
                      RopCase{RasterOp::Blackness, 0}, RopCase{RasterOp::Whiteness, 0xFFFFFF}));

TEST(Blit, StretchHonoursTheClipAndCopiesPixelsWhole)
{
    QImage source = blankImage(2, 1, kRed);
    source.setPixel(1, 0, toQRgb(kBlue));
    QImage target = blankImage(10, 10);
    Dc dc(&target);
    Dc from(&source);
    dc.selectClipRegion(Region::rect(0, 0, 10, 2));
    dc.stretchBlt(0, 0, 8, 4, from, 0, 0, 2, 1);
    EXPECT_EQ(pixelsOf(target, kRed), area({QRect(0, 0, 4, 2)}));
    EXPECT_EQ(pixelsOf(target, kBlue), area({QRect(4, 0, 4, 2)}));
}

TEST(Blit, OntoItselfReadsThePixelsAsTheyWereBefore)
{
    QImage image = blankImage(8, 1);
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, toQRgb(x % 2 ? kRed : kBlue));
    Dc dc(&image);
    dc.bitBlt(1, 0, 4, 1, dc, 0, 0);
    EXPECT_EQ(pixelsOf(image, kBlue), area({QRect(0, 0, 2, 1), QRect(3, 0, 1, 1)}));
    EXPECT_EQ(pixelsOf(image, kRed), area({QRect(2, 0, 1, 1), QRect(4, 0, 1, 1)}));
}

class DrawImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Left half red, right half blue, one key-coloured pixel in each quarter row.
        picture = blankImage(4, 4, kRed);
        for (int y = 0; y < 4; ++y) {
            picture.setPixel(2, y, toQRgb(kBlue));
            picture.setPixel(3, y, toQRgb(kBlue));
        }
        picture.setPixel(0, 0, toQRgb(kKey));
    }

    static constexpr Color kKey = 0xF0F0F0;
    QImage picture;
    QImage target = blankImage(40, 40);
    Dc dc{&target};
};

TEST_F(DrawImage, StretchedWithKeyColourUnderAnEllipticClip)
{
    const Region clip = Region::ellipse(0, 0, 40, 40);
    dc.selectClipRegion(clip);
    dc.drawImage(QRect(0, 0, 40, 40), picture, QRect(0, 0, 4, 4), kKey);
    const QRegion key = QRegion(0, 0, 10, 10);
    const QRegion red = QRegion(0, 0, 20, 40).subtracted(key).intersected(clip.pixels());
    const QRegion blue = QRegion(20, 0, 20, 40).intersected(clip.pixels());
    EXPECT_EQ(pixelsOf(target, kRed), Region(red));
    EXPECT_EQ(pixelsOf(target, kBlue), Region(blue));
    EXPECT_EQ(pixelsNotOf(target, kWhite), Region(red + blue));
}

TEST_F(DrawImage, NegativeWidthMirrorsInPlace)
{
    dc.drawImage(QRect(40, 0, -40, 40), picture, QRect(0, 0, 4, 4));
    EXPECT_EQ(pixelsOf(target, kBlue), area({QRect(0, 0, 20, 40)}));
    EXPECT_EQ(pixelsOf(target, kKey), area({QRect(30, 0, 10, 10)}));
}

} // namespace
