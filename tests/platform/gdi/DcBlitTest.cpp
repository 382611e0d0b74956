/*
 * Draws with gdi::Dc into small QImages and reads the pixels back, covering raster operations,
 * blits, stretches and keyed pictures. A test fills a target, opens a Dc on its address, draws,
 * then looks at the same image while the Dc is still alive. The earlier tests list by hand the
 * rectangles each colour must cover. The later ones fill images with noise and compare the drawing
 * with referenceSamples, a plain loop over the destination pixels. That expected image has to be
 * built before the Dc draws, because it starts from the target's old pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GdiTestSupport.h"
#include "gdi/Dc.h"

using namespace gdi;
using namespace gditest;

namespace {

// In the high and low bytes the two colours meet in all four bit pairs: 0x0F with 0x3C, and 0xCC
// with 0xF0, give 0/0, 0/1, 1/0 and 1/1. An operation with one wrong entry in its truth table
// therefore changes the result.
constexpr Color kDest = 0x0FAACC;
constexpr Color kSource = 0x3C55F0;

struct RopCase {
    RasterOp op;
    Color expected;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing row. std::hex
// sticks to the stream, so std::dec puts it back for whatever is printed next.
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
    // ~kSource also sets bits above the 24 colour bits, so the expected value is masked. No row's
    // result equals kDest (SrcAnd, for one, gives 0x0C00C0), so the second check finds every
    // changed pixel and shows that nothing outside the box was touched.
    EXPECT_EQ(pixelsOf(target, GetParam().expected & 0xFFFFFF), area({QRect(1, 2, 3, 2)}));
    EXPECT_EQ(pixelsNotOf(target, kDest), area({QRect(1, 2, 3, 2)}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RasterOps,
    ::testing::Values(RopCase{RasterOp::SrcCopy, kSource}, RopCase{RasterOp::SrcPaint, kDest | kSource},
                      RopCase{RasterOp::SrcAnd, kDest & kSource}, RopCase{RasterOp::SrcInvert, kDest ^ kSource},
                      RopCase{RasterOp::NotSrcCopy, ~kSource}, RopCase{RasterOp::MergePaint, kDest | ~kSource},
                      RopCase{RasterOp::Blackness, 0}, RopCase{RasterOp::Whiteness, 0xFFFFFF}));

// Any of the 256 operations, the selected brush being the pattern. With pattern bits 0xF0,
// source bits 0xCC and destination bits 0xAA in every byte, bit i of each byte meets the
// pattern, source and destination bits (i >> 2, i >> 1, i) & 1: every byte of the result is
// the index itself. Under a null brush an operation whose result follows the pattern leaves
// the pixel as it was.
TEST(RasterOps, EveryIndexIsItsOwnTruthTable)
{
    for (uint32_t index = 0; index < 256; ++index) {
        // The high nibble holds the results for pattern bit 1, the low nibble those for pattern
        // bit 0, so equal nibbles mean the brush has no say. Index 0xCC copies the source under
        // either brush. Index 0x5A differs in its nibbles: the solid brush gives 0xF0 ^ 0xAA =
        // 0x5A, the null brush leaves 0xAA.
        const bool followsPattern = (index >> 4) != (index & 0x0F);
        for (const BrushStyle style : {BrushStyle::Solid, BrushStyle::Null}) {
            QImage target = blankImage(1, 1, 0xAAAAAA);
            QImage source = blankImage(1, 1, 0xCCCCCC);
            Dc dc(&target);
            const Dc from(&source);
            dc.selectBrush(Brush{style, 0xF0F0F0});
            dc.bitBlt(0, 0, 1, 1, from, 0, 0, RasterOp(index << 16 | 0x0F00));
            const bool drawn = style == BrushStyle::Solid || !followsPattern;
            // Multiplying by 0x010101 repeats the index in all three channels, as the images and
            // the brush repeat their own bytes.
            EXPECT_EQ(target.pixel(0, 0) & 0xFFFFFF, drawn ? index * 0x010101u : 0xAAAAAAu) << "index " << index;
        }
    }
}

// A transfer of 8-bit indices takes each pixel's colour from the colours given, black for an
// index past them; with no source, an operation that needs one draws nothing.
TEST(RasterOps, IndicesTakeTheirColoursAndNoSourceDrawsNothingThatNeedsOne)
{
    QImage indices(3, 1, QImage::Format_Indexed8);
    // setPixel on an indexed image refuses an index beyond its colour table, so the table is
    // enlarged first. The red and blue expected below come from the separate colors list. It has
    // two entries, which puts index 2 past its end.
    indices.setColorCount(256);
    for (int x = 0; x < 3; ++x)
        indices.setPixel(x, 0, uint(x));
    const std::vector<QRgb> colors = {toQRgb(kRed), toQRgb(kBlue)};
    QImage target = blankImage(3, 2);
    Dc dc(&target);
    const Dc::TransferSource source{indices, indices.rect(), &colors};
    dc.transfer(QRect(0, 0, 3, 1), &source, RasterOp::SrcCopy);
    dc.transfer(QRect(0, 1, 3, 1), nullptr, RasterOp::SrcCopy);
    EXPECT_EQ(pixelsOf(target, kRed), area({QRect(0, 0, 1, 1)}));
    EXPECT_EQ(pixelsOf(target, kBlue), area({QRect(1, 0, 1, 1)}));
    EXPECT_EQ(pixelsOf(target, kBlack), area({QRect(2, 0, 1, 1)}));
    EXPECT_EQ(pixelsOf(target, kWhite), area({QRect(0, 1, 3, 1)}));
}

TEST(Blit, StretchHonoursTheClipAndCopiesPixelsWhole)
{
    QImage source = blankImage(2, 1, kRed);
    source.setPixel(1, 0, toQRgb(kBlue));
    QImage target = blankImage(10, 10);
    Dc dc(&target);
    Dc from(&source);
    dc.selectClipRegion(Region::rect(0, 0, 10, 2));
    // Scaled by four, each source pixel becomes four columns, and the clip keeps rows 0 and 1 of
    // the four drawn. Red and blue together fill the clip completely, which leaves no room for a
    // blended column where they meet at x = 4.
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
    // The row starts as blue, red, blue, red and must end as blue, blue, red, blue, red. Copying
    // from left to right without keeping the old pixels would carry the first blue all the way
    // along.
    dc.bitBlt(1, 0, 4, 1, dc, 0, 0);
    EXPECT_EQ(pixelsOf(image, kBlue), area({QRect(0, 0, 2, 1), QRect(3, 0, 1, 1)}));
    EXPECT_EQ(pixelsOf(image, kRed), area({QRect(2, 0, 1, 1), QRect(4, 0, 1, 1)}));
}

// Only the picture's pixel (0, 0) has the key colour; at the tenfold scale of the tests it covers
// the 10 by 10 square in a corner.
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
    // Must stay declared before dc: members are initialised in order of declaration, and dc is
    // given this image's address.
    QImage target = blankImage(40, 40);
    Dc dc{&target};
};

TEST_F(DrawImage, StretchedWithKeyColourUnderAnEllipticClip)
{
    const Region clip = Region::ellipse(0, 0, 40, 40);
    dc.selectClipRegion(clip);
    // The key square and the ellipse overlap, at (9, 9) for example, so a skipped key pixel shows
    // as untouched white inside the clip and not merely as clipped away.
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
    // The box starts at its right edge, 40, and runs left to 0, so source column 0 lands on
    // columns 30 to 39. No key colour is passed here, so the key-coloured pixel is drawn like any
    // other.
    dc.drawImage(QRect(40, 0, -40, 40), picture, QRect(0, 0, 4, 4));
    EXPECT_EQ(pixelsOf(target, kBlue), area({QRect(0, 0, 20, 40)}));
    EXPECT_EQ(pixelsOf(target, kKey), area({QRect(30, 0, 10, 10)}));
}

// A picture of distinct pixels, so a sample taken from the wrong column or row shows.
QImage noise(int w, int h, QImage::Format format)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on every run, so a failure can be repeated. The step
    // relies on unsigned wrap-around, and the shift drops the low eight bits, the least random
    // ones of such a generator.
    uint32_t seed = 0x2545F491u;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    }
    return image.convertToFormat(format);
}

// The transfer written out plainly: each destination pixel inside the box, the image and the
// clip is given the source pixel under its centre.
template <typename Put>
void referenceSamples(const QImage& target, const QImage& source, const QRect& d, const QRect& s, const QRegion& clip,
                      Put put)
{
    // Negative extents run left or up from the origin: origin 30 with width -27 covers columns 3
    // to 29. The loops add the size to the start because QRect's right() and bottom() name the
    // last pixel, not the one after it. With a zero extent they do not run, so the divisions below
    // never meet zero.
    const QRect box = QRect(QPoint(std::min(d.left(), d.left() + d.width()), std::min(d.top(), d.top() + d.height())),
                            QSize(std::abs(d.width()), std::abs(d.height())));
    for (int y = box.top(); y < box.top() + box.height(); ++y) {
        for (int x = box.left(); x < box.left() + box.width(); ++x) {
            if (!target.rect().contains(x, y) || !clip.contains(QPoint(x, y)))
                continue;
            // Signed extents make the mirroring fall out of the same formula. floor matters just
            // outside the source: in OneToOneOffEveryEdge, row 22 maps to -1 + 0.5 = -0.5, which
            // floors to -1 and leaves the target alone, where a plain cast would pick row 0.
            const int sx = int(std::floor(s.left() + (x + 0.5 - d.left()) / d.width() * s.width()));
            const int sy = int(std::floor(s.top() + (y + 0.5 - d.top()) / d.height() * s.height()));
            if (source.rect().contains(sx, sy))
                put(x, y, source.pixel(sx, sy));
        }
    }
}

// Takes the target by value, so the caller's image stays as it was. Each pixel is visited once, so
// SrcInvert combines with the original value. Any other operation is treated as a plain copy, so a
// new one in the table needs its own branch here.
QImage referenceStretch(QImage target, const QImage& source, const QRect& d, const QRect& s, const QRegion& clip,
                        RasterOp rop)
{
    referenceSamples(target, source, d, s, clip, [&](int x, int y, QRgb from) {
        Color result = fromQRgb(from);
        if (rop == RasterOp::SrcInvert)
            result ^= fromQRgb(target.pixel(x, y));
        target.setPixel(x, y, toQRgb(result));
    });
    return target;
}

struct StretchCase {
    const char* name;
    QRect dest; // origin and signed extents
    QRect source;
    RasterOp rop;
    QImage::Format format;
};

void PrintTo(const StretchCase& row, std::ostream* os)
{
    *os << row.name;
}

class StretchAgainstReference : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchAgainstReference, SamePixels)
{
    const StretchCase& c = GetParam();
    const QImage source = noise(13, 9, c.format);
    QImage target = noise(37, 29, c.format);
    // The hole and the missing column 20 break rows into several runs: row 4 keeps columns 0 to 4,
    // 12 to 19 and 21 to 36. Each run has to pick up the right source column again.
    QRegion clip = QRegion(0, 0, 37, 29).subtracted(QRegion(5, 4, 7, 3)).subtracted(QRegion(20, 0, 1, 29));
    const QImage expected = referenceStretch(target, source, c.dest, c.source, clip, c.rop);
    Dc dc(&target);
    const Dc from(const_cast<QImage*>(&source));
    dc.selectClipRegion(Region(clip));
    dc.stretchBlt(c.dest.left(), c.dest.top(), c.dest.width(), c.dest.height(), from, c.source.left(),
                  c.source.top(), c.source.width(), c.source.height(), c.rop);
    // Comparing as RGB32 judges the colour channels alone, not what either side left in an alpha
    // byte.
    EXPECT_EQ(target.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

// SlightlyUp spreads 13 source columns over 15, so columns 3 and 9 are taken twice. MirroredSource
// starts at edge 12 with width -12 and so reads columns 11 down to 0.
INSTANTIATE_TEST_SUITE_P(
    ScalesMirrorsAndFormats, StretchAgainstReference,
    ::testing::Values(
        StretchCase{"OneToOne", QRect(3, 2, 13, 9), QRect(0, 0, 13, 9), RasterOp::SrcCopy, QImage::Format_RGB32},
        StretchCase{"UpOddFactors", QRect(-2, 1, 31, 23), QRect(1, 1, 11, 7), RasterOp::SrcCopy, QImage::Format_RGB32},
        // Copies that run off the source and the target on every side, whole and stretched by
        // a hair, so runs of following source columns start and stop anywhere.
        StretchCase{"OneToOneOffEveryEdge", QRect(-4, 22, 45, 11), QRect(-3, -1, 45, 11), RasterOp::SrcCopy,
                    QImage::Format_ARGB32},
        StretchCase{"SlightlyUp", QRect(2, 3, 15, 9), QRect(0, 0, 13, 9), RasterOp::SrcCopy, QImage::Format_RGB32},
        StretchCase{"DownOddFactors", QRect(1, 2, 9, 5), QRect(0, 1, 13, 8), RasterOp::SrcCopy, QImage::Format_RGB32},
        StretchCase{"DownPartlyOffTheSource", QRect(4, 3, 5, 4), QRect(-3, 2, 17, 11), RasterOp::SrcInvert,
                    QImage::Format_ARGB32},
        StretchCase{"MirroredBothWays", QRect(30, 25, -27, -19), QRect(0, 0, 13, 9), RasterOp::SrcCopy,
                    QImage::Format_RGB32},
        StretchCase{"MirroredSource", QRect(1, 1, 33, 20), QRect(12, 8, -12, -8), RasterOp::SrcInvert,
                    QImage::Format_RGB32},
        StretchCase{"PremultipliedTarget", QRect(0, 0, 37, 29), QRect(0, 0, 13, 9), RasterOp::SrcCopy,
                    QImage::Format_ARGB32_Premultiplied},
        StretchCase{"PackedTarget", QRect(2, 0, 29, 27), QRect(0, 1, 12, 7), RasterOp::SrcInvert,
                    QImage::Format_RGB888}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    QRect dest;
    QImage::Format pictureFormat;
    QImage::Format targetFormat;
};

void PrintTo(const PictureCase& row, std::ostream* os)
{
    *os << row.name;
}

class PictureAgainstReference : public ::testing::TestWithParam<PictureCase> {};

// A picture with see-through pixels and key-coloured pixels, stretched like a blit: only
// its other pixels are drawn.
TEST_P(PictureAgainstReference, SamePixels)
{
    const PictureCase& c = GetParam();
    constexpr Color kKey = 0x123456;
    QImage picture = noise(11, 7, QImage::Format_ARGB32);
    // Each column gets one key-coloured and one see-through pixel. Their rows are three apart
    // modulo 7, so neither overwrites the other: column 5 has them in rows 5 and 1.
    for (int x = 0; x < 11; ++x) {
        picture.setPixel(x, x % 7, toQRgb(kKey));
        picture.setPixel(x, (x + 3) % 7, qRgba(9, 8, 7, 0));
    }
    picture = picture.convertToFormat(c.pictureFormat);
    QImage target = noise(37, 29, c.targetFormat);
    const QRegion clip = QRegion(0, 0, 37, 29).subtracted(QRegion(3, 6, 9, 2));

    QImage expected = target;
    // The reference samples the picture after its conversion. In a format without alpha, as in
    // MirroredFromOpaque, the see-through pixels have become opaque and are expected to be drawn.
    referenceSamples(target, picture, c.dest, picture.rect(), clip, [&](int x, int y, QRgb value) {
        if (qAlpha(value) != 0 && fromQRgb(value) != kKey)
            expected.setPixel(x, y, value | 0xFF000000u);
    });
    Dc dc(&target);
    dc.selectClipRegion(Region(clip));
    dc.drawImage(c.dest, picture, picture.rect(), kKey);
    EXPECT_EQ(target.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(
    ScalesAndFormats, PictureAgainstReference,
    ::testing::Values(PictureCase{"UpFromAlpha", QRect(2, 1, 33, 25), QImage::Format_ARGB32, QImage::Format_RGB32},
                      PictureCase{"MirroredFromOpaque", QRect(36, 28, -31, -23), QImage::Format_RGB32,
                                  QImage::Format_RGB32},
                      PictureCase{"DownOntoPremultiplied", QRect(4, 3, 7, 5), QImage::Format_ARGB32,
                                  QImage::Format_ARGB32_Premultiplied},
                      PictureCase{"FromPremultipliedOntoPacked", QRect(0, 0, 37, 29),
                                  QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

} // namespace
