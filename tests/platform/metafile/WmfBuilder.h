#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <QFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

// Writes small Windows metafiles for tests: records in the file's own word order, the header
// (object count, size, largest record) worked out, and the end record appended.
namespace wmftest {

class WmfBuilder {
public:
    explicit WmfBuilder(uint16_t objects = 4) : objects_(objects) {}

    // A record of 16-bit words as they stand in the file (a colour takes two words, low first).
    WmfBuilder& record(uint16_t function, const std::vector<int>& words)
    {
        QByteArray params;
        for (int w : words)
            appendU16(params, uint16_t(w));
        return rawRecord(function, params);
    }
    WmfBuilder& rawRecord(uint16_t function, const QByteArray& params)
    {
        const uint32_t size = uint32_t(3 + (params.size() + 1) / 2);
        appendU32(records_, size);
        appendU16(records_, function);
        records_ += params;
        if (params.size() % 2)
            records_ += '\0';
        maxRecord_ = std::max(maxRecord_, size);
        return *this;
    }

    WmfBuilder& windowOrg(int x, int y) { return record(0x020B, {y, x}); }
    WmfBuilder& windowExt(int cx, int cy) { return record(0x020C, {cy, cx}); }
    WmfBuilder& brush(uint32_t color, int style = 0) { return record(0x02FC, {style, lo(color), hi(color), 0}); }
    WmfBuilder& pen(uint32_t color, int width = 0, int style = 0)
    {
        return record(0x02FA, {style, width, 0, lo(color), hi(color)});
    }
    // A font of the given height, width and weight in the face named, the rest left at 0.
    WmfBuilder& font(int height, int width, int weight, const QByteArray& face = "DejaVu Sans")
    {
        QByteArray params;
        for (int w : {height, width, 0, 0, weight})
            appendU16(params, uint16_t(w));
        return rawRecord(0x02FB, params + QByteArray(8, '\0') + face);
    }
    // text written with TextOut at (x, y).
    WmfBuilder& textOut(int x, int y, const QByteArray& text)
    {
        QByteArray params;
        appendU16(params, uint16_t(text.size()));
        params += text;
        if (text.size() % 2)
            params += '\0';
        appendU16(params, uint16_t(y));
        appendU16(params, uint16_t(x));
        return rawRecord(0x0521, params);
    }
    WmfBuilder& select(int index) { return record(0x012D, {index}); }
    WmfBuilder& remove(int index) { return record(0x01F0, {index}); }
    WmfBuilder& rectangle(int l, int t, int r, int b) { return record(0x041B, {b, r, t, l}); }
    WmfBuilder& ellipse(int l, int t, int r, int b) { return record(0x0418, {b, r, t, l}); }
    WmfBuilder& polygon(std::initializer_list<std::pair<int, int>> points)
    {
        QByteArray params;
        appendU16(params, uint16_t(points.size()));
        for (auto [x, y] : points) {
            appendU16(params, uint16_t(x));
            appendU16(params, uint16_t(y));
        }
        return rawRecord(0x0324, params);
    }

    // A STRETCHDIB of a 24-bit bottom-up bitmap of colours (0x00BBGGRR, top row first) into
    // the destination box.
    WmfBuilder& stretchDib(int x, int y, int w, int h, int cols, const std::vector<uint32_t>& colors)
    {
        return stretchDib(x, y, w, h, dib(cols, 24, colors), 0x00CC0020);
    }
    // A STRETCHDIB of the whole of a bitmap made by dib() into the destination box, combined by
    // the raster operation; colorUse 1 reads its table as palette indices.
    WmfBuilder& stretchDib(int x, int y, int w, int h, const QByteArray& bitmap, uint32_t rop, int colorUse = 0)
    {
        QByteArray params;
        appendU32(params, rop);
        for (int v : {colorUse, dibRows(bitmap), dibCols(bitmap), 0, 0, h, w, y, x})
            appendU16(params, uint16_t(v));
        return rawRecord(0x0F43, params + bitmap);
    }
    // A DIBBITBLT of a bitmap made by dib() from its top left corner.
    WmfBuilder& dibBitBlt(int x, int y, int w, int h, const QByteArray& bitmap, uint32_t rop)
    {
        return blitRecord(0x0940, {0, 0, h, w, y, x}, rop, bitmap);
    }
    // A BITBLT of a device-dependent bitmap made by bitmap16() from its top left corner.
    WmfBuilder& bitBlt(int x, int y, int w, int h, const QByteArray& bitmap, uint32_t rop)
    {
        return blitRecord(0x0922, {0, 0, h, w, y, x}, rop, bitmap);
    }
    // A STRETCHBLT of the whole of a device-dependent bitmap made by bitmap16().
    WmfBuilder& stretchBlt(int x, int y, int w, int h, const QByteArray& bitmap, uint32_t rop)
    {
        const int cols = uchar(bitmap[2]) | uchar(bitmap[3]) << 8;
        const int rows = uchar(bitmap[4]) | uchar(bitmap[5]) << 8;
        return blitRecord(0x0B23, {rows, cols, 0, 0, h, w, y, x}, rop, bitmap);
    }
    // A bitmap record of the function without a bitmap, as a transfer from no source context
    // is recorded: its source words, a reserved word and the destination.
    WmfBuilder& blitWithoutBitmap(uint16_t function, int x, int y, int w, int h, uint32_t rop)
    {
        const std::vector<int> source(function == 0x0940 || function == 0x0922 ? 2 : 4, 0);
        std::vector<int> words = source;
        for (int v : {0, h, w, y, x})
            words.push_back(v);
        return blitRecord(function, words, rop, {});
    }
    WmfBuilder& patBlt(int x, int y, int w, int h, uint32_t rop)
    {
        return record(0x061D, {lo(rop), hi(rop), h, w, y, x});
    }
    WmfBuilder& setRop2(int mode) { return record(0x0104, {mode, 0}); }
    WmfBuilder& textColor(uint32_t color) { return record(0x0209, {lo(color), hi(color)}); }
    WmfBuilder& bkColor(uint32_t color) { return record(0x0201, {lo(color), hi(color)}); }
    // A logical palette of the colours (0x00BBGGRR), and its selection.
    WmfBuilder& palette(const std::vector<uint32_t>& colors)
    {
        QByteArray params;
        appendU16(params, 0x0300);
        appendU16(params, uint16_t(colors.size()));
        for (uint32_t c : colors)
            appendU32(params, c & 0xFFFFFF);
        return rawRecord(0x00F7, params);
    }
    WmfBuilder& selectPalette(int index) { return record(0x0234, {index}); }

    // A device-independent bitmap, rows stored bottom up: pixels (top row first) are colours
    // 0x00BBGGRR at 24 bits, indices into table at 1, 4 or 8 bits, whose entries are colours,
    // or with paletteIndices 16-bit palette indices.
    static QByteArray dib(int cols, int bits, const std::vector<uint32_t>& pixels,
                          const std::vector<uint32_t>& table = {}, bool paletteIndices = false)
    {
        const int rows = int(pixels.size()) / cols;
        QByteArray out;
        appendU32(out, 40);
        appendU32(out, uint32_t(cols));
        appendU32(out, uint32_t(rows));
        appendU16(out, 1);
        appendU16(out, uint16_t(bits));
        for (uint32_t v : {0u, 0u, 0u, 0u, uint32_t(table.size()), 0u})
            appendU32(out, v);
        for (uint32_t entry : table) {
            if (paletteIndices)
                appendU16(out, uint16_t(entry));
            else
                appendU32(out, (entry & 0xFF) << 16 | (entry & 0xFF00) | (entry >> 16 & 0xFF));
        }
        for (int r = rows - 1; r >= 0; --r)
            out += packedRow(&pixels[size_t(r * cols)], cols, bits, 4);
        return out;
    }
    // A large one-bit bitmap of cols x rows, black and white, its rows striped alternately
    // 0x55 and 0xAA (made without a pixel list, which would take far more than the bitmap).
    static QByteArray stripedOneBitDib(int cols, int rows)
    {
        QByteArray out;
        for (uint32_t v : {40u, uint32_t(cols), uint32_t(rows), 1u | 1u << 16, 0u, 0u, 0u, 0u, 2u, 0u, 0x000000u, 0xFFFFFFu})
            appendU32(out, v);
        const int stride = (cols + 31) / 32 * 4;
        out.reserve(out.size() + qsizetype(stride) * rows);
        for (int r = 0; r < rows; ++r)
            out += QByteArray(stride, char(r % 2 ? 0xAA : 0x55));
        return out;
    }
    // A device-dependent bitmap (Bitmap16), rows top first, each a whole number of words:
    // pixels are 0 or 1 at 1 bit, colours 0x00BBGGRR at 24 bits.
    static QByteArray bitmap16(int cols, int bits, const std::vector<uint32_t>& pixels)
    {
        const int rows = int(pixels.size()) / cols;
        QByteArray rowsBytes;
        for (int r = 0; r < rows; ++r)
            rowsBytes += packedRow(&pixels[size_t(r * cols)], cols, bits, 2);
        QByteArray out;
        for (int v : {0, cols, rows, int(rowsBytes.size()) / rows})
            appendU16(out, uint16_t(v));
        out += char(1);
        out += char(bits);
        return out + rowsBytes;
    }

    // The whole file; with a placeable header when bbox is given (left, top, right, bottom).
    QByteArray bytes(std::optional<std::array<int, 4>> bbox = std::nullopt, int unitsPerInch = 1440) const
    {
        QByteArray out;
        if (bbox) {
            QByteArray head;
            appendU32(head, 0x9AC6CDD7);
            appendU16(head, 0);
            for (int v : *bbox)
                appendU16(head, uint16_t(v));
            appendU16(head, uint16_t(unitsPerInch));
            appendU32(head, 0);
            uint16_t sum = 0;
            for (int i = 0; i < 20; i += 2)
                sum ^= uint16_t(uchar(head[i]) | uchar(head[i + 1]) << 8);
            appendU16(head, sum);
            out += head;
        }
        QByteArray body = records_;
        appendU32(body, 3); // the end record
        appendU16(body, 0);
        appendU16(out, 1);
        appendU16(out, 9);
        appendU16(out, 0x0300);
        appendU32(out, uint32_t(9 + body.size() / 2));
        appendU16(out, objects_);
        appendU32(out, std::max<uint32_t>(maxRecord_, 3));
        appendU16(out, 0);
        return out + body;
    }

    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    static int lo(uint32_t v) { return int(v & 0xFFFF); }
    static int hi(uint32_t v) { return int(v >> 16); }

private:
    static int dibCols(const QByteArray& b) { return int(uchar(b[4]) | uchar(b[5]) << 8); }
    static int dibRows(const QByteArray& b) { return int(uchar(b[8]) | uchar(b[9]) << 8); }
    // The raster operation, the words before the bitmap (source and destination, as the
    // function lays them out) and the bitmap.
    WmfBuilder& blitRecord(uint16_t function, const std::vector<int>& words, uint32_t rop, const QByteArray& bitmap)
    {
        QByteArray params;
        appendU32(params, rop);
        for (int v : words)
            appendU16(params, uint16_t(v));
        return rawRecord(function, params + bitmap);
    }
    // One row of pixels at the bits, padded to a multiple of align bytes.
    static QByteArray packedRow(const uint32_t* pixels, int cols, int bits, int align)
    {
        QByteArray row;
        if (bits == 24) {
            for (int c = 0; c < cols; ++c) {
                row += char((pixels[c] >> 16) & 0xFF);
                row += char((pixels[c] >> 8) & 0xFF);
                row += char(pixels[c] & 0xFF);
            }
        } else {
            row.fill('\0', (cols * bits + 7) / 8);
            for (int c = 0; c < cols; ++c) {
                const int bit = c * bits;
                row[bit / 8] = char(uchar(row[bit / 8]) | (pixels[c] & ((1u << bits) - 1)) << (8 - bits - bit % 8));
            }
        }
        while (row.size() % align)
            row += '\0';
        return row;
    }

    static void appendU16(QByteArray& b, uint16_t v)
    {
        b += char(v & 0xFF);
        b += char(v >> 8);
    }
    static void appendU32(QByteArray& b, uint32_t v)
    {
        appendU16(b, uint16_t(v & 0xFFFF));
        appendU16(b, uint16_t(v >> 16));
    }

    uint16_t objects_;
    uint32_t maxRecord_ = 3;
    QByteArray records_;
};

// The test's standard picture: a 100 x 50 window with a red rectangle over its left half,
// drawn with a null pen so only the brush shows.
inline WmfBuilder redLeftHalf()
{
    WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(100, 50);
    b.brush(0x0000FF).select(0).pen(0, 0, 5).select(1).rectangle(0, 0, 51, 51);
    return b;
}

// A side x side window filled count times by a rectangle that shows nothing (null brush and
// pen), then a red 10 x 10 square at its top left: the fills cost a play its work.
inline WmfBuilder fillsThenRedSquare(int side, int count)
{
    WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(side, side);
    b.brush(0, 1).select(0).pen(0, 0, 5).select(1);
    for (int i = 0; i < count; ++i)
        b.rectangle(0, 0, side, side);
    b.remove(0).brush(0x0000FF).select(0).rectangle(0, 0, 11, 11);
    return b;
}

// The picture of the drawing budget's tests: a 1000 x 1000 window filled count times over its
// whole frame, blue and green by turns, then a red square a tenth of the frame wide at its top
// left as its last record. Written 2 inches square; a play that stops early, or prints only
// part of the picture, leaves the square out.
constexpr int kFullFrameSide = 1000;
inline WmfBuilder fullFramesThenRedSquare(int count)
{
    WmfBuilder b(3);
    b.windowOrg(0, 0).windowExt(kFullFrameSide, kFullFrameSide);
    b.pen(0, 0, 5).select(0).brush(0xFF0000).brush(0x00FF00);
    for (int i = 0; i < count; ++i)
        b.select(1 + i % 2).rectangle(0, 0, kFullFrameSide + 1, kFullFrameSide + 1);
    b.remove(1).brush(0x0000FF).select(1).rectangle(0, 0, kFullFrameSide / 10 + 1, kFullFrameSide / 10 + 1);
    return b;
}
inline QByteArray fullFramesThenRedSquareFile(int count)
{
    return fullFramesThenRedSquare(count).bytes(std::array{0, 0, kFullFrameSide, kFullFrameSide}, kFullFrameSide / 2);
}

// One of nearly every record the player knows: objects, state, clip, save and restore,
// shapes, arcs, polygons, lines, text, bitmaps and raster operations.
inline WmfBuilder everyRecord()
{
    WmfBuilder b(4);
    b.windowOrg(0, 0).windowExt(200, 100);
    b.record(0x0103, {8}).record(0x0106, {2}).record(0x0102, {1}).record(0x0209, {0x00FF, 0});
    b.record(0x0201, {0xFFFF, 0x00FF}).record(0x012E, {24});
    b.pen(0x000080, 2).select(0).brush(0x00FF00, 2).select(1);
    b.font(-14, 0, 700).select(2);
    b.record(0x001E, {}).record(0x0416, {90, 190, 10, 10}).rectangle(5, 5, 60, 40).record(0x0127, {-1});
    b.ellipse(70, 5, 120, 40).record(0x061C, {10, 10, 40, 190, 5, 130});
    b.record(0x0817, {5, 20, 5, 40, 95, 60, 45, 5}).record(0x081A, {50, 100, 50, 60, 95, 100, 45, 60});
    b.record(0x0830, {50, 140, 50, 100, 95, 140, 45, 100});
    b.polygon({{150, 50}, {190, 60}, {170, 95}});
    b.record(0x0538, {2, 4, 3, 10, 50, 40, 50, 40, 90, 10, 90, 15, 55, 30, 55, 20, 80});
    b.record(0x0214, {98, 0}).record(0x0213, {2, 199}).record(0x0325, {3, 0, 0, 100, 50, 200, 0});
    b.textOut(20, 80, "Hello");
    b.record(0x0A32, {60, 20, 3, 6, 20, 50, 80, 70, 'A' | 'b' << 8, 'c'});
    b.record(0x041F, {0, 0, 99, 199}).record(0x061D, {0x0021, 0x00F0, 5, 5, 90, 190});
    b.record(0x0415, {30, 30, 20, 20}).remove(2).remove(1);
    b.stretchDib(150, 5, 40, 20, 2, {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF});
    // Raster operations: a mix mode, a palette and a bitmap of its colours, device bitmaps,
    // transfers without a bitmap and a masked pair.
    b.setRop2(7).rectangle(10, 60, 60, 95).setRop2(13);
    b.palette({0x0000FF, 0x00FF00}).selectPalette(1);
    b.stretchDib(100, 60, 20, 20, WmfBuilder::dib(2, 8, {0, 1, 1, 0}, {1, 0}, true), 0x00CC0020, 1);
    const std::vector<uint32_t> checks = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    b.textColor(0x800000).bkColor(0x008000).bitBlt(120, 60, 10, 2, WmfBuilder::bitmap16(10, 1, checks), 0x00CC0020);
    b.stretchBlt(130, 60, 20, 20, WmfBuilder::bitmap16(2, 24, {0x0000FF, 0xFF0000}), 0x00660046);
    b.blitWithoutBitmap(0x0940, 150, 60, 20, 20, 0x005A0049).patBlt(170, 60, 20, 20, 0x00550009);
    b.stretchDib(60, 60, 40, 30, WmfBuilder::dib(2, 1, {0, 1, 1, 0}, {0x000000, 0xFFFFFF}), 0x00EE0086);
    b.stretchDib(60, 60, 40, 30, WmfBuilder::dib(2, 24, {0xFFFFFF, 0x00FFFF, 0xFF00FF, 0xFFFFFF}), 0x008800C6);
    return b;
}

// A picture drawn as a transparent one is drawn by LibreOffice and others: over a 30 x 30
// window a mask of 3 x 3 pixels, white at its centre and black around it, or-ed onto what is
// there (SRCPAINT), then the picture, red at its centre and white around it, and-ed over it
// (SRCAND): only the centre ninth changes. With inverted, the bottom right ninth is then
// inverted (DSTINVERT), a transfer that reads what is there and nothing else.
inline WmfBuilder maskedRedCentre(bool inverted = false)
{
    constexpr uint32_t kWhite = 0xFFFFFF, kRedColor = 0x0000FF;
    WmfBuilder b(1);
    b.windowOrg(0, 0).windowExt(30, 30);
    b.stretchDib(0, 0, 30, 30, WmfBuilder::dib(3, 1, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {0x000000, kWhite}), 0x00EE0086);
    b.stretchDib(0, 0, 30, 30,
                 WmfBuilder::dib(3, 24, {kWhite, kWhite, kWhite, kWhite, kRedColor, kWhite, kWhite, kWhite, kWhite}),
                 0x008800C6);
    if (inverted)
        b.patBlt(20, 20, 10, 10, 0x00550009);
    return b;
}

} // namespace wmftest
