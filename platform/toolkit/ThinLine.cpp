#include "ThinLine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace toolkit {
namespace {

// Positions in 26.6 fixed point, slopes in 16.16, as the raster engine steps its lines.
int toFixed6(double v) { return int(v * 64.0); }

// The first pixel centre is found from half a pixel on for a rising slope, from the pixel's
// edge for a falling or level one.
int halfStep(int increment) { return increment > 0 ? 32 : 0; }

int slope16(int along, int across)
{
    return int((int64_t(along) * 65536) / across);
}

// The raster engine cuts a line to a pixel beyond the device on every side before stepping
// it, in floating point; the cut ends are then stepped like any other.
bool cutToDevice(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax, double ymin, double ymax)
{
    const auto cutEnd = [](double& a1, double& b1, double a2, double b2, double edge) {
        b1 += (b2 - b1) / (a2 - a1) * (edge - a1);
        a1 = edge;
    };
    if (x1 < xmin) {
        if (x2 <= xmin)
            return false;
        cutEnd(x1, y1, x2, y2, xmin);
    } else if (x1 > xmax) {
        if (x2 >= xmax)
            return false;
        cutEnd(x1, y1, x2, y2, xmax);
    }
    if (x2 < xmin)
        cutEnd(x2, y2, x1, y1, xmin);
    else if (x2 > xmax)
        cutEnd(x2, y2, x1, y1, xmax);
    if (y1 < ymin) {
        if (y2 <= ymin)
            return false;
        cutEnd(y1, x1, y2, x2, ymin);
    } else if (y1 > ymax) {
        if (y2 >= ymax)
            return false;
        cutEnd(y1, x1, y2, x2, ymax);
    }
    if (y2 < ymin)
        cutEnd(y2, x2, y1, x1, ymin);
    else if (y2 > ymax)
        cutEnd(y2, x2, y1, x1, ymax);
    return true;
}

// Writes the pixels of one run along the major axis: at step `major` from `first` to before
// `stop`, the minor coordinate is the 16.16 value `minor`, advancing by `increment`.
class Plotter {
public:
    Plotter(QImage& image, QRgb color)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()), height_(image.height()),
          color_(color | 0xFF000000u)
    {
    }

    void pixel(int x, int y) const
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_)[x] = color_;
    }

    // Major axis y: one pixel per row.
    void rows(int y, int ys, int x16, int increment) const
    {
        skipOutside(y, ys, x16, increment, height_);
        for (; y < ys; ++y, x16 += increment) {
            const int x = x16 >> 16;
            if (x >= 0 && x < width_)
                reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_)[x] = color_;
        }
    }

    // Major axis x: one pixel per column.
    void columns(int x, int xs, int y16, int increment) const
    {
        skipOutside(x, xs, y16, increment, width_);
        for (; x < xs; ++x, y16 += increment) {
            const int y = y16 >> 16;
            if (y >= 0 && y < height_)
                reinterpret_cast<QRgb*>(bits_ + qsizetype(y) * stride_)[x] = color_;
        }
    }

private:
    // Narrows the run to the steps whose major coordinate lies on the image; the minor one is
    // still checked per pixel.
    static void skipOutside(int& from, int& to, int& minor16, int increment, int majorSize)
    {
        if (from < 0) {
            minor16 += (0 - from) * increment;
            from = 0;
        }
        if (to > majorSize)
            to = majorSize;
    }

    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
    QRgb color_;
};

} // namespace

void drawThinLine(QImage& image, QPointF p1, QPointF p2, QRgb color)
{
    const Plotter plot(image, color);
    if (p1 == p2) {
        plot.pixel(int(std::lround(p1.x())), int(std::lround(p1.y())));
        return;
    }
    double rx1 = p1.x(), ry1 = p1.y(), rx2 = p2.x(), ry2 = p2.y();
    if (!cutToDevice(rx1, ry1, rx2, ry2, -1.0, image.width() + 1.0, -1.0, image.height() + 1.0))
        return;
    int x1 = toFixed6(rx1), y1 = toFixed6(ry1), x2 = toFixed6(rx2), y2 = toFixed6(ry2);
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int increment = slope16(x2 - x1, y2 - y1);
        // Square caps reach half a pixel beyond both ends.
        int x16 = x1 * 1024 - (increment >> 1);
        y1 -= 32;
        y2 += 32;
        const int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
        if (y == ys)
            return;
        x16 += ((y * 64 + halfStep(increment) - y1) * increment) >> 6;
        plot.rows(y, ys, x16, increment);
        return;
    }
    if (x1 == x2)
        return;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int increment = slope16(y2 - y1, x2 - x1);
    int y16 = y1 * 1024 - (increment >> 1);
    x1 -= 32;
    x2 += 32;
    const int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
    if (x == xs)
        return;
    y16 += ((x * 64 + halfStep(increment) - x1) * increment) >> 6;
    plot.columns(x, xs, y16, increment);
}

} // namespace toolkit
