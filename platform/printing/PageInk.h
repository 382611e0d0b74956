#pragma once

#include <QImage>
#include <QRect>

#include <vector>

namespace printing {

// The parts of a printed page that carry ink: rectangles of rows holding a non-white pixel,
// each as wide as the ink of its rows, cut so that none holds more than maxPixels (one
// row is never cut). Together
// they cover every non-white pixel of the page and no two overlap; white paper needs no
// pixels on the way to the printer. The page is RGB32; white ignores the unused top byte.
std::vector<QRect> inkedBands(const QImage& page, qint64 maxPixels);

} // namespace printing
