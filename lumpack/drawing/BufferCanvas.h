#pragma once

#include <QPoint>
#include <QRgb>

#include <optional>
#include <vector>

#include "GradientPainter.h"
#include "toolkit/CrossingDiagonals.h"
#include "toolkit/EllipseRings.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/TranslatedLines.h"

namespace lumpack {

// The gradient painter's primitives on a picture buffer, as its own members draw them. The
// buffer takes twips to the nearest pixel, so a line that ends a twip short of the box's far
// edge (W - 1) still reaches it and the primitives cover the box without a gap.
//
// The runs step in twips, finer than pixels, and draw many lines: a line that lands on the
// same pixels as the one before it is drawn only once, in its last colour, which is the only
// one worked out. Where nothing clips the buffer and lines are one pixel wide, a sweep's lines
// are mapped first, then coloured, then drawn, each in one pass; level lines are filled
// straight into the picture, a row of upright lines over the same rows becomes one table of
// colours copied into each row, and so do slanted lines at 45 degrees across the whole
// picture (a square picture's diagonals), copied along the other diagonal, and a slanted line
// moved sideways a pixel at a time (the lines on a picture that is not square). Where nothing
// clips or fills them, ellipse outlines in a row are held and drawn together as rings. The
// buffer is told to show its picture again once, at the end.
class BufferCanvas : public GradientCanvas {
public:
    explicit BufferCanvas(toolkit::PictureBuffer& buffer);
    ~BufferCanvas() override;
    BufferCanvas(const BufferCanvas&) = delete;
    BufferCanvas& operator=(const BufferCanvas&) = delete;

    void setup(int32_t left, int32_t top, int16_t w, int16_t h) override;
    void setBackColor(gdi::Color color) override;
    void setDrawWidth(int pixels) override;
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Shade& shade) override;
    // Only the last of the sweep's lines that land on the same pixels is drawn, and only its
    // colour worked out.
    void sweep(const LineSweep& sweep) override;
    void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gdi::Color color) override;
    void ellipse(int32_t cx, int32_t cy, double rx, double ry, gdi::Color color) override;

private:
    struct Line {
        int32_t x1, y1, x2, y2;
        Shade shade;
        QPoint from, to;
    };
    // A line of a sweep, on the picture: from `from` to the pixel before `to`.
    struct Stroke {
        QPoint from, to;
        int32_t position;
        QRgb colour;
    };
    struct Column {
        int x;
        QRgb color;
    };
    // Draws what is held back; nothing is held afterwards.
    void flush();
    // Draws the held ellipses and the waiting line; upright and slanted lines stay held for
    // the lines that follow.
    void drawPending();
    void draw(const Line& line);
    // A one-pixel line from a to the pixel before b, where nothing clips the picture.
    void drawStroke(QImage& image, QPoint a, QPoint b, QRgb colour);
    void collectStrokes(const LineSweep& sweep);
    bool direct() const;
    // Nothing clips the picture and its pixels can be written as 32-bit colours.
    bool unclippedRgb32() const;
    void fillColumns();
    void drawSlanted(QImage& image, QPoint a, QPoint b, QRgb colour);
    void drawDiagonals();
    void drawTranslated();
    // Draws the held upright and slanted lines.
    void drawHeld();
    bool canHoldEllipses() const;
    void drawEllipses();

    toolkit::PictureBuffer& buffer_;
    // The buffer's twips-to-pixel mapping, taken once: the painter maps thousands of points.
    toolkit::PictureBuffer::PixelMapping pixels_;
    std::optional<Line> pending_;
    std::vector<Stroke> strokes_;
    // Upright lines waiting to be drawn together: their columns and their common rows.
    std::vector<Column> columns_;
    int columnTop_ = 0, columnBottom_ = -1;
    // Diagonals across the whole picture, or one slanted line moved sideways pixel by pixel,
    // waiting to be written row by row; only one of the two holds lines at a time.
    toolkit::CrossingDiagonals diagonals_;
    toolkit::TranslatedLines translated_;
    // Ellipse outlines waiting to be drawn together; while any wait, nothing else does.
    toolkit::EllipseRings ellipses_;
};

} // namespace lumpack
