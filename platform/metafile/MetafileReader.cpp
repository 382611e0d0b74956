/*
 * Turns the bytes of a metafile into a list of typed records together with its frame and its cost.
 * The full read() checks the headers, sets the object count, has readRecords walk the records, and
 * then derives the frame and has the result measured, in that order because the later steps use
 * the earlier ones. readRecords cuts the bytes into records and hands their parameters to one
 * Reader, which appends what it understands to the metafile's list. The Reader's object table and
 * the pixel budget last for the whole walk, so a record is judged by those before it. Inside the
 * walk a failure is thrown as Unreadable or TooLarge, and read() turns it into a failure value.
 */
#include "Metafile.h"

#include "Dib.h"
#include "MetafilePlayer.h"
#include "toolkit/PictureLoader.h"
#include "ObjectSlots.h"

#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace metafile {

namespace {

// Thrown inside the reader when the bytes do not fit together; read() turns it into "no
// metafile". It never leaves this file.
struct Unreadable {};
// Thrown once what the records read hold passes the reader's limit.
struct TooLarge {};

// These are byte counts, while the file gives its own sizes in 16-bit words: the header is 9
// words, and a record header is 3, a 32-bit size and a 16-bit function.
constexpr qsizetype kPlaceableBytes = 22;
constexpr qsizetype kHeaderBytes = 18;
constexpr qsizetype kRecordHeaderBytes = 6;
// Decoded bitmap pixels one metafile may hold (a file of 1-bit rows could otherwise ask for
// gigabytes); what the picture may hold in memory lowers it further as it is read.
constexpr int64_t kPixelBudget = 32 * 1024 * 1024;

// The values are the function words as they stand in the file, so they cannot be renumbered.
// META_EOF ends the loop in readRecords and does not reach the Reader; META_REALIZEPALETTE falls
// through to the skipped records in objectRecord.
enum Function : uint16_t {
    META_EOF = 0x0000,
    META_REALIZEPALETTE = 0x0035,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_OFFSETWINDOWORG = 0x020F,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_SELECTPALETTE = 0x0234,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_PATBLT = 0x061D,
    META_ROUNDRECT = 0x061C,
    META_CREATEREGION = 0x06FF,
    META_CREATEPALETTE = 0x00F7,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_EXTTEXTOUT = 0x0A32,
    META_BITBLT = 0x0922,
    META_STRETCHBLT = 0x0B23,
    META_DIBBITBLT = 0x0940,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

// The parameters of one record, read with a bounds check on every access.
class Params {
public:
    // Keeps a pointer into the file's bytes without copying them, so those bytes must outlive the
    // Params. The length excludes the record's 6-byte header, which makes word 0 the first
    // parameter.
    Params(const char* data, qsizetype bytes) : data_(data), bytes_(bytes) {}

    qsizetype bytes() const { return bytes_; }
    // Throws unless the first so many bytes of the parameters exist. Callers pass the end of what
    // they are about to read, not its length, so one call covers everything before it too.
    void need(qsizetype bytes) const
    {
        if (bytes < 0 || bytes > bytes_)
            throw Unreadable{};
    }
    // Coordinates and counts are signed 16-bit values, so 0xFFFF reads as -1; callers that use one
    // as a count must refuse negatives themselves.
    int16_t s16(qsizetype word) const { return int16_t(u16(word)); }
    uint16_t u16(qsizetype word) const
    {
        need(2 * word + 2);
        return qFromLittleEndian<uint16_t>(data_ + 2 * word);
    }
    // The low word comes first: words 0x0020 and 0x00CC give 0x00CC0020.
    uint32_t u32(qsizetype word) const { return u16(word) | uint32_t(u16(word + 1)) << 16; }
    // The mask drops the fourth byte, which is not part of the colour; in a palette entry it holds
    // the flags.
    gdi::Color color(qsizetype word) const { return u32(word) & 0x00FFFFFF; }
    // Points stored as x, y pairs from word on.
    std::vector<LogicalPoint> points(qsizetype word, qsizetype count) const
    {
        // Checked before the vector is allocated, so a false count cannot ask for more memory than
        // the record has bytes to fill. Three points from word 1 need 2 * (1 + 6) = 14 bytes.
        need(2 * (word + 2 * count));
        std::vector<LogicalPoint> out(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i)
            out[size_t(i)] = {s16(word + 2 * i), s16(word + 2 * i + 1)};
        return out;
    }
    // Returns a copy, so the result may be kept after the file's bytes are gone. The length must
    // not be negative: the sum could still pass the check.
    QByteArray raw(qsizetype byteOffset, qsizetype length) const
    {
        need(byteOffset + length);
        return QByteArray(data_ + byteOffset, length);
    }
    // Records store their rectangles bottom, right, top, left.
    Box reversedBox(qsizetype word) const { return {s16(word + 3), s16(word + 2), s16(word + 1), s16(word)}; }

private:
    const char* data_;
    qsizetype bytes_;
};

// The object table as the records fill it: creating takes the lowest free slot, selecting and
// deleting must name a live one.
class ObjectTable {
public:
    // The size is the object count from the file's header; one more live object than that makes
    // the file unreadable.
    explicit ObjectTable(uint16_t size) : slots_(size) {}
    void create()
    {
        if (!slots_.take())
            throw Unreadable{};
    }
    // Hands the index back once it is known to be live, so a record can be built and checked in
    // one expression.
    uint16_t use(uint16_t index) const
    {
        if (!slots_.taken(index))
            throw Unreadable{};
        return index;
    }
    // Going through use() makes a second delete of the same slot an error instead of a silent
    // release.
    void remove(uint16_t index) { slots_.release(use(index)); }

private:
    ObjectSlots slots_;
};

// Where each bitmap record keeps its fields: the words before its bitmap, the word of its
// source's top (its left follows), of its source's height (its width follows; 0: the
// destination's size), of its colour use (-1: a colour table of colours).
struct BlitLayout {
    uint16_t function;
    qsizetype fixedWords;
    qsizetype sourceAt;
    qsizetype sourceSizeAt;
    qsizetype colorUseAt;
    bool ropInFirstWords;
    bool mayHaveNoBitmap;
    bool deviceBitmap; // a device-dependent bitmap (Bitmap16), not a DIB
};

// In sourceSizeAt 0 can mean "none" because no layout keeps its source size at word 0. The colour
// use of META_SETDIBTODEV does stand at word 0, so there "none" has to be -1.
constexpr BlitLayout kBlitLayouts[] = {
    {META_BITBLT, 8, 2, 0, -1, true, true, true},
    {META_STRETCHBLT, 10, 4, 2, -1, true, true, true},
    {META_DIBBITBLT, 8, 2, 0, -1, true, true, false},
    {META_DIBSTRETCHBLT, 10, 4, 2, -1, true, true, false},
    {META_STRETCHDIB, 11, 5, 3, 2, true, false, false},
    {META_SETDIBTODEV, 9, 3, 0, 0, false, false, false},
};

class Reader {
public:
    // The object table is sized from out.objectCount here, so the count must be set before a
    // Reader is made. The budget is held by reference because readRecords lowers it between
    // records.
    Reader(Metafile& out, int64_t& pixelBudget) : out_(out), objects_(out.objectCount), pixelBudget_(pixelBudget) {}

    // The first two report whether the function was theirs, not whether anything was added: a
    // bitmap record that is dropped still counts as handled. Whatever neither claims goes to
    // objectRecord, which ignores functions it does not know.
    void record(uint16_t function, const Params& p)
    {
        if (!drawRecord(function, p) && !stateRecord(function, p))
            objectRecord(function, p);
    }

private:
    template <typename R>
    void add(R&& r)
    {
        out_.records.emplace_back(std::forward<R>(r));
    }

    bool stateRecord(uint16_t function, const Params& p);
    bool drawRecord(uint16_t function, const Params& p);
    void objectRecord(uint16_t function, const Params& p);
    void windowRecord(uint16_t function, const Params& p);
    void polyPolygon(const Params& p);
    void textOut(const Params& p);
    void extTextOut(const Params& p);
    void blit(const BlitLayout& layout, const Params& p);
    // Takes the slot first, so a full table throws before a record is added. The CreateObject
    // record is given no slot number: whoever follows the records must hand out slots by the same
    // lowest-free rule.
    void createObject(ObjectDef def)
    {
        objects_.create();
        add(CreateObject{std::move(def)});
    }

    Metafile& out_;
    ObjectTable objects_;
    int64_t& pixelBudget_;
};

bool Reader::stateRecord(uint16_t function, const Params& p)
{
    switch (function) {
    case META_SETBKCOLOR: add(SetState{SetState::BkColor, p.color(0)}); break;
    case META_SETTEXTCOLOR: add(SetState{SetState::TextColor, p.color(0)}); break;
    case META_SETBKMODE: add(SetState{SetState::BkMode, p.u16(0)}); break;
    case META_SETTEXTALIGN: add(SetState{SetState::TextAlign, p.u16(0)}); break;
    case META_SETPOLYFILLMODE: add(SetState{SetState::PolyFillMode, p.u16(0)}); break;
    case META_SETMAPMODE: add(SetState{SetState::MapMode, p.u16(0)}); break;
    case META_SETROP2: add(SetState{SetState::Rop2, p.u16(0)}); break;
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
    case META_OFFSETWINDOWORG:
    case META_SCALEWINDOWEXT: windowRecord(function, p); break;
    case META_SAVEDC: add(SaveDc{}); break;
    // Signed, because a negative number counts back from the latest saved state, -1 being the last
    // one.
    case META_RESTOREDC: add(RestoreDc{p.s16(0)}); break;
    case META_EXCLUDECLIPRECT: add(ClipRect{ClipRect::Exclude, p.reversedBox(0)}); break;
    case META_INTERSECTCLIPRECT: add(ClipRect{ClipRect::Intersect, p.reversedBox(0)}); break;
    default: return false;
    }
    return true;
}

// The parameters are stored y before x, so the indexes run backwards to give x first.
void Reader::windowRecord(uint16_t function, const Params& p)
{
    switch (function) {
    case META_SETWINDOWORG: add(SetWindowOrg{p.s16(1), p.s16(0)}); break;
    case META_SETWINDOWEXT:
        // A zero extent cannot be mapped, and windowFrame may take this extent as the picture's
        // frame. Negative extents are allowed; they turn the axis round.
        if (p.s16(0) == 0 || p.s16(1) == 0)
            throw Unreadable{};
        add(SetWindowExt{p.s16(1), p.s16(0)});
        break;
    case META_OFFSETWINDOWORG: add(OffsetWindowOrg{p.s16(1), p.s16(0)}); break;
    default: {
        const ScaleWindowExt s{p.s16(3), p.s16(2), p.s16(1), p.s16(0)};
        // The numerators are checked as well as the denominators: a zero numerator would scale the
        // extent to nothing, which META_SETWINDOWEXT refuses too.
        if (s.xNum == 0 || s.xDenom == 0 || s.yNum == 0 || s.yDenom == 0)
            throw Unreadable{};
        add(s);
    }
    }
}

bool Reader::drawRecord(uint16_t function, const Params& p)
{
    switch (function) {
    // Points given as direct parameters are stored y first, unlike the x, y pairs in the arrays
    // that Params::points reads.
    case META_MOVETO: add(MoveTo{{p.s16(1), p.s16(0)}}); break;
    case META_LINETO: add(LineTo{{p.s16(1), p.s16(0)}}); break;
    case META_RECTANGLE: add(Shape{Shape::Rectangle, p.reversedBox(0)}); break;
    case META_ELLIPSE: add(Shape{Shape::Ellipse, p.reversedBox(0)}); break;
    // The corner's height and width come before the box, which therefore starts at word 2.
    case META_ROUNDRECT: add(Shape{Shape::RoundRect, p.reversedBox(2), p.s16(1), p.s16(0)}); break;
    // For the three arc shapes the end point is in words 0 and 1 and the start point in words 2
    // and 3, each y first, with the box after them. The start is passed on before the end.
    case META_ARC: add(ArcShape{ArcShape::Arc, p.reversedBox(4), {p.s16(3), p.s16(2)}, {p.s16(1), p.s16(0)}}); break;
    case META_PIE: add(ArcShape{ArcShape::Pie, p.reversedBox(4), {p.s16(3), p.s16(2)}, {p.s16(1), p.s16(0)}}); break;
    case META_CHORD: add(ArcShape{ArcShape::Chord, p.reversedBox(4), {p.s16(3), p.s16(2)}, {p.s16(1), p.s16(0)}}); break;
    case META_POLYGON:
    case META_POLYLINE: {
        const int16_t count = p.s16(0);
        // The count is refused here because points() would turn a negative one into a huge vector
        // size. A count of 0 is accepted and gives an empty outline.
        if (count < 0)
            throw Unreadable{};
        add(Poly{function == META_POLYGON ? Poly::Polygon : Poly::Polyline, p.points(1, count)});
        break;
    }
    case META_POLYPOLYGON: polyPolygon(p); break;
    case META_TEXTOUT: textOut(p); break;
    case META_EXTTEXTOUT: extTextOut(p); break;
    case META_SETPIXEL: add(SetPixel{{p.s16(3), p.s16(2)}, p.color(0)}); break;
    case META_PATBLT: add(PatBlt{p.s16(5), p.s16(4), p.s16(3), p.s16(2), p.u32(0)}); break;
    default: {
        // A function found in the table is a bitmap transfer; one that is not is handed back to
        // record() for the other readers.
        const auto layout = std::find_if(std::begin(kBlitLayouts), std::end(kBlitLayouts),
                                         [&](const BlitLayout& l) { return l.function == function; });
        if (layout == std::end(kBlitLayouts))
            return false;
        blit(*layout, p);
    }
    }
    return true;
}

// The counts of all the polygons come first and then their points in one run, so word tracks where
// the next polygon starts. With polygons of 3 and 4 points the counts are words 1 and 2, the first
// polygon is words 3 to 8 and the second words 9 to 16.
void Reader::polyPolygon(const Params& p)
{
    const int16_t polygons = p.s16(0);
    if (polygons < 0)
        throw Unreadable{};
    PolyPolygon out;
    qsizetype word = 1 + polygons;
    for (int16_t i = 0; i < polygons; ++i) {
        const int16_t count = p.s16(1 + i);
        if (count < 0)
            throw Unreadable{};
        out.polygons.push_back(p.points(word, count));
        word += 2 * qsizetype(count);
    }
    add(std::move(out));
}

void Reader::textOut(const Params& p)
{
    const int16_t length = p.s16(0);
    if (length < 0)
        throw Unreadable{};
    // For 5 letters the string fills words 1 to 3, so after is 4: y is in word 4 and x in word 5.
    const qsizetype after = 1 + (length + 1) / 2; // the string is padded to whole words
    Text t;
    t.bytes = p.raw(2, length);
    t.at = {p.s16(after + 1), p.s16(after)};
    add(std::move(t));
}

void Reader::extTextOut(const Params& p)
{
    Text t;
    t.at = {p.s16(1), p.s16(0)};
    const int16_t length = p.s16(2);
    t.options = p.u16(3);
    if (length < 0)
        throw Unreadable{};
    // Four fixed words come before the string. The rectangle is there only when one of the two
    // options asks for it, and then moves the string from byte 8 to byte 16. Unlike the other
    // boxes it is stored left, top, right, bottom.
    qsizetype byteOffset = 8;
    if (t.options & (Text::kOpaque | Text::kClipped)) {
        const Box b{p.s16(4), p.s16(5), p.s16(6), p.s16(7)};
        t.rect = b;
        byteOffset += 8;
    }
    t.bytes = p.raw(byteOffset, length); // the spacing array after it is not used
    add(std::move(t));
}

void Reader::blit(const BlitLayout& layout, const Params& p)
{
    constexpr uint32_t kSrcCopy = 0x00CC0020;
    const uint32_t rop = layout.ropInFirstWords ? p.u32(0) : kSrcCopy;
    const qsizetype fixed = layout.fixedWords;
    // A transfer from no source context is recorded without a bitmap: its fixed words and one
    // reserved word before the destination.
    if (layout.mayHaveNoBitmap && p.bytes() == 2 * (fixed + 1)) {
        // The reserved word moves the destination one word on. For META_BITBLT, with 8 fixed
        // words, this is a record of 18 bytes with the height in word 5, the width in 6, y in 7
        // and x in 8, where a record with a bitmap has them in words 4 to 7.
        add(PatBlt{p.s16(fixed), p.s16(fixed - 1), p.s16(fixed - 2), p.s16(fixed - 3), rop});
        return;
    }
    // Too short to hold a bitmap: the record is left out and the rest of the file is still read.
    // For META_STRETCHDIB that means 24 bytes or fewer.
    if (p.bytes() <= 2 * fixed + 2)
        return;
    // The destination's left, top, width and height are the last fixed words, backwards.
    Blit b;
    b.x = p.s16(fixed - 1);
    b.y = p.s16(fixed - 2);
    b.width = p.s16(fixed - 3);
    b.height = p.s16(fixed - 4);
    b.srcY = p.s16(layout.sourceAt);
    b.srcX = p.s16(layout.sourceAt + 1);
    b.srcHeight = layout.sourceSizeAt ? p.s16(layout.sourceSizeAt) : b.height;
    b.srcWidth = layout.sourceSizeAt ? p.s16(layout.sourceSizeAt + 1) : b.width;
    b.rop = rop;
    // The bitmap is everything after the fixed words; its own size is left to the decoder to
    // check.
    const QByteArray bitmap = p.raw(2 * fixed, p.bytes() - 2 * fixed);
    const uint16_t colorUse = layout.colorUseAt >= 0 ? p.u16(layout.colorUseAt) : kDibRgbColors;
    const DibResult dib = layout.deviceBitmap ? decodeBitmap16(bitmap, pixelBudget_)
                                              : decodeDib(bitmap, colorUse, pixelBudget_);
    // A broken bitmap refuses the whole file and one over the budget refuses it as too large, but
    // a kind that is merely unsupported loses only this record.
    if (dib.status == DibResult::Broken)
        throw Unreadable{};
    if (dib.status == DibResult::OverBudget)
        throw TooLarge{};
    if (dib.status == DibResult::Unsupported)
        return;
    // Source rows count from the bottom of a bottom-up bitmap.
    if (dib.bottomUp)
        b.srcY = dib.image.height() - (b.srcY + b.srcHeight);
    b.image = dib.image;
    b.colors = dib.colors;
    b.paletteIndices = dib.paletteIndices;
    add(std::move(b));
}

// The start word (0x0300), the number of entries, then each entry's red, green, blue and flags.
LogPalette readPalette(const Params& p)
{
    const uint16_t count = p.u16(1);
    // Checks the whole table before reserving room for it: two entries need 4 + 8 = 12 bytes.
    p.need(4 + 4 * qsizetype(count));
    auto entries = std::make_shared<std::vector<gdi::Color>>();
    entries->reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        entries->push_back(p.color(2 + 2 * i));
    return LogPalette{std::move(entries)};
}

// Words 0 to 4 hold the sizes, angles and weight, bytes 10 to 17 the flags, and the face name
// starts at byte 18.
LogFont readFont(const Params& p)
{
    LogFont f;
    f.height = p.s16(0);
    f.width = p.s16(1);
    f.escapement = p.s16(2);
    f.weight = p.s16(4);
    const QByteArray flags = p.raw(10, 8);
    f.italic = flags[0] != 0;
    f.underline = flags[1] != 0;
    f.strikeOut = flags[2] != 0;
    f.charset = uchar(flags[3]);
    // The record may end before the name's full 32 bytes. The length cannot be negative here,
    // since reading the flags has already required 18 bytes.
    const QByteArray name = p.raw(18, std::min<qsizetype>(32, p.bytes() - 18));
    // The name ends at its first zero byte; without one, all the bytes read are taken.
    f.faceName = QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0')));
    return f;
}

void Reader::objectRecord(uint16_t function, const Params& p)
{
    switch (function) {
    // The pen's width is stored as a point, of which only x in word 1 is read; the colour follows
    // the point at word 3.
    case META_CREATEPENINDIRECT: createObject(LogPen{p.u16(0), p.s16(1), p.color(3)}); break;
    case META_CREATEBRUSHINDIRECT: createObject(LogBrush{p.u16(0), p.color(1)}); break;
    case META_CREATEFONTINDIRECT: createObject(readFont(p)); break;
    case META_CREATEPALETTE: createObject(readPalette(p)); break;
    // The contents of these objects are not read, but they must take their slots or later indexes
    // would shift. After a pen, a region and a brush the brush is object 2; without the region it
    // would be 1, and selecting 2 would refuse the file.
    case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH:
    case META_CREATEREGION: createObject(OtherObject{}); break;
    case META_SELECTOBJECT: add(SelectObject{objects_.use(p.u16(0))}); break;
    case META_SELECTPALETTE: add(SelectPalette{objects_.use(p.u16(0))}); break;
    case META_DELETEOBJECT:
        // Checks and frees the slot before the record is added, so the next create can take it
        // again.
        objects_.remove(p.u16(0));
        add(DeleteObject{p.u16(0)});
        break;
    default: break; // records that change nothing we draw are skipped
    }
}

// Neither this nor u32At checks bounds: the caller must first make sure the bytes are there.
uint16_t u16At(const QByteArray& b, qsizetype at) { return qFromLittleEndian<uint16_t>(b.constData() + at); }
uint32_t u32At(const QByteArray& b, qsizetype at) { return qFromLittleEndian<uint32_t>(b.constData() + at); }

// Needs kPlaceableBytes bytes, which read() checks first.
PlaceableHeader readPlaceable(const QByteArray& b)
{
    PlaceableHeader h;
    h.left = int16_t(u16At(b, 6));
    h.top = int16_t(u16At(b, 8));
    h.right = int16_t(u16At(b, 10));
    h.bottom = int16_t(u16At(b, 12));
    h.unitsPerInch = u16At(b, 14);
    h.checksum = u16At(b, 20);
    // unitsPerInch is a divisor in sizeHimetric(), and a frame with no width or height could not
    // be fitted to a target. Right may be less than left, which gives a negative extent.
    if (h.unitsPerInch == 0 || h.right == h.left || h.bottom == h.top)
        throw Unreadable{};
    return h;
}

// Accepts a header at the given offset only if all of it is present, so read() can take the object
// count from it without another check. After a placeable header, at 22, the file must have at
// least 40 bytes.
bool validHeader(const QByteArray& b, qsizetype at)
{
    if (b.size() < at + kHeaderBytes)
        return false;
    const uint16_t type = u16At(b, at), words = u16At(b, at + 2), version = u16At(b, at + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

// The frame of a file without the placeable header: its first window origin and extent.
Frame windowFrame(const std::vector<Record>& records)
{
    std::optional<SetWindowOrg> org;
    std::optional<SetWindowExt> ext;
    for (const Record& r : records) {
        if (!org && std::holds_alternative<SetWindowOrg>(r))
            org = std::get<SetWindowOrg>(r);
        if (!ext && std::holds_alternative<SetWindowExt>(r))
            ext = std::get<SetWindowExt>(r);
    }
    // The extent is required, as nothing else gives the picture a size; a missing origin is taken
    // as 0, 0. Later window records do not change the frame.
    if (!ext)
        throw Unreadable{};
    return {org ? org->x : 0, org ? org->y : 0, ext->cx, ext->cy};
}

// Decoded bitmaps take four bytes a pixel.
constexpr qint64 kBytesPerDecodedPixel = 4;

// Walks the records from at until the end record and ignores whatever follows it. The limit is
// tested after each record, so a file that is too large stops there instead of being read whole.
void readRecords(const QByteArray& bytes, qsizetype at, Metafile& out, qint64 maxDecodedBytes)
{
    int64_t pixelBudget = kPixelBudget;
    Reader reader(out, pixelBudget);
    qint64 held = 0;
    for (;;) {
        // A bitmap past what may still be held is refused before it is decoded.
        pixelBudget = std::min<int64_t>(pixelBudget, (maxDecodedBytes - held) / kBytesPerDecodedPixel);
        if (bytes.size() - at < kRecordHeaderBytes)
            throw Unreadable{}; // ran out before the end record
        const uint32_t words = u32At(bytes, at);
        const uint16_t function = u16At(bytes, at + 4);
        // A size below 3 words would not cover the record's own header, and a size of 0 would keep
        // the loop in place. The product is taken in 64 bits, since doubling a large 32-bit size
        // would wrap round to a small one.
        if (words < 3 || qint64(words) * 2 > qint64(bytes.size() - at))
            throw Unreadable{};
        if (function == META_EOF)
            return;
        const size_t before = out.records.size();
        reader.record(function, Params(bytes.constData() + at + kRecordHeaderBytes, qsizetype(words) * 2 - 6));
        // A record may have added nothing, so what is counted is whatever lies past the old end of
        // the list.
        for (size_t i = before; i < out.records.size(); ++i)
            held += decodedBytesOf(out.records[i]);
        if (held > maxDecodedBytes)
            throw TooLarge{};
        at += qsizetype(words) * 2;
    }
}

// What a record keeps beyond itself.
template <typename R>
qint64 heapBytes(const R& r)
{
    // Capacities are counted instead of sizes, because the spare room is held in memory too.
    if constexpr (std::is_same_v<R, Poly>)
        return qint64(r.points.capacity() * sizeof(LogicalPoint));
    else if constexpr (std::is_same_v<R, PolyPolygon>) {
        qint64 bytes = qint64(r.polygons.capacity() * sizeof(r.polygons[0]));
        for (const auto& polygon : r.polygons)
            bytes += qint64(polygon.capacity() * sizeof(LogicalPoint));
        return bytes;
    } else if constexpr (std::is_same_v<R, Text>)
        return r.bytes.capacity();
    else if constexpr (std::is_same_v<R, Blit>)
        return r.image.sizeInBytes();
    else if constexpr (std::is_same_v<R, CreateObject>) {
        if (const auto* palette = std::get_if<LogPalette>(&r.object))
            return palette->entries ? qint64(palette->entries->capacity() * sizeof(gdi::Color)) : 0;
        const auto* font = std::get_if<LogFont>(&r.object);
        return font ? font->faceName.capacity() * qint64(sizeof(QChar)) : 0;
    } else
        return 0;
}

} // namespace

// The size in hundredths of a millimetre, positive even where the frame runs backwards. At 1440
// units to the inch, 2880 units give 5080, or two inches. Without a placeable header the file does
// not state its scale and 96 units to the inch are assumed, so 192 units give 5080.
QSizeF Metafile::sizeHimetric() const
{
    constexpr double kHimetricPerInch = 2540.0;
    if (placeable) {
        const double perInch = placeable->unitsPerInch;
        return {std::abs(placeable->right - placeable->left) * kHimetricPerInch / perInch,
                std::abs(placeable->bottom - placeable->top) * kHimetricPerInch / perInch};
    }
    return {std::abs(frame.cx) * kHimetricPerInch / 96.0, std::abs(frame.cy) * kHimetricPerInch / 96.0};
}

qint64 Metafile::decodedBytes() const
{
    // Starts with the list's unused slots; those in use are counted by decodedBytesOf, which
    // includes the Record itself.
    qint64 bytes = qint64((records.capacity() - records.size()) * sizeof(Record));
    for (const Record& record : records)
        bytes += decodedBytesOf(record);
    return bytes;
}

qint64 decodedBytesOf(const Record& record)
{
    return qint64(sizeof(Record)) + std::visit([](const auto& r) { return heapBytes(r); }, record);
}

// A test of the first bytes only: read() may still refuse a file that passes.
bool looksLikeMetafile(const QByteArray& bytes)
{
    if (bytes.size() >= 4 && u32At(bytes, 0) == kPlaceableKey)
        return true;
    return validHeader(bytes, 0);
}

ReadResult read(const QByteArray& bytes, qint64 maxDecodedBytes)
{
    try {
        Metafile m;
        qsizetype at = 0;
        if (bytes.size() >= kPlaceableBytes && u32At(bytes, 0) == kPlaceableKey) {
            m.placeable = readPlaceable(bytes);
            at = kPlaceableBytes;
        }
        if (!validHeader(bytes, at))
            return {std::nullopt, ReadFailure::Inconsistent};
        m.objectCount = u16At(bytes, at + 10);
        readRecords(bytes, at + kHeaderBytes, m, maxDecodedBytes);
        // Growing the list may leave spare slots, which decodedBytes() would count as held.
        m.records.shrink_to_fit();
        if (m.placeable)
            m.frame = {m.placeable->left, m.placeable->top, m.placeable->right - m.placeable->left,
                       m.placeable->bottom - m.placeable->top};
        else
            m.frame = windowFrame(m.records);
        // Must come after the records and the frame are set, since the measure is taken from them.
        // The cost is only stored here; a costly picture is not refused.
        m.cost = measure(m);
        return {std::move(m), ReadFailure::None};
    } catch (const Unreadable&) {
        return {std::nullopt, ReadFailure::Inconsistent};
    } catch (const TooLarge&) {
        return {std::nullopt, ReadFailure::TooLarge};
    }
}

// Reads with the usual limit for a picture and drops the reason for a failure; callers that need
// it use the other overload.
std::optional<Metafile> read(const QByteArray& bytes)
{
    return read(bytes, toolkit::kMaxPictureBytes).metafile;
}

} // namespace metafile
