#pragma once

#include <QImage>
#include <QPainterPath>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "GdiPath.h"
#include "GdiTypes.h"
#include "RasterOps.h"
#include "Region.h"

namespace gdi {

class FontEngine;
namespace raster {
class RowSpans;
class RunWriter;
}

// A device context: drawing state plus a target. The target is a QImage that the context
// does not own (a control surface, a picture buffer, a printed page) or nothing at all (a
// path-only context such as the printer object's, which builds paths and regions at a
// device's resolution but shows nothing). Antialiasing is off everywhere: visibility in this
// system is decided pixel by pixel.
//
// Every context has a small integer handle while it lives, so code that passes device
// contexts as numbers (the `hdc` members) can find it again.
class Dc {
public:
    // Draws on image; dpi is the device's resolution (96 for the screen).
    explicit Dc(QImage* image, double dpiX = 96.0, double dpiY = 96.0);
    // A context without pixels: paths, regions, text metrics and clips only.
    Dc(QSize size, double dpiX, double dpiY);
    ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    int32_t handle() const { return handle_; }
    static Dc* fromHandle(int32_t handle);

    QImage* image() const { return image_; }
    // Points the context at another image of the same owner (after a resize).
    void setImage(QImage* image);
    QSize size() const;
    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }

    // --- selected objects; each select returns what was selected before ---
    Pen selectPen(const Pen& pen);
    Brush selectBrush(const Brush& brush);
    Font selectFont(const Font& font);
    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    const Font& font() const { return font_; }

    PolyFillMode setPolyFillMode(PolyFillMode mode);
    PolyFillMode polyFillMode() const { return fillMode_; }
    BkMode setBkMode(BkMode mode);
    BkMode bkMode() const { return bkMode_; }
    Color setBkColor(Color color);
    Color setTextColor(Color color);
    Color textColor() const { return textColor_; }
    // The binary mix mode (R2_BLACK 1 to R2_WHITE 16, R2_COPYPEN 13 at first; RasterOps.h): how
    // the pen and the brush combine with the pixels there, in lines, shapes and paths. Text,
    // fillRegion, setPixel, pictures and transfers keep their colours. Under a mode that
    // reads those pixels a figure changes each of its pixels once: its outline by the pen, the
    // rest of its inside by the brush. A mode outside 1 to 16 is refused: 0, nothing changed.
    int setRop2(int mode);
    int rop2() const { return rop2_; }

    // --- mapping (logical to device); Text maps one to one ---
    MapMode setMapMode(MapMode mode);
    MapMode mapMode() const { return mapMode_; }
    void setWindowOrg(int x, int y);
    void setWindowExt(int cx, int cy);
    void setViewportOrg(int x, int y);
    void setViewportExt(int cx, int cy);
    QPointF toDevice(double x, double y) const;

    // --- lines and shapes in the selected pen and brush ---
    Point moveTo(int32_t x, int32_t y);
    Point currentPosition() const { return current_; }
    // A line from the current position to (x, y), the end point itself not drawn.
    void lineTo(int32_t x, int32_t y);
    void polyline(const std::vector<Point>& points);
    void polyBezierTo(const std::vector<Point>& points);
    // With a pen the outline covers (l, t)-(r - 1, b - 1); a null pen fills one pixel less
    // on the right and bottom, as the primitives are defined.
    void rectangle(int32_t l, int32_t t, int32_t r, int32_t b);
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b);
    void roundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h);
    void polygon(const std::vector<Point>& points);
    // The polygons filled together (a ring inside another is a hole under the alternate mode)
    // and each outlined.
    void polyPolygon(const std::vector<std::vector<Point>>& polygons);

    // The region filled with the colour as it is.
    void fillRegion(const Region& region, Color color);
    Color getPixel(int32_t x, int32_t y) const; // 0xFFFFFFFF outside the image (CLR_INVALID)
    void setPixel(int32_t x, int32_t y, Color color);

    // --- text in the selected font: per-character integer advances, kerning off ---
    QSize textExtent(const QString& text) const;
    int charWidth(QChar c) const;
    int ascent() const;
    int descent() const;
    // Draws (or, inside a path bracket, records) text with its reference point at (x, y)
    // at the top-left of the first character cell, turned by the font's escapement.
    void textOut(int32_t x, int32_t y, const QString& text);
    // Lays text out in the rectangle: lines break only at CR LF (or a lone CR or LF), each
    // line aligned by format; top aligned. Returns the height of the text.
    int drawText(const QString& text, const Rect& rect, uint32_t format);
    // Where drawText puts each line: its characters and the logical reference point of its
    // first cell.
    struct TextLine {
        QString text;
        Point origin;
        bool operator==(const TextLine&) const = default;
    };
    std::vector<TextLine> textLines(const QString& text, const Rect& rect, uint32_t format) const;

    // --- paths ---
    void beginPath();
    void endPath();
    void abortPath();
    void closeFigure();
    bool hasPath() const;       // a closed path is held
    bool inPathBracket() const { return inBracket_; }
    void flattenPath();
    std::vector<PathPoint> getPath() const;
    // Replaces the held path (used by code that warps a path read back with getPath).
    void setPath(const std::vector<PathPoint>& points);
    void strokePath();
    void fillPath();
    void strokeAndFillPath();
    // The held path as a region under the current fill mode; consumes the path. No region
    // when there is no path or it is empty.
    std::optional<Region> pathToRegion();
    const QPainterPath& currentPath() const { return path_.painterPath(); }

    // --- what can show ---
    // The device pixels that what is drawn on this context, and the regions made on it, can
    // show when an area is set (a printed page drawn one part at a time shows only that
    // part; an element only its box): regions made from paths keep to it, and paths are
    // filled only there, so a long text laid out far beyond is never scanned. No area: no
    // limit but the image's own pixels.
    std::optional<QRect> visibleArea() const { return area_; }
    // Returns the area set before.
    std::optional<QRect> setVisibleArea(const std::optional<QRect>& area) { return std::exchange(area_, area); }

    // --- clipping: no clip and an empty clip are different things ---
    void selectClipRegion(const std::optional<Region>& region);
    void extSelectClipRegion(const Region& region, CombineMode mode);
    std::optional<Region> clipRegion() const { return clip_; }

    // --- pictures and bit-block transfers, through the clip ---
    // What a transfer sends: the part rect of image, whose pixels are 32-bit colours, or
    // 8-bit indices into colors (an index past them is black).
    struct TransferSource {
        const QImage& image;
        QRect rect;
        const std::vector<QRgb>* colors = nullptr;
    };
    // Combines every pixel of target with the source pixel under its centre (the source's
    // part stretched over target, nearest neighbour) and the selected brush by the ternary
    // raster operation rop (any of the 256; RasterOps.h). An operation that uses the source
    // draws nothing without one, nor one that uses the pattern with a null brush. A negative
    // width or height mirrors.
    void transfer(const QRect& target, const TransferSource* source, RasterOp rop);
    void bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Dc& source, int32_t sx, int32_t sy,
                RasterOp rop = RasterOp::SrcCopy);
    void stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Dc& source, int32_t sx, int32_t sy,
                    int32_t sw, int32_t sh, RasterOp rop = RasterOp::SrcCopy);
    // Draws (part of) picture stretched into the target box; with a key colour, pixels of that
    // colour are left undrawn. A negative width or height mirrors.
    void drawImage(const QRect& target, const QImage& picture, const QRect& source,
                   std::optional<Color> transparentKey = std::nullopt);

private:
    void registerHandle();
    // The device pixels painted with the colour under the mix mode (R2_COPYPEN: as it is).
    void paintRegion(const QRegion& device, Color color, int mix = kCopyPen);
    // The pixels of area, already cut to the image and the clip, put through the ternary
    // operation of that index, which uses no source, with pattern as its pattern.
    void paintArea(const QRegion& area, uint8_t index, QRgb pattern);
    // A one-pixel line from a to b (b left out) written straight into the image through the
    // clip; false when the target needs the general path.
    bool drawThinLine(QPoint a, QPoint b, const Pen& pen);
    // The pixels whose centres lie inside the device path, filled through the clip.
    void paintPath(const QPainterPath& device, PolyFillMode mode, Color color, int mix = kCopyPen);
    // Writes the colour under the mix mode straight into the image through the clip; the
    // image is 32-bit.
    raster::RunWriter runWriter(Color color, int mix = kCopyPen) const;
    // Whether the mix mode reads the pixels it draws over.
    bool mixReadsDestination() const;
    const raster::RowSpans& clipSpans() const;
    void setClip(std::optional<Region> clip);
    QPainterPath toDevicePath(const QPainterPath& logical) const;
    void strokeDevicePath(const QPainterPath& device, const Pen& pen);
    // What a fill or a wide pen can change: the image, cut to the visible area and the clip's box.
    QRect paintBounds() const;
    // Adds the outlines of the text's letters (only those that can reach reach, when given)
    // and its underline and strike-out; returns the width of its character cells.
    double addTextToPath(QPainterPath& path, int32_t x, int32_t y, const QString& text,
                         const std::optional<QRect>& reach) const;

    // Logical to device: a point rounded to a whole pixel, as the primitives take it.
    QPointF devicePoint(double x, double y) const;
    std::vector<QPointF> devicePoints(const std::vector<Point>& points) const;
    // The logical box at x, y of signed extents w, h as an origin and signed extents in device
    // pixels (a negative extent mirrors).
    QRectF deviceBox(double x, double y, double w, double h) const;
    QPointF toLogical(QPointF device) const;
    double scaleX() const;
    double scaleY() const;
    int devicePenWidth(const Pen& pen) const;
    int toLogicalX(double deviceLength) const;
    int toLogicalY(double deviceLength) const;
    FontEngine& fontEngine() const;
    void fontChanged();
    // A closed shape in device coordinates: filled with the brush under the fill mode and
    // outlined with the pen, or recorded as a closed figure inside a path bracket.
    void drawShape(const QPainterPath& outline);
    void fillAndStroke(const QPainterPath& device);
    void fillDevicePath(const QPainterPath& device);
    // Ends the held path after it was stroked, filled or made a region.
    void consumePath();
    bool pathReady() const;
    // The device pixels cut to the image and the clip.
    QRegion paintableArea(const QRegion& device) const;
    // dest and from are an origin and signed extents in device and source pixels.
    void transferBoxes(const QRectF& dest, const TransferSource* source, const QRectF& from, uint8_t index);

    QImage* image_ = nullptr;
    QSize size_;
    double dpiX_ = 96.0;
    double dpiY_ = 96.0;
    int32_t handle_ = 0;

    Pen pen_;
    Brush brush_;
    Font font_;
    PolyFillMode fillMode_ = PolyFillMode::Alternate;
    BkMode bkMode_ = BkMode::Opaque;
    Color bkColor_ = 0xFFFFFF;
    Color textColor_ = 0;
    int rop2_ = kCopyPen;
    Point current_;

    MapMode mapMode_ = MapMode::Text;
    QPoint windowOrg_, viewportOrg_;
    QSize windowExt_{1, 1}, viewportExt_{1, 1};

    GdiPath path_;
    bool inBracket_ = false;
    bool pathClosed_ = false;
    // The engine of the selected font and mapping, one of the last few realised (latest first).
    static constexpr size_t kRecentFonts = 4;
    mutable FontEngine* fontEngine_ = nullptr;
    mutable std::vector<std::unique_ptr<FontEngine>> engines_;

    std::optional<QRect> area_;
    std::optional<Region> clip_;
    // The clip as rows of spans, made when a line first needs it.
    mutable std::unique_ptr<raster::RowSpans> clipSpans_;
};

// Scope guards that put a context's state back, also when the drawing between fails.
class PenGuard {
public:
    PenGuard(Dc& dc, const Pen& pen) : dc_(dc), saved_(dc.selectPen(pen)) {}
    ~PenGuard() { dc_.selectPen(saved_); }
private:
    Dc& dc_;
    Pen saved_;
};

class BrushGuard {
public:
    BrushGuard(Dc& dc, const Brush& brush) : dc_(dc), saved_(dc.selectBrush(brush)) {}
    ~BrushGuard() { dc_.selectBrush(saved_); }
private:
    Dc& dc_;
    Brush saved_;
};

class FillModeGuard {
public:
    FillModeGuard(Dc& dc, PolyFillMode mode) : dc_(dc), saved_(dc.setPolyFillMode(mode)) {}
    ~FillModeGuard() { dc_.setPolyFillMode(saved_); }
private:
    Dc& dc_;
    PolyFillMode saved_;
};

class FontGuard {
public:
    FontGuard(Dc& dc, const Font& font) : dc_(dc), saved_(dc.selectFont(font)) {}
    ~FontGuard() { dc_.selectFont(saved_); }
private:
    Dc& dc_;
    Font saved_;
};

class BkModeGuard {
public:
    BkModeGuard(Dc& dc, BkMode mode) : dc_(dc), saved_(dc.setBkMode(mode)) {}
    ~BkModeGuard() { dc_.setBkMode(saved_); }
private:
    Dc& dc_;
    BkMode saved_;
};

// Saves the clip on entry and selects it again on exit (no clip when there was none).
class ClipGuard {
public:
    explicit ClipGuard(Dc& dc) : dc_(dc), saved_(dc.clipRegion()) {}
    ~ClipGuard() { dc_.selectClipRegion(saved_); }
private:
    Dc& dc_;
    std::optional<Region> saved_;
};

// Narrows what a context can show while it is held: a path-only context that makes the
// regions clipping another context shows no more than that one.
class VisibleAreaGuard {
public:
    VisibleAreaGuard(Dc& dc, const std::optional<QRect>& area) : dc_(dc), saved_(dc.setVisibleArea(area)) {}
    ~VisibleAreaGuard() { dc_.setVisibleArea(saved_); }
private:
    Dc& dc_;
    std::optional<QRect> saved_;
};

} // namespace gdi
