#include "ThinLine.h"

#include <algorithm>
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

// Moves end 1 along the line to where its coordinate a meets edge (b follows).
void cutEnd(double& a1, double& b1, double a2, double b2, double edge)
{
    b1 += (b2 - b1) / (a2 - a1) * (edge - a1);
    a1 = edge;
}

// Cuts the line to [low, high] in its coordinate a; false when nothing is left.
bool cutAxis(double& a1, double& b1, double& a2, double& b2, double low, double high)
{
    if (a1 < low) {
        if (a2 <= low)
            return false;
        cutEnd(a1, b1, a2, b2, low);
    } else if (a1 > high) {
        if (a2 >= high)
            return false;
        cutEnd(a1, b1, a2, b2, high);
    }
    if (a2 < low)
        cutEnd(a2, b2, a1, b1, low);
    else if (a2 > high)
        cutEnd(a2, b2, a1, b1, high);
    return true;
}

// The raster engine cuts a line to a pixel beyond the device on every side before stepping
// it, in floating point, first in x, then in y; the cut ends are then stepped like any other.
bool cutToDevice(double& x1, double& y1, double& x2, double& y2, QSize device)
{
    return cutAxis(x1, y1, x2, y2, -1.0, device.width() + 1.0) &&
           cutAxis(y1, x1, y2, x2, -1.0, device.height() + 1.0);
}

int64_t floorDiv(int64_t a, int64_t b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t ceilDiv(int64_t a, int64_t b) // b > 0
{
    return -floorDiv(-a, b);
}

// The steps i of [0, n) at which the 16.16 value first + i * increment falls on one of the
// `size` pixels [0, size), as [from, to).
std::pair<int64_t, int64_t> stepsOnImage(int64_t first, int64_t increment, int size, int64_t n)
{
    const int64_t last = int64_t(size) * 65536 - 1;
    int64_t from = 0, to = n;
    if (increment > 0) {
        from = std::max(from, ceilDiv(-first, increment));
        to = std::min(to, floorDiv(last - first, increment) + 1);
    } else if (increment < 0) {
        from = std::max(from, ceilDiv(first - last, -increment));
        to = std::min(to, floorDiv(first, -increment) + 1);
    } else if (first < 0 || first > last) {
        to = 0;
    }
    return {from, to};
}

// Writes the steps of a run that land on the image: at step i of [0, steps) the major
// coordinate is major0 + i (y along rows, else x) and the other the 16.16 value
// minor0 + i * increment.
void drawRun(QImage& image, bool alongRows, int major0, int minor0, int increment, int64_t steps, QRgb color)
{
    const int majorSize = alongRows ? image.height() : image.width();
    const int minorSize = alongRows ? image.width() : image.height();
    auto [from, to] = stepsOnImage(minor0, increment, minorSize, steps);
    from = std::max<int64_t>(from, -int64_t(major0));
    to = std::min<int64_t>(to, int64_t(majorSize) - major0);
    if (from >= to)
        return;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int64_t minor = minor0 + from * increment;
    if (alongRows) {
        for (int64_t i = from; i < to; ++i, minor += increment)
            reinterpret_cast<QRgb*>(bits + qsizetype(major0 + i) * stride)[minor >> 16] = color;
        return;
    }
    for (int64_t i = from; i < to; ++i, minor += increment)
        reinterpret_cast<QRgb*>(bits + qsizetype(minor >> 16) * stride)[major0 + i] = color;
}

} // namespace

void drawThinLine(QImage& image, QPointF p1, QPointF p2, QRgb color)
{
    color |= 0xFF000000u;
    if (p1 == p2) {
        drawRun(image, true, int(std::lround(p1.y())), int(std::lround(p1.x())) * 65536, 0, 1, color);
        return;
    }
    double rx1 = p1.x(), ry1 = p1.y(), rx2 = p2.x(), ry2 = p2.y();
    if (!cutToDevice(rx1, ry1, rx2, ry2, image.size()))
        return;
    int x1 = toFixed6(rx1), y1 = toFixed6(ry1), x2 = toFixed6(rx2), y2 = toFixed6(ry2);
    const bool alongRows = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!alongRows) { // stepped along x: the same arithmetic with the axes swapped
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (y1 == y2)
        return;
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
    drawRun(image, alongRows, y, x16, increment, int64_t(ys) - y, color);
}

} // namespace toolkit
