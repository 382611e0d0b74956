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
    WmfBuilder& record(uint16_t function, std::initializer_list<int> words)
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
        const int rows = int(colors.size()) / cols;
        QByteArray params;
        appendU32(params, 0x00CC0020);
        for (int v : {0, rows, cols, 0, 0, h, w, y, x})
            appendU16(params, uint16_t(v));
        appendU32(params, 40);
        appendU32(params, uint32_t(cols));
        appendU32(params, uint32_t(rows));
        appendU16(params, 1);
        appendU16(params, 24);
        for (int i = 0; i < 6; ++i)
            appendU32(params, 0);
        for (int r = rows - 1; r >= 0; --r) {
            QByteArray row;
            for (int c = 0; c < cols; ++c) {
                const uint32_t v = colors[size_t(r * cols + c)];
                row += char((v >> 16) & 0xFF);
                row += char((v >> 8) & 0xFF);
                row += char(v & 0xFF);
            }
            while (row.size() % 4)
                row += '\0';
            params += row;
        }
        return rawRecord(0x0F43, params);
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
// shapes, arcs, polygons, lines, text and a bitmap.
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
    return b;
}

} // namespace wmftest
