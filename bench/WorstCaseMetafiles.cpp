#include "WorstCaseMetafiles.h"

#include "PictureBudget.h"
#include "WmfBuilder.h"

#include "metafile/Metafile.h"
#include "metafile/MetafilePlayer.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace worstcase {

namespace {

using wmftest::WmfBuilder;

// Every picture is a frame this many units square, two inches wide: one unit is one pixel of
// the frame the measure plays onto.
constexpr int kSide = metafile::kMeasureSide;
// Wider than any page: the player draws it at its widest pen.
constexpr int kWidePen = kSide;

constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr uint32_t kSrcPaint = 0x00EE0086;
constexpr uint32_t kSrcAnd = 0x008800C6;

constexpr uint16_t kChord = 0x0830;
constexpr uint16_t kExcludeClipRect = 0x0415;
constexpr uint16_t kPolyPolygon = 0x0538;
constexpr uint16_t kDibStretchBlt = 0x0B41;
constexpr uint16_t kStretchDib = 0x0F43;

void append16(QByteArray& bytes, int value)
{
    const auto word = qToLittleEndian(uint16_t(value));
    bytes.append(reinterpret_cast<const char*>(&word), 2);
}

void append32(QByteArray& bytes, uint32_t value)
{
    const auto word = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&word), 4);
}

QByteArray placeable(const WmfBuilder& wmf)
{
    return wmf.bytes(std::array<int, 4>{0, 0, kSide, kSide}, kSide / 2);
}

WmfBuilder frame(uint16_t objects)
{
    WmfBuilder wmf(objects);
    wmf.windowOrg(0, 0).windowExt(kSide, kSide);
    return wmf;
}

// A frame with a pen wider than the page selected into slot 0 and a null brush into slot 1.
WmfBuilder widePenFrame()
{
    WmfBuilder wmf = frame(2);
    wmf.pen(0x00804020, kWidePen).select(0).brush(0, 1).select(1);
    return wmf;
}

// count records from record(i), over the frame's rows: i-th on row i * 41 mod the side.
int row(int i) { return int(int64_t(i) * 41 % kSide); }

// Texts of 32,000 small letters each, one a row; count letters in all. Words with many
// letters of many curves (@, &, %, 8, B): the play builds every letter's outline, whatever
// shows, and the measure prices a text by its box cut to the frame.
QByteArray longTexts(int count)
{
    constexpr int kPerText = 32'000;
    static const QByteArray kWords = "Quillory @home & 80% more, B&B 8@8 ";
    WmfBuilder wmf = frame(1);
    wmf.font(-28, 0, 400).select(0);
    for (int done = 0, i = 0; done < count; done += kPerText, ++i) {
        QByteArray letters;
        const int length = std::min(kPerText, count - done);
        while (letters.size() < length + kWords.size())
            letters += kWords;
        wmf.textOut(0, 50 + i * 100 % (kSide - 100), letters.mid(i % kWords.size(), length));
    }
    return placeable(wmf);
}

// Chords of a box with no height across the frame, whole ellipses (start and end the same).
QByteArray flatChords(int count)
{
    WmfBuilder wmf = widePenFrame();
    for (int i = 0; i < count; ++i)
        wmf.record(kChord, {row(i), 0, row(i), 0, row(i), kSide, row(i), 0});
    return placeable(wmf);
}

QByteArray flatEllipses(int count)
{
    WmfBuilder wmf = widePenFrame();
    for (int i = 0; i < count; ++i)
        wmf.ellipse(0, row(i), kSide, row(i));
    return placeable(wmf);
}

// count brushes created: the first fill the whole object table, each further one is created
// in the last slot after the brush there is deleted.
QByteArray objectTable(int count)
{
    constexpr int kSlots = 65'535;
    WmfBuilder wmf(kSlots);
    wmf.windowOrg(0, 0).windowExt(kSide, kSide);
    for (int i = 0; i < count; ++i) {
        if (i >= kSlots)
            wmf.remove(kSlots - 1);
        wmf.brush(uint32_t(i * 2654435761u) & 0xFFFFFF);
    }
    return placeable(wmf);
}

// count rings of two points 16 units apart, 32,767 a record (the most a record counts), drawn
// with the wide pen and no brush.
QByteArray fatPenRings(int count)
{
    constexpr int kPerRecord = 32'767;
    WmfBuilder wmf = widePenFrame();
    for (int done = 0; done < count; done += kPerRecord) {
        const int rings = std::min(kPerRecord, count - done);
        QByteArray params;
        append16(params, rings);
        for (int i = 0; i < rings; ++i)
            append16(params, 2);
        for (int i = done; i < done + rings; ++i) {
            const int x = int(int64_t(i) * 37 % (kSide - 16)), y = int(int64_t(i) * 53 % kSide);
            for (int dx : {0, 16}) {
                append16(params, x + dx);
                append16(params, y);
            }
        }
        wmf.rawRecord(kPolyPolygon, params);
    }
    return placeable(wmf);
}

// count square holes cut out of the clip, in a grid over the frame.
QByteArray clipHoles(int count)
{
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(count)))));
    const int step = std::max(2, kSide / columns);
    WmfBuilder wmf = frame(0);
    for (int i = 0; i < count; ++i) {
        const int left = i % columns * step, top = i / columns * step;
        wmf.record(kExcludeClipRect, {top + step / 2, left + step / 2, top, left});
    }
    return placeable(wmf);
}

// A bitmap with its info header and colour table (black and white for one bit a pixel),
// rows bottom-up; pixel(x, y) gives 0x00RRGGBB, or the colour table's index for one bit.
QByteArray dib(int width, int height, int bits, const std::function<uint32_t(int x, int y)>& pixel)
{
    QByteArray out;
    append32(out, 40);
    append32(out, uint32_t(width));
    append32(out, uint32_t(height));
    append16(out, 1);
    append16(out, bits);
    for (int i = 0; i < 6; ++i)
        append32(out, 0);
    if (bits == 1) {
        append32(out, 0x000000);
        append32(out, 0xFFFFFF);
    }
    const int stride = (width * bits + 31) / 32 * 4;
    QByteArray line(stride, '\0');
    for (int y = height - 1; y >= 0; --y) {
        line.fill('\0');
        auto* bytes = reinterpret_cast<uchar*>(line.data());
        for (int x = 0; x < width; ++x) {
            const uint32_t v = pixel(x, y);
            if (bits == 1) {
                bytes[x / 8] |= uchar((v & 1) << (7 - x % 8));
            } else {
                bytes[3 * x] = uchar(v);
                bytes[3 * x + 1] = uchar(v >> 8);
                bytes[3 * x + 2] = uchar(v >> 16);
            }
        }
        out += line;
    }
    return out;
}

struct Placement {
    int x, y, width, height;
};

// A bitmap record of a whole bitmap of width x height pixels stretched into to:
// DIBSTRETCHBLT or STRETCHDIB (whose colour use is RGB).
void blit(WmfBuilder& wmf, uint16_t function, uint32_t rop, Placement to, int width, int height,
          const QByteArray& bitmap)
{
    QByteArray params;
    append32(params, rop);
    if (function == kStretchDib)
        append16(params, 0);
    for (int v : {height, width, 0, 0, to.height, to.width, to.y, to.x})
        append16(params, v);
    wmf.rawRecord(function, params + bitmap);
}

// One bitmap of one bit a pixel, 8192 pixels wide and count rows high, stretched over the
// whole frame: at 4096 rows it is the most pixels a picture decodes.
QByteArray oneBitBitmap(int count, int copy)
{
    constexpr int kWidth = 8192;
    WmfBuilder wmf = frame(0);
    const QByteArray bits = dib(kWidth, std::max(1, count), 1, [copy](int x, int y) {
        return uint32_t((x / (8 + copy) + y / 8) & 1);
    });
    blit(wmf, kStretchDib, kSrcCopy, {0, 0, kSide, kSide}, kWidth, std::max(1, count), bits);
    return placeable(wmf);
}

// The bitmaps of a picture that holds photos, as a drawing program writes it: 24-bit images
// of 512 x 384 pixels stretched over tiles a quarter of the frame wide, each fourth of them
// with a soft edge written as a mask pair (a one-bit mask drawn SRCPAINT, white where the
// image shows, then the image drawn SRCAND, white where it does not).
constexpr int kPhotoWidth = 512;
constexpr int kPhotoHeight = 384;

enum class BitmapKind { StretchBlt, StretchDib, MaskPair };

BitmapKind kindOf(int i)
{
    static constexpr std::array kKinds{BitmapKind::StretchBlt, BitmapKind::StretchDib, BitmapKind::MaskPair,
                                       BitmapKind::StretchDib};
    return kKinds[size_t(i) % kKinds.size()];
}

bool insideDisc(int x, int y)
{
    const double dx = (x - kPhotoWidth / 2.0) / (kPhotoWidth / 2.0), dy = (y - kPhotoHeight / 2.0) / (kPhotoHeight / 2.0);
    return dx * dx + dy * dy <= 1;
}

uint32_t photoPixel(int x, int y, int seed)
{
    const uint32_t grain = (uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u) ^ uint32_t(seed * 97u)) >> 27;
    return (uint32_t(x * 255 / kPhotoWidth + grain + seed * 31) & 255) << 16 |
           (uint32_t(y * 255 / kPhotoHeight + grain) & 255) << 8 | (uint32_t(seed * 53 + grain) & 255);
}

void addBitmap(WmfBuilder& wmf, int i)
{
    constexpr int kTile = kSide / 4;
    const int shift = i / 16 % 4 * kTile / 8;
    const Placement to{i % 4 * kTile + shift, i / 4 % 4 * kTile + shift, kTile, kTile * 3 / 4};
    switch (kindOf(i)) {
    case BitmapKind::StretchBlt:
    case BitmapKind::StretchDib:
        blit(wmf, kindOf(i) == BitmapKind::StretchBlt ? kDibStretchBlt : kStretchDib, kSrcCopy, to, kPhotoWidth,
             kPhotoHeight, dib(kPhotoWidth, kPhotoHeight, 24, [i](int x, int y) { return photoPixel(x, y, i); }));
        break;
    case BitmapKind::MaskPair:
        blit(wmf, kStretchDib, kSrcPaint, to, kPhotoWidth, kPhotoHeight,
             dib(kPhotoWidth, kPhotoHeight, 1, [](int x, int y) { return uint32_t(insideDisc(x, y)); }));
        blit(wmf, kStretchDib, kSrcAnd, to, kPhotoWidth, kPhotoHeight,
             dib(kPhotoWidth, kPhotoHeight, 24,
                 [i](int x, int y) { return insideDisc(x, y) ? photoPixel(x, y, i) : 0xFFFFFF; }));
        break;
    }
}

// count bitmaps, then a small red square: drawn last, it shows that the play went through.
QByteArray bitmapRecords(int count)
{
    WmfBuilder wmf = frame(1);
    for (int i = 0; i < count; ++i)
        addBitmap(wmf, i);
    wmf.brush(0x0000FF).select(0).rectangle(kSide / 2, kSide / 2, kSide / 2 + kSide / 10, kSide / 2 + kSide / 10);
    return placeable(wmf);
}

// How many bitmaps bitmapRecords() writes in at most bytes.
int bitmapsWithin(qint64 bytes)
{
    const qint64 base = bitmapRecords(0).size();
    std::array<qint64, 3> sizes{};
    for (int i = 0; i < 3; ++i) {
        WmfBuilder one;
        addBitmap(one, i);
        sizes[size_t(i)] = one.bytes().size() - WmfBuilder().bytes().size();
    }
    int count = 0;
    for (qint64 total = base; total + sizes[size_t(kindOf(count))] <= bytes; ++count)
        total += sizes[size_t(kindOf(count))];
    return count;
}

} // namespace

std::vector<MetafileCase> metafileCases(qint64 bigMetafileBytes)
{
    const auto single = [](QByteArray (*f)(int)) { return [f](int count, int) { return f(count); }; };
    const qint64 big = std::min(bigMetafileBytes, metafile::kMaxFileBytes);
    return {
        {QStringLiteral("long-texts"), 40 * 32'000, single(longTexts)},
        {QStringLiteral("flat-chords"), 100'000, single(flatChords)},
        {QStringLiteral("flat-ellipses"), 330'000, single(flatEllipses)},
        {QStringLiteral("object-table"), 65'535 + 60'000, single(objectTable)},
        {QStringLiteral("fat-pen-rings"), 8 * 32'767, single(fatPenRings)},
        {QStringLiteral("clip-holes"), 80'000, single(clipHoles)},
        {QStringLiteral("one-bit-bitmaps"), 4096, oneBitBitmap, 16},
        {QStringLiteral("bitmap-records-%1mb").arg(std::llround(double(big) / (1 << 20))), bitmapsWithin(big),
         single(bitmapRecords)},
    };
}

std::optional<double> measureOf(const QByteArray& bytes)
{
    if (bytes.size() > metafile::kMaxFileBytes)
        return std::nullopt;
    const std::optional<metafile::Metafile> m = metafile::read(bytes);
    if (!m)
        return std::nullopt;
    return metafile::measure(*m);
}

bool passes(const MetafileCase& c, int count)
{
    // The copies differ only in their pixels, which the measure does not look at.
    const std::optional<double> measure = measureOf(c.file(count, 0));
    return measure && *measure <= metafile::kMaxPictureMeasure && *measure * c.copies <= qly::kMaxButtonMetafileCost;
}

int costliestPassing(const MetafileCase& c)
{
    if (passes(c, c.fixedCount))
        return c.fixedCount;
    int low = 0, high = c.fixedCount; // passes(low) is taken; high does not pass
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (passes(c, middle) ? low : high) = middle;
    }
    return low;
}

} // namespace worstcase
