#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>

#include <vector>

namespace toolkit {

// One-pixel, aliased, square-capped lines from p1 to p2 (both ends drawn) on an RGB32 image
// without a clip: exactly the pixels QPainter's raster engine lights for the same lines, with
// the image's edge cut as Qt cuts it, but stepped straight into the image with no painter.
//
// A batch draws its lines in the order given, a band of rows at a time, so that each band
// stays in the cache while every line crossing it is written: many long slanted lines (a
// gradient's diagonals) would otherwise touch a new cache line with almost every pixel. Where
// lines overlap the later one wins, as when they are drawn one by one.
class ThinLineBatch {
public:
    explicit ThinLineBatch(QImage& image);

    void add(QPointF p1, QPointF p2, QRgb color);
    bool empty() const { return runs_.empty(); }
    // Draws every line added and forgets them.
    void draw();

private:
    // The pixels of one line that fall on the image: at step i of [from, to) the major
    // coordinate is major0 + i and the other the 16.16 value minor0 + i * increment.
    struct Run {
        bool alongRows; // one pixel per row (major coordinate y), else one per column
        int major0;
        int64_t minor0;
        int increment;
        int64_t from, to;
        QRgb color;
    };
    void addRun(bool alongRows, int major0, int minor0, int increment, int64_t steps, QRgb color);
    void drawBand(Run& run, int bandEnd);

    QImage& image_;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    std::vector<Run> runs_;
};

// One such line on its own.
void drawThinLine(QImage& image, QPointF p1, QPointF p2, QRgb color);

} // namespace toolkit
