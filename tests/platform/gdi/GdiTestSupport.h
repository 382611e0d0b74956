#pragma once

#include <QImage>
#include <QRegion>

#include <ostream>

#include "gdi/GdiTypes.h"
#include "gdi/Region.h"

namespace gdi {
// Failure messages list the rectangles of a region.
void PrintTo(const Region& region, std::ostream* os);
// Parameters name the fill mode.
void PrintTo(PolyFillMode mode, std::ostream* os);
} // namespace gdi

namespace gditest {

constexpr gdi::Color kWhite = 0xFFFFFF;
constexpr gdi::Color kBlack = 0x000000;
constexpr gdi::Color kRed = 0x0000FF;
constexpr gdi::Color kBlue = 0xFF0000;

QImage blankImage(int w, int h, gdi::Color fill = kWhite);
// The pixels of the image that have exactly this colour (or any other colour).
gdi::Region pixelsOf(const QImage& image, gdi::Color color);
gdi::Region pixelsNotOf(const QImage& image, gdi::Color color);
// Shorthand for a region of plain rectangles, compared by pixels.
gdi::Region area(std::initializer_list<QRect> rects);

} // namespace gditest
