/*
 * Decodes the bitmaps of metafile records into 32-bit colours or 8-bit indices. Both decoders
 * parse the header, check sizes and form, compare with the pixel budget, and only then allocate
 * and go through the shared decodeRows. A result starts as Broken and becomes Ok at the very end,
 * so a plain early return reports failure. Bitmaps whose colours depend on the drawing context
 * keep their indices, and colors says how to resolve them later.
 */
#include "Dib.h"

#include "gdi/WorkTally.h"

#include <QtEndian>

#include <vector>

namespace metafile {

namespace {

constexpr uint32_t kBiRgb = 0;

struct DibHeader {
    int64_t width = 0;
    int64_t height = 0; // negative: top row first
    int bitCount = 0;
    uint32_t compression = kBiRgb;
    int64_t colorsUsed = 0;
    int64_t headerBytes = 0;
    int entryBytes = 4; // colour table entry: RGBQUAD, or RGBTRIPLE after a core header
};

// Neither reader checks bounds: the caller must know that the two or four bytes from at on exist.
uint16_t u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<uint16_t>(b.constData() + at); }
uint32_t u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<uint32_t>(b.constData() + at); }

std::optional<DibHeader> readHeader(const QByteArray& b)
{
    if (b.size() < 4)
        return std::nullopt;
    DibHeader h;
    h.headerBytes = u32(b, 0);
    // The core header has unsigned 16-bit sides, so its rows are always bottom up, and no
    // compression or colour count: those keep their defaults.
    if (h.headerBytes == 12 && b.size() >= 12) {
        h.width = u16(b, 4);
        h.height = u16(b, 6);
        h.bitCount = u16(b, 10);
        h.entryBytes = 3;
        return h;
    }
    // At least 40 bytes that are really there cover the fields read below, the last of which ends
    // at byte 36.
    if (h.headerBytes < 40 || h.headerBytes > b.size())
        return std::nullopt;
    // The cast to a signed type matters: a negative height marks rows stored top first.
    h.width = int32_t(u32(b, 4));
    h.height = int32_t(u32(b, 8));
    h.bitCount = u16(b, 14);
    h.compression = u32(b, 16);
    h.colorsUsed = u32(b, 32);
    return h;
}

bool validBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// The colour table; an index past its end reads black.
std::vector<QRgb> readColorTable(const QByteArray& b, const DibHeader& h, int64_t count)
{
    if (h.bitCount > 8)
        return {};
    // Sized for every index the bit count can express, not for the entries present, so pixelAt can
    // look up without a check.
    std::vector<QRgb> table(static_cast<size_t>(1) << h.bitCount, qRgb(0, 0, 0));
    // decodeDib has checked that count entries fit the bytes; entries beyond 2^bitCount are passed
    // over.
    for (int64_t i = 0; i < count && i < int64_t(table.size()); ++i) {
        const char* e = b.constData() + h.headerBytes + i * h.entryBytes;
        // Entries are stored blue, green, red.
        table[size_t(i)] = qRgb(uchar(e[2]), uchar(e[1]), uchar(e[0]));
    }
    return table;
}

// The colour table index of pixel x of a row of 1, 4 or 8 bits a pixel.
int indexAt(const uchar* row, int64_t x, int bits)
{
    switch (bits) {
    // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    // An even x is the high half of its byte, an odd one the low half.
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    default: return row[x];
    }
}

QRgb pixelAt(const uchar* row, int64_t x, int bits, const std::vector<QRgb>& table)
{
    switch (bits) {
    case 1:
    case 4:
    case 8: return table[size_t(indexAt(row, x, bits))];
    case 16: {
        const uint16_t v = qFromLittleEndian<uint16_t>(row + 2 * x);
        // Widens 5 bits to 8 by repeating the top bits, so that 31 becomes 255 and not 248; 16
        // becomes 132.
        const auto five = [](int c) { return (c << 3) | (c >> 2); };
        return qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
    }
    case 24:
        return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default:
        return qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

// The rows as an image, top row first: colours through the table, or with indexed the colour
// table indices themselves.
QImage decodeRows(const uchar* rows, int64_t stride, int64_t width, int64_t height, bool bottomUp, int bits,
                  const std::vector<QRgb>& table, bool indexed)
{
    QImage image(int(width), int(height), indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int64_t y = 0; y < height; ++y) {
        // The image is always top row first, so bottom-up rows are read from the last one back.
        const uchar* row = rows + stride * (bottomUp ? height - 1 - y : y);
        uchar* line = image.scanLine(int(y));
        if (indexed) {
            for (int64_t x = 0; x < width; ++x)
                line[x] = uchar(indexAt(row, x, bits));
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(line);
        for (int64_t x = 0; x < width; ++x)
            out[x] = pixelAt(row, x, bits, table);
    }
    gdi::work::tally().steps += width * height;
    return image;
}

// Neither side of a bitmap that fits in a metafile comes near this; the limit keeps the
// products below from overflowing.
constexpr int64_t kLongestSide = int64_t(1) << 20;

} // namespace

DibResult decodeDib(const QByteArray& bytes, uint16_t colorUse, int64_t& pixelBudget)
{
    DibResult result;
    std::optional<DibHeader> h = readHeader(bytes);
    if (!h || !validBitCount(h->bitCount) || h->width <= 0 || h->height == 0 || h->width > kLongestSide ||
        h->height > kLongestSide || h->height < -kLongestSide)
        return result;
    // Palette indices stand in the table in place of colours, two bytes each; only bitmaps of
    // at most 8 bits a pixel use the table for their colours. Indices into the device's own
    // palette come with no table at all.
    if (colorUse == kDibPalColors)
        h->entryBytes = 2;
    else if (colorUse != kDibRgbColors)
        h->entryBytes = 0;
    const bool paletteIndices = colorUse == kDibPalColors && h->bitCount <= 8;
    const int64_t height = h->height < 0 ? -h->height : h->height;
    const int64_t tableMax = h->bitCount <= 8 ? (int64_t(1) << h->bitCount) : 0;
    const int64_t tableCount = h->bitCount <= 8 ? (h->colorsUsed ? h->colorsUsed : tableMax) : h->colorsUsed;
    if (tableCount < 0 || tableCount > 65536)
        return result;
    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, which take 32
    // bytes.
    const int64_t stride = ((h->width * h->bitCount + 31) / 32) * 4;
    // Uses the full tableCount, even where it exceeds what the bit count can index, because the
    // rows start after the whole stored table.
    const int64_t rowsAt = h->headerBytes + tableCount * h->entryBytes;
    if (h->compression != kBiRgb || (colorUse != kDibRgbColors && colorUse != kDibPalColors)) {
        // The length of such rows is not worked out, so the bitmap counts as consistent if they
        // start within the bytes.
        result.status = rowsAt <= bytes.size() ? DibResult::Unsupported : DibResult::Broken;
        return result;
    }
    // This bound also covers the colour table, which lies before the rows and is read only after
    // this point.
    if (rowsAt + stride * height > bytes.size())
        return result;
    // Compared before anything is allocated, so a large size in a small header costs no memory.
    if (h->width * height > pixelBudget) {
        result.status = DibResult::OverBudget;
        return result;
    }
    pixelBudget -= h->width * height;

    const std::vector<QRgb> table = paletteIndices ? std::vector<QRgb>() : readColorTable(bytes, *h, tableCount);
    result.bottomUp = h->height > 0;
    result.image = decodeRows(reinterpret_cast<const uchar*>(bytes.constData() + rowsAt), stride, h->width, height,
                              result.bottomUp, h->bitCount, table, paletteIndices);
    // No image could be made; status is still Broken.
    if (result.image.isNull())
        return result;
    if (paletteIndices) {
        // An index past the table takes the palette's first entry.
        result.colors = Blit::Palette;
        // One entry for each possible index, whatever the table holds: 16 for a 4-bit bitmap with
        // 3 stored entries, the other 13 being 0.
        result.paletteIndices.assign(size_t(tableMax), 0);
        for (int64_t i = 0; i < std::min(tableCount, tableMax); ++i)
            result.paletteIndices[size_t(i)] = u16(bytes, qsizetype(h->headerBytes + 2 * i));
    }
    result.status = DibResult::Ok;
    return result;
}

DibResult decodeBitmap16(const QByteArray& bytes, int64_t& pixelBudget)
{
    constexpr qsizetype kHeaderBytes = 10;
    DibResult result;
    if (bytes.size() < kHeaderBytes)
        return result;
    const int64_t width = int16_t(u16(bytes, 2)), height = int16_t(u16(bytes, 4));
    const int64_t widthBytes = int16_t(u16(bytes, 6));
    const int planes = uchar(bytes[8]), bits = uchar(bytes[9]);
    // A row must hold its pixels rounded up to 16-bit words: 17 pixels of 1 bit need 4 bytes. This
    // also turns away a negative widthBytes, as the right side is positive here.
    if (width <= 0 || height <= 0 || planes == 0 || bits == 0 || widthBytes < (width * bits + 15) / 16 * 2)
        return result;
    const int64_t rowsBytes = widthBytes * height * planes;
    if (kHeaderBytes + rowsBytes > bytes.size())
        return result;
    // Comes after the size check, so a bitmap too short for its rows is Broken whatever its form.
    if (planes != 1 || (bits != 1 && bits != 24 && bits != 32)) {
        result.status = DibResult::Unsupported;
        return result;
    }
    if (width * height > pixelBudget) {
        result.status = DibResult::OverBudget;
        return result;
    }
    pixelBudget -= width * height;
    const bool monochrome = bits == 1;
    result.bottomUp = false;
    // The empty table is never looked up: 1-bit rows are decoded as indices, and 24 and 32-bit
    // pixels carry their colours.
    result.image = decodeRows(reinterpret_cast<const uchar*>(bytes.constData() + kHeaderBytes), widthBytes, width,
                              height, false, bits, {}, monochrome);
    if (result.image.isNull())
        return result;
    result.colors = monochrome ? Blit::TextAndBack : Blit::Own;
    result.status = DibResult::Ok;
    return result;
}

} // namespace metafile
