// Bitmap records, pattern transfers and pens and brushes under a mix mode combine with the
// pixels already there as the platform's GDI combines them: every bit of the result is the
// operation's boolean function of the pattern, source and destination bits. The expected
// pixels here are worked out bit by bit from the operation's truth table.

#include "metafile/MetafilePlayer.h"

#include "WmfBuilder.h"

#include <gtest/gtest.h>

#include <string>

using metafile::Metafile;
using wmftest::WmfBuilder;

namespace {

constexpr int kCols = 8, kRows = 2;

// The result of a ternary raster operation on 24-bit colours: bit b of the result is bit
// 4p + 2s + d of the operation's index, p, s and d being bit b of pattern, source and
// destination.
uint32_t ternary(uint32_t rop, uint32_t p, uint32_t s, uint32_t d)
{
    const uint32_t index = (rop >> 16) & 0xFF;
    uint32_t out = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const uint32_t row = ((p >> bit) & 1) << 2 | ((s >> bit) & 1) << 1 | ((d >> bit) & 1);
        out |= ((index >> row) & 1) << bit;
    }
    return out;
}

// The result of a binary mix mode (1 to 16): bit b is bit 2p + d of the mode less one.
uint32_t mix(int mode, uint32_t p, uint32_t d)
{
    uint32_t out = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const uint32_t row = ((p >> bit) & 1) << 1 | ((d >> bit) & 1);
        out |= ((uint32_t(mode - 1) >> row) & 1) << bit;
    }
    return out;
}

// A colour as a page pixel holds it (0x00RRGGBB) from one as a record holds it (0x00BBGGRR).
uint32_t pixelOf(uint32_t color)
{
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

// Colours whose bits differ from pixel to pixel, so every combination of bits is met.
uint32_t varied(int i, uint32_t seed)
{
    uint32_t v = seed ^ (0x9E3779B9u * uint32_t(i + 1));
    v ^= v >> 13;
    return (v * 0x85EBCA6Bu >> 8) & 0xFFFFFF;
}

// A page of kCols x kRows pixels of varied colours: the destination.
QImage background()
{
    QImage page(kCols, kRows, QImage::Format_RGB32);
    for (int i = 0; i < kCols * kRows; ++i)
        page.setPixel(i % kCols, i / kCols, 0xFF000000u | varied(i, 0x51ED270B));
    return page;
}

QImage playedOver(QImage page, const QByteArray& bytes)
{
    const std::optional<Metafile> m = metafile::read(bytes);
    EXPECT_TRUE(m);
    gdi::Dc dc(&page);
    if (m) {
        EXPECT_TRUE(metafile::play(dc, *m, {0, 0, page.width(), page.height()}));
    }
    return page;
}

// The window of the page, one unit a pixel.
WmfBuilder pageWindow()
{
    WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(kCols, kRows);
    return b;
}

constexpr uint32_t kBrush = 0x5A3CC3; // as records hold colours: 0x00BBGGRR
constexpr uint32_t kTextColor = 0x0F7733;
constexpr uint32_t kBackColor = 0xE01C96;
const std::vector<uint32_t> kTable = {0x2D9F41, 0xB06AE5}; // a 1-bit bitmap's own colours

std::vector<uint32_t> bits()
{
    std::vector<uint32_t> out;
    for (int i = 0; i < kCols * kRows; ++i)
        out.push_back(varied(i, 7) & 1);
    return out;
}
std::vector<uint32_t> colors()
{
    std::vector<uint32_t> out;
    for (int i = 0; i < kCols * kRows; ++i)
        out.push_back(varied(i, 0xC0FFEE));
    return out;
}

// Each kind of source: the record that draws it over the whole page with the operation, and
// the colour (as a record holds it) of its pixel i.
struct Source {
    const char* name;
    void (*add)(WmfBuilder&, uint32_t rop);
    uint32_t (*color)(int i);
};

const Source kSources[] = {
    {"Dib24",
        [](WmfBuilder& b, uint32_t rop) {
            b.stretchDib(0, 0, kCols, kRows, WmfBuilder::dib(kCols, 24, colors()), rop);
        },
        [](int i) { return colors()[size_t(i)]; }},
    // A 1-bit bitmap with its own colour table takes its colours from it.
    {"Dib1",
        [](WmfBuilder& b, uint32_t rop) {
            b.dibBitBlt(0, 0, kCols, kRows, WmfBuilder::dib(kCols, 1, bits(), kTable), rop);
        },
        [](int i) { return kTable[bits()[size_t(i)]]; }},
    // A monochrome device bitmap takes the text colour for its 0 bits and the back colour for its 1 bits.
    {"Device1",
        [](WmfBuilder& b, uint32_t rop) {
            b.textColor(kTextColor)
                .bkColor(kBackColor)
                .bitBlt(0, 0, kCols, kRows, WmfBuilder::bitmap16(kCols, 1, bits()), rop);
        },
        [](int i) { return bits()[size_t(i)] ? kBackColor : kTextColor; }},
    {"Device24Stretched",
        [](WmfBuilder& b, uint32_t rop) {
            b.stretchBlt(0, 0, kCols, kRows, WmfBuilder::bitmap16(kCols, 24, colors()), rop);
        },
        [](int i) { return colors()[size_t(i)]; }},
};

struct NamedRop {
    const char* name;
    uint32_t rop;
};

const NamedRop kRops[] = {
    {"SRCCOPY", 0x00CC0020},
    {"SRCPAINT", 0x00EE0086},
    {"SRCAND", 0x008800C6},
    {"SRCINVERT", 0x00660046},
    {"SRCERASE", 0x00440328},
    {"NOTSRCCOPY", 0x00330008},
    {"NOTSRCERASE", 0x001100A6},
    {"MERGECOPY", 0x00C000CA},
    {"MERGEPAINT", 0x00BB0226},
    {"PATCOPY", 0x00F00021},
    {"PATPAINT", 0x00FB0A09},
    {"PATINVERT", 0x005A0049},
    {"DSTINVERT", 0x00550009},
    {"BLACKNESS", 0x00000042},
    {"WHITENESS", 0x00FF0062},
    // Two without names: source where the pattern is set, else the destination; and the
    // same with pattern and destination swapped.
    {"Index0xB8", 0x00B8074A},
    {"Index0xE2", 0x00E20746},
};

using RopCase = std::tuple<NamedRop, Source>;

class RasterOpPlay : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOpPlay, CombinesBrushSourceAndDestinationBitByBit)
{
    const auto& [op, source] = GetParam();
    WmfBuilder b = pageWindow();
    b.brush(kBrush).select(0);
    source.add(b, op.rop);
    const QImage before = background();
    const QImage after = playedOver(before, b.bytes());
    for (int i = 0; i < kCols * kRows; ++i) {
        const int x = i % kCols, y = i / kCols;
        const uint32_t expected =
            ternary(op.rop, pixelOf(kBrush), pixelOf(source.color(i)), before.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(after.pixel(x, y) & 0xFFFFFF, expected) << "pixel " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, RasterOpPlay,
    ::testing::Combine(::testing::ValuesIn(kRops), ::testing::ValuesIn(kSources)),
    [](const ::testing::TestParamInfo<RopCase>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A bitmap records a transparent picture as two: its mask (black where the picture is
// transparent, white where it is not) or-ed onto what is there, then the picture (white where
// transparent) and-ed over it. Where it is transparent nothing changes.
TEST(RasterOpPlay, AMaskPairLeavesTheBackgroundWhereThePictureIsTransparent)
{
    const std::vector<uint32_t> opaque = bits();
    std::vector<uint32_t> picture = colors();
    for (size_t i = 0; i < picture.size(); ++i)
        if (!opaque[i])
            picture[i] = 0xFFFFFF;
    WmfBuilder b = pageWindow();
    b.stretchDib(0, 0, kCols, kRows, WmfBuilder::dib(kCols, 1, opaque, {0x000000, 0xFFFFFF}), 0x00EE0086);
    b.stretchDib(0, 0, kCols, kRows, WmfBuilder::dib(kCols, 24, picture), 0x008800C6);
    const QImage before = background();
    const QImage after = playedOver(before, b.bytes());
    int kept = 0;
    for (int i = 0; i < kCols * kRows; ++i) {
        const int x = i % kCols, y = i / kCols;
        const QRgb expected = opaque[size_t(i)] ? 0xFF000000u | pixelOf(picture[size_t(i)]) : before.pixel(x, y);
        EXPECT_EQ(after.pixel(x, y), expected) << "pixel " << x << "," << y;
        kept += opaque[size_t(i)] ? 0 : 1;
    }
    EXPECT_GT(kept, 3);
    EXPECT_LT(kept, kCols * kRows - 3);
}

// A transfer from no source context is recorded without a bitmap; it still combines the brush
// with what is there. One whose operation needs a source draws nothing, as does one that
// needs the pattern under a null brush.
struct NoBitmapCase {
    const char* name;
    uint16_t function; // 0: PATBLT
    uint32_t rop;
    bool nullBrush;
    bool draws;
};

class TransferWithoutSource : public ::testing::TestWithParam<NoBitmapCase> {};

TEST_P(TransferWithoutSource, CombinesTheBrushWithWhatIsThere)
{
    const NoBitmapCase& c = GetParam();
    WmfBuilder b = pageWindow();
    b.brush(kBrush, c.nullBrush ? 1 : 0).select(0);
    if (c.function == 0)
        b.patBlt(1, 0, kCols - 2, kRows, c.rop);
    else
        b.blitWithoutBitmap(c.function, 1, 0, kCols - 2, kRows, c.rop);
    const QImage before = background();
    const QImage after = playedOver(before, b.bytes());
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kCols; ++x) {
            const uint32_t d = before.pixel(x, y) & 0xFFFFFF;
            const bool inside = x >= 1 && x < kCols - 1;
            const uint32_t expected = inside && c.draws ? ternary(c.rop, pixelOf(kBrush), 0, d) : d;
            EXPECT_EQ(after.pixel(x, y) & 0xFFFFFF, expected) << "pixel " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, TransferWithoutSource,
    ::testing::Values(NoBitmapCase{"PatBltPatInvert", 0, 0x005A0049, false, true},
        NoBitmapCase{"PatBltDstInvert", 0, 0x00550009, false, true},
        NoBitmapCase{"PatBltPatPaintOfIndex0xAF", 0, 0x00AF0229, false, true},
        NoBitmapCase{"PatBltSrcCopyNeedsASource", 0, 0x00CC0020, false, false},
        NoBitmapCase{"PatBltPatCopyWithANullBrush", 0, 0x00F00021, true, false},
        NoBitmapCase{"PatBltDstInvertWithANullBrush", 0, 0x00550009, true, true},
        NoBitmapCase{"DibBitBltPatInvert", 0x0940, 0x005A0049, false, true},
        NoBitmapCase{"DibStretchBltPatCopy", 0x0B41, 0x00F00021, false, true},
        NoBitmapCase{"BitBltDstInvert", 0x0922, 0x00550009, false, true},
        NoBitmapCase{"StretchBltWhiteness", 0x0B23, 0x00FF0062, false, true},
        NoBitmapCase{"DibBitBltSrcAndNeedsASource", 0x0940, 0x008800C6, false, false}),
    [](const ::testing::TestParamInfo<NoBitmapCase>& info) { return std::string(info.param.name); });

// The mix mode set by SETROP2 combines pens and brushes with what is there, every pixel of a
// figure once: the outline of a filled rectangle by the pen, its inside by the brush, and
// the pixel where a line crosses itself once. Bitmaps and text keep their colours.
class MixModePlay : public ::testing::TestWithParam<int> {};

TEST_P(MixModePlay, CombinesPensAndFillsWithWhatIsThere)
{
    const int mode = GetParam();
    constexpr uint32_t kPen = 0x3CA50F;
    constexpr int kSide = 16;
    WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(kSide, kSide);
    b.setRop2(mode).pen(kPen).select(0).brush(kBrush).select(1);
    b.rectangle(1, 1, 7, 6); // outline 1..6 x 1..5, inside 2..5 x 2..4
    b.record(0x0325, {4, 9, 1, 15, 7, 15, 1, 9, 7}); // a polyline crossing itself at (12, 4)
    b.record(0x0538, {1, 4, 1, 9, 6, 9, 6, 14, 1, 14}); // a filled square with its outline
    b.stretchDib(9, 10, 2, 1, 2, {0x000080, 0x008000}); // a bitmap in its own colours

    QImage before(kSide, kSide, QImage::Format_RGB32);
    for (int i = 0; i < kSide * kSide; ++i)
        before.setPixel(i % kSide, i / kSide, 0xFF000000u | varied(i, 0xBEEF));
    const QImage after = playedOver(before, b.bytes());

    const auto d = [&](int x, int y) { return before.pixel(x, y) & 0xFFFFFF; };
    const auto at = [&](int x, int y) { return after.pixel(x, y) & 0xFFFFFF; };
    for (int y = 1; y <= 5; ++y) {
        for (int x = 1; x <= 6; ++x) {
            const bool outline = x == 1 || x == 6 || y == 1 || y == 5;
            EXPECT_EQ(at(x, y), mix(mode, pixelOf(outline ? kPen : kBrush), d(x, y))) << x << "," << y;
        }
    }
    EXPECT_EQ(at(12, 4), mix(mode, pixelOf(kPen), d(12, 4))) << "where the line crosses itself";
    EXPECT_EQ(at(10, 2), mix(mode, pixelOf(kPen), d(10, 2)));
    EXPECT_EQ(at(0, 0), d(0, 0));
    EXPECT_EQ(at(1, 9), mix(mode, pixelOf(kPen), d(1, 9))) << "the square's outline";
    EXPECT_EQ(at(3, 11), mix(mode, pixelOf(kBrush), d(3, 11))) << "the square's inside";
    EXPECT_EQ(at(9, 10), 0x800000u) << "a bitmap keeps its colours";
    EXPECT_EQ(at(10, 10), 0x008000u);
}

// All sixteen modes: R2_BLACK 1, R2_NOTMERGEPEN, R2_MASKNOTPEN, R2_NOTCOPYPEN, R2_MASKPENNOT,
// R2_NOT 6, R2_XORPEN 7, R2_NOTMASKPEN, R2_MASKPEN 9, R2_NOTXORPEN, R2_NOP 11, R2_MERGENOTPEN,
// R2_COPYPEN 13, R2_MERGEPENNOT, R2_MERGEPEN 15, R2_WHITE 16.
INSTANTIATE_TEST_SUITE_P(Modes, MixModePlay, ::testing::Range(1, 17));

// The mix mode is part of what SaveDC keeps, and an unknown mode changes nothing; after the
// play the context's own mode is back.
TEST(MixModePlay, IsSavedAndRestoredWithTheContext)
{
    constexpr int kXorPen = 7, kNop = 11;
    WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(4, 1).pen(0, 0, 5).select(0).brush(0xFFFFFF).select(1);
    b.setRop2(kXorPen).record(0x001E, {}).setRop2(kNop).setRop2(0).setRop2(17).rectangle(0, 0, 2, 2);
    b.record(0x0127, {-1}).rectangle(2, 0, 4, 2);
    QImage page(4, 1, QImage::Format_RGB32);
    page.fill(0xFF123456);
    gdi::Dc dc(&page);
    dc.setRop2(kNop);
    const std::optional<Metafile> m = metafile::read(b.bytes());
    ASSERT_TRUE(m);
    metafile::play(dc, *m, {0, 0, 4, 1});
    EXPECT_EQ(page.pixel(0, 0), 0xFF123456u) << "R2_NOP kept through the unknown modes";
    EXPECT_EQ(page.pixel(2, 0), 0xFFEDCBA9u) << "R2_XORPEN back after RestoreDC";
    EXPECT_EQ(dc.rop2(), kNop);
}

// A bitmap whose colour table holds palette indices takes the colours of the palette selected
// when it is drawn (CREATEPALETTE, SELECTPALETTE), an index past the palette's end wrapping
// round; with no palette selected, the default palette's; SaveDC keeps the selection.
TEST(PaletteColors, ComeFromThePaletteSelectedWhenTheBitmapIsDrawn)
{
    const QByteArray bitmap = WmfBuilder::dib(4, 8, {0, 1, 2, 3}, {2, 0, 5, 13}, true);
    WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(4, 3);
    b.stretchDib(0, 0, 4, 1, bitmap, 0x00CC0020, 1);
    b.palette({0x0000FF, 0x00FF00, 0xFF0000}).selectPalette(0).record(0x001E, {});
    b.stretchDib(0, 1, 4, 1, bitmap, 0x00CC0020, 1);
    b.palette({0x808080}).selectPalette(1).record(0x0127, {-1});
    b.stretchDib(0, 2, 4, 1, bitmap, 0x00CC0020, 1);
    QImage page(4, 3, QImage::Format_RGB32);
    page.fill(0xFFFFFFFF);
    const QImage after = playedOver(page, b.bytes());
    // The default palette: entry 2 dark green, 0 black, 5 dark magenta, 13 red.
    const std::vector<QRgb> defaults = {0xFF008000, 0xFF000000, 0xFF800080, 0xFFFF0000};
    // Entries 2, 0, 5 % 3 = 2 and 13 % 3 = 1 of blue, green, red (as records hold them).
    const std::vector<QRgb> selected = {0xFF0000FF, 0xFFFF0000, 0xFF0000FF, 0xFF00FF00};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(after.pixel(x, 0), defaults[size_t(x)]) << x;
        EXPECT_EQ(after.pixel(x, 1), selected[size_t(x)]) << x;
        EXPECT_EQ(after.pixel(x, 2), selected[size_t(x)]) << x << ": the palette selected before SaveDC";
    }
}

// Bitmaps in the colours of the device that made them (device bitmaps in several planes or of
// 8 bits, device-independent ones of indices into the device's palette) are left out, the
// rest of the file drawn; device bitmaps whose rows do not fit their record make the file
// unreadable.
TEST(DeviceBitmaps, OfAnotherDevicesColoursAreLeftOutAndBrokenOnesRefused)
{
    // The bitmap, then a red band across the lower row.
    const auto withBitmap = [](const QByteArray& bitmap) {
        WmfBuilder b = pageWindow();
        if (!bitmap.isEmpty())
            b.bitBlt(0, 0, 2, 1, bitmap, 0x00CC0020);
        return b.brush(0x0000FF).select(0).rectangle(0, 1, 9, 3).bytes();
    };
    QByteArray planes = WmfBuilder::bitmap16(2, 1, {0, 1});
    planes[8] = 4;
    planes += QByteArray(6, '\0');
    const QImage bandOnly = playedOver(background(), withBitmap({}));
    EXPECT_EQ(playedOver(background(), withBitmap(planes)), bandOnly);
    EXPECT_EQ(playedOver(background(), withBitmap(WmfBuilder::bitmap16(2, 8, {3, 4}))), bandOnly);
    WmfBuilder deviceIndices = pageWindow();
    deviceIndices.stretchDib(0, 0, 2, 1, WmfBuilder::dib(2, 8, {3, 4}), 0x00CC0020, 2);
    EXPECT_EQ(
        playedOver(background(), deviceIndices.brush(0x0000FF).select(0).rectangle(0, 1, 9, 3).bytes()), bandOnly);

    QByteArray shortRows = WmfBuilder::bitmap16(2, 24, {1, 2});
    shortRows[6] = 2; // two bytes a row for two 24-bit pixels
    EXPECT_FALSE(metafile::read(withBitmap(shortRows)));
    EXPECT_FALSE(metafile::read(withBitmap(WmfBuilder::bitmap16(2, 24, {1, 2}).left(14))));
}

} // namespace
