/*
 * Turns images into regions so that tests can compare painted pixels with expected shapes, and
 * prints regions and fill modes in failure messages. Both pixel queries share one row scan and
 * differ only in the test applied to each colour.
 */
#include "GdiTestSupport.h"

namespace gdi {

void PrintTo(const Region& region, std::ostream* os)
{
    *os << "{";
    for (const QRect& r : region.pixels())
        *os << " (" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
    *os << " }";
}

void PrintTo(PolyFillMode mode, std::ostream* os)
{
    switch (mode) {
    case PolyFillMode::Alternate: *os << "Alternate"; return;
    case PolyFillMode::Winding: *os << "Winding"; return;
    }
    *os << "fill mode " << int(mode);
}

} // namespace gdi

namespace gditest {

QImage blankImage(int w, int h, gdi::Color fill)
{
    QImage image(w, h, QImage::Format_RGB32);
    // gdi::Color keeps red in its low byte, as kRed shows, and QRgb keeps blue there, hence the
    // conversion.
    image.fill(gdi::toQRgb(fill));
    return image;
}

namespace {

template <typename Match>
QRegion collect(const QImage& image, Match match)
{
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        int start = -1;
        // Runs one step past the last column to close a run touching the right edge: in a row 5
        // wide, matches at 3 and 4 become QRect(3, y, 2, 1) when x is 5.
        for (int x = 0; x <= image.width(); ++x) {
            const bool in = x < image.width() && match(gdi::fromQRgb(image.pixel(x, y)));
            if (in && start < 0)
                start = x;
            if (!in && start >= 0) {
                region += QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    return region;
}

} // namespace

gdi::Region pixelsOf(const QImage& image, gdi::Color color)
{
    return gdi::Region(collect(image, [color](gdi::Color c) { return c == color; }));
}

gdi::Region pixelsNotOf(const QImage& image, gdi::Color color)
{
    return gdi::Region(collect(image, [color](gdi::Color c) { return c != color; }));
}

gdi::Region area(std::initializer_list<QRect> rects)
{
    QRegion region;
    for (const QRect& r : rects)
        region += r;
    return gdi::Region(region);
}

} // namespace gditest
