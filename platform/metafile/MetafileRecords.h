#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "gdi/GdiTypes.h"

// The records of a Windows metafile as the reader hands them to the player: decoded, with
// every size, count and object index already checked, so playing them cannot fail. Records
// that change nothing we draw (escapes, viewport settings) are not kept.
namespace metafile {

struct LogicalPoint {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const LogicalPoint&) const = default;
};

// Simple state settings that carry one number.
struct SetState {
    enum Kind { BkColor, BkMode, TextColor, TextAlign, PolyFillMode, MapMode, Rop2 };
    Kind kind = BkColor;
    uint32_t value = 0;
};

struct SetWindowOrg {
    int16_t x = 0, y = 0;
};
struct SetWindowExt {
    int16_t cx = 0, cy = 0;
};
struct OffsetWindowOrg {
    int16_t dx = 0, dy = 0;
};
// Multiplies the window extent by num / denom per axis; denominators are never 0.
struct ScaleWindowExt {
    int16_t xNum = 1, xDenom = 1, yNum = 1, yDenom = 1;
};

struct MoveTo {
    LogicalPoint to;
};
struct LineTo {
    LogicalPoint to;
};

struct Box {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Shape {
    enum Kind { Rectangle, Ellipse, RoundRect };
    Kind kind = Rectangle;
    Box box;
    int16_t cornerWidth = 0, cornerHeight = 0; // RoundRect only
};

// Arc, pie and chord share their geometry: the ellipse of the box, from the radial through
// start to the radial through end, counter-clockwise.
struct ArcShape {
    enum Kind { Arc, Pie, Chord };
    Kind kind = Arc;
    Box box;
    LogicalPoint start, end;
};

struct Poly {
    enum Kind { Polygon, Polyline };
    Kind kind = Polygon;
    std::vector<LogicalPoint> points;
};

struct PolyPolygon {
    std::vector<std::vector<LogicalPoint>> polygons;
};

struct Text {
    // ExtTextOut's options that take its rectangle: filled with the back colour, cut to.
    static constexpr uint16_t kOpaque = 0x0002, kClipped = 0x0004;
    LogicalPoint at;
    QByteArray bytes;        // in the font's code page; the player reads it as Windows-1252
    uint16_t options = 0;    // ExtTextOut options (kOpaque, kClipped)
    std::optional<Box> rect; // ExtTextOut's opaque/clip rectangle when one is given
};

// A bitmap stretched from its source rectangle into the destination box, combined with the
// brush and the pixels there by the ternary raster operation rop.
struct Blit {
    // Where the colours of the pixels come from: the pixels themselves, or 8-bit indices into
    // the text colour (0) and the back colour (1) of the context, as a monochrome device
    // bitmap's are, or into the selected palette through paletteIndices (a bitmap whose
    // colours are palette entries).
    enum Colors { Own, TextAndBack, Palette };
    int16_t x = 0, y = 0, width = 0, height = 0;          // destination, logical
    int32_t srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0; // source, bitmap pixels
    uint32_t rop = 0;
    QImage image; // top row first: 32-bit colours (Own), else 8-bit indices
    Colors colors = Own;
    std::vector<uint16_t> paletteIndices; // Palette: the palette entry of each index
};

// A rectangle combined with the selected brush by a raster operation that uses no source
// (PatBlt, and the bitmap records that carry no bitmap).
struct PatBlt {
    int16_t x = 0, y = 0, width = 0, height = 0;
    uint32_t rop = 0;
};

struct SetPixel {
    LogicalPoint at;
    gdi::Color color = 0;
};

struct ClipRect {
    enum Kind { Intersect, Exclude };
    Kind kind = Intersect;
    Box box;
};

struct SaveDc {};
struct RestoreDc {
    int16_t which = -1; // negative: relative to the top; positive: absolute level
};

// Objects of the metafile's object table.
struct LogPen {
    uint16_t style = 0; // PS_SOLID 0 ... PS_NULL 5, PS_INSIDEFRAME 6
    int16_t width = 0;  // logical units, 0 one device pixel
    gdi::Color color = 0;
};
struct LogBrush {
    uint16_t style = 0; // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2; patterns come as solid
    gdi::Color color = 0;
};
struct LogFont {
    int16_t height = 0;
    int16_t width = 0;
    int16_t escapement = 0;
    int16_t weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    uint8_t charset = 0;
    QString faceName;
};
// A logical palette: bitmaps whose colours are palette entries take them from the palette
// selected when they are drawn. Shared: selecting it, and saving the context, copy no entries.
struct LogPalette {
    std::shared_ptr<const std::vector<gdi::Color>> entries;
};
// Pattern brushes and regions take a slot in the table but draw nothing.
struct OtherObject {};

using ObjectDef = std::variant<LogPen, LogBrush, LogFont, LogPalette, OtherObject>;

// Creating an object puts it into the lowest free slot of the table.
struct CreateObject {
    ObjectDef object;
};
struct SelectObject {
    uint16_t index = 0;
};
struct DeleteObject {
    uint16_t index = 0;
};
struct SelectPalette {
    uint16_t index = 0;
};

using Record = std::variant<SetState, SetWindowOrg, SetWindowExt, OffsetWindowOrg, ScaleWindowExt, MoveTo, LineTo,
                            Shape, ArcShape, Poly, PolyPolygon, Text, Blit, PatBlt, SetPixel, ClipRect, SaveDc,
                            RestoreDc, CreateObject, SelectObject, DeleteObject, SelectPalette>;

} // namespace metafile
