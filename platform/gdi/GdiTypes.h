#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>

// Plain values of the device-context layer. Coordinates are device pixels unless a map mode
// other than Text is set on the context.
namespace gdi {

// A colour as the drawing code holds it: 0x00BBGGRR (red in the low byte).
using Color = uint32_t;

constexpr Color rgb(int r, int g, int b) { return Color(r & 0xFF) | Color(g & 0xFF) << 8 | Color(b & 0xFF) << 16; }
constexpr int redOf(Color c) { return int(c & 0xFF); }
constexpr int greenOf(Color c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return int((c >> 16) & 0xFF); }
// The top byte is ignored: only the three channels reach a pixel.
inline QRgb toQRgb(Color c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }
inline Color fromQRgb(QRgb q) { return rgb(qRed(q), qGreen(q), qBlue(q)); }

// Rectangle record: four signed 32-bit edges. Right and bottom are exclusive when the
// rectangle names pixels (regions, fills), as the drawing primitives define it.
struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

enum class PenStyle { Solid = 0, Null = 5 };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1; // device pixels; 0 draws one pixel wide
    Color color = 0;
    bool operator==(const Pen&) const = default;
};

enum class BrushStyle { Solid = 0, Null = 1 };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = 0xFFFFFF;
    bool operator==(const Brush&) const = default;
};

enum class PolyFillMode { Alternate = 1, Winding = 2 };
enum class BkMode { Transparent = 1, Opaque = 2 };
enum class CombineMode { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

// Ternary raster operations of bit-block transfers by their codes: any of the 256 may be given
// (RasterOps.h says how its code is read); these are the ones with names the drawing code uses.
enum class RasterOp : uint32_t {
    SrcCopy = 0x00CC0020,
    SrcPaint = 0x00EE0086,   // dest | src
    SrcAnd = 0x008800C6,     // dest & src
    SrcInvert = 0x00660046,  // dest ^ src
    NotSrcCopy = 0x00330008, // ~src
    MergePaint = 0x00BB0226, // dest | ~src
    Blackness = 0x00000042,
    Whiteness = 0x00FF0062,
};

enum class MapMode { Text = 1, Anisotropic = 8 };

// Text formats of DrawText that the drawing code uses; no other flag is honoured.
enum TextFormat : uint32_t { DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2 };

// A point of a path read back: its type is a move, a line or a Bezier control/end point,
// with CloseFigure or-ed into the last point of a closed figure.
enum PathPointType : uint8_t { PT_CLOSEFIGURE = 0x01, PT_LINETO = 0x02, PT_BEZIERTO = 0x04, PT_MOVETO = 0x06 };

struct PathPoint {
    Point point;
    uint8_t type = PT_MOVETO;
    bool operator==(const PathPoint&) const = default;
};

// A logical font: height in device pixels (negative: character height, the em size;
// positive: cell height, ascent plus descent), escapement in tenths of a degree
// counter-clockwise, weight 100-900 (400 normal, 700 bold).
struct Font {
    QString faceName = QStringLiteral("DejaVu Sans");
    int32_t height = -16;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charset = 1; // DEFAULT_CHARSET; stored, not interpreted
    bool operator==(const Font&) const = default;

    // The height for a size in points on a device of the given vertical resolution.
    static int32_t heightForPoints(double points, double dpiY);
};

} // namespace gdi
