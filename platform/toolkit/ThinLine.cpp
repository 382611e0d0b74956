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
    if (b == 65536) // a whole pixel per step, as at 45 degrees: no division needed
        return a >> 16;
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

// The part of a run of `steps` pixels that lands on the picture; none when no pixel does.
std::optional<ThinLineRun> onPicture(QSize picture, bool alongRows, int major0, int64_t minor0, int increment,
                                     int64_t steps)
{
    const int majorSize = alongRows ? picture.height() : picture.width();
    const int minorSize = alongRows ? picture.width() : picture.height();
    auto [from, to] = stepsOnImage(minor0, increment, minorSize, steps);
    from = std::max<int64_t>(from, -int64_t(major0));
    to = std::min<int64_t>(to, int64_t(majorSize) - major0);
    if (from >= to)
        return std::nullopt;
    return ThinLineRun{alongRows, major0, minor0, increment, from, to};
}

bool whole(double v) { return v == std::floor(v) && std::fabs(v) < 1 << 24; }

// Between two pixel centres at exactly 45 degrees the raster engine lights p1 + i * (+-1, +-1),
// and its cut at the device's edge falls on whole pixels, so the run is known without
// stepping: along x from the left end, as the engine steps it.
std::optional<ThinLineRun> diagonalRun(QSize picture, QPointF p1, QPointF p2)
{
    const QPointF start = p1.x() < p2.x() ? p1 : p2, end = p1.x() < p2.x() ? p2 : p1;
    const int increment = end.y() > start.y() ? 65536 : -65536;
    return onPicture(picture, false, int(start.x()), int64_t(start.y()) * 65536 + 32768, increment,
                     int64_t(end.x() - start.x()) + 1);
}

bool isWholeDiagonal(QPointF p1, QPointF p2)
{
    return p1.x() != p2.x() && std::fabs(p2.x() - p1.x()) == std::fabs(p2.y() - p1.y()) && whole(p1.x()) &&
           whole(p1.y()) && whole(p2.x()) && whole(p2.y());
}

} // namespace

std::optional<ThinLineRun> thinLineRun(QSize picture, QPointF p1, QPointF p2)
{
    if (isWholeDiagonal(p1, p2))
        return diagonalRun(picture, p1, p2);
    bool alongRows = true;
    int major0 = 0, minor0 = 0, increment = 0;
    int64_t steps = 1;
    if (p1 == p2) {
        major0 = int(std::lround(p1.y()));
        minor0 = int(std::lround(p1.x())) * 65536;
    } else {
        double rx1 = p1.x(), ry1 = p1.y(), rx2 = p2.x(), ry2 = p2.y();
        if (!cutToDevice(rx1, ry1, rx2, ry2, picture))
            return std::nullopt;
        int x1 = toFixed6(rx1), y1 = toFixed6(ry1), x2 = toFixed6(rx2), y2 = toFixed6(ry2);
        alongRows = std::abs(x2 - x1) < std::abs(y2 - y1);
        if (!alongRows) { // stepped along x: the same arithmetic with the axes swapped
            std::swap(x1, y1);
            std::swap(x2, y2);
        }
        if (y1 == y2)
            return std::nullopt;
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        increment = slope16(x2 - x1, y2 - y1);
        // Square caps reach half a pixel beyond both ends.
        int x16 = x1 * 1024 - (increment >> 1);
        y1 -= 32;
        y2 += 32;
        const int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
        if (y == ys)
            return std::nullopt;
        x16 += ((y * 64 + halfStep(increment) - y1) * increment) >> 6;
        major0 = y;
        minor0 = x16;
        steps = int64_t(ys) - y;
    }
    return onPicture(picture, alongRows, major0, minor0, increment, steps);
}

void drawThinLineRun(QImage& image, const ThinLineRun& run, QRgb color)
{
    color |= 0xFF000000u;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int64_t minor = run.minor0 + run.from * run.increment;
    if (run.alongRows) {
        for (int64_t i = run.from; i < run.to; ++i, minor += run.increment)
            reinterpret_cast<QRgb*>(bits + qsizetype(run.major0 + i) * stride)[minor >> 16] = color;
        return;
    }
    for (int64_t i = run.from; i < run.to; ++i, minor += run.increment)
        reinterpret_cast<QRgb*>(bits + qsizetype(minor >> 16) * stride)[run.major0 + i] = color;
}

void drawThinLine(QImage& image, QPointF p1, QPointF p2, QRgb color)
{
    if (const auto run = thinLineRun(image.size(), p1, p2))
        drawThinLineRun(image, *run, color);
}

bool CrossingDiagonals::add(const ThinLineRun& run, QSize picture, QRgb color)
{
    if (run.increment != 65536 && run.increment != -65536)
        return false;
    // Along rows or columns alike, x and y grow together exactly when the increment does.
    const int lean = run.increment > 0 ? 1 : -1;
    const int major = run.major0 + int(run.from), minor = int((run.minor0 + run.from * run.increment) >> 16);
    const int x = run.alongRows ? minor : major, y = run.alongRows ? major : minor;
    const int length = int(run.to - run.from);
    if (run.alongRows) // x moves with y, one pixel a row
        return hold(lean, lean > 0 ? x - y : x + y, std::min(x, x + lean * (length - 1)),
                    std::max(x, x + lean * (length - 1)), picture, color);
    return hold(lean, lean > 0 ? x - y : x + y, x, x + length - 1, picture, color);
}

void CrossingDiagonals::start(int lean, QSize picture)
{
    lean_ = lean;
    first_ = lean > 0 ? -(picture.height() - 1) : 0;
    table_.assign(size_t(picture.width() + picture.height() - 1), 0);
    held_.assign(table_.size(), 0);
}

void CrossingDiagonals::draw(QImage& image)
{
    if (empty())
        return;
    const bool whole = std::all_of(held_.begin() + (low_ - first_), held_.begin() + (high_ - first_) + 1,
                                   [](char held) { return held != 0; });
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < image.height(); ++y) {
        // The keys low_..high_ meet row y at these x, in increasing order either way.
        const int shift = lean_ > 0 ? y : -y;
        const int left = std::max(0, low_ + shift), right = std::min(image.width() - 1, high_ + shift);
        if (left > right)
            continue;
        QRgb* row = reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride);
        const size_t start = size_t(left - shift - first_);
        if (whole) {
            std::copy_n(table_.data() + start, right - left + 1, row + left);
            continue;
        }
        for (int x = left; x <= right; ++x)
            if (held_[start + size_t(x - left)])
                row[x] = table_[start + size_t(x - left)];
    }
    low_ = 1;
    high_ = 0;
}

} // namespace toolkit
