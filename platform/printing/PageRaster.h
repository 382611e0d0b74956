#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace printing {

// A white page raster (RGB32) of the given size, or a null image when there is no memory for
// one. A page at 600 dpi is over 100 MB that the system hands out zeroed, page by page, before
// it is painted white: the memory is asked for in large pages where the system has them, and
// painted by several threads.
QImage whitePage(QSize pixels);

// Paints a page raster white again for the next page, the same way.
void whiten(QImage& page);

// A page raster (RGB32) that takes memory only where it is drawn on, or a null image when
// there is no address space for one: its pixels are black until painted. Parts of it are
// painted white, drawn on, copied out and forgotten again, so that a page at 1200 dpi (half
// a gigabyte as a whole) costs no more than the part being drawn.
QImage blankPage(QSize pixels);

// Paints the area of a page white (only the rows and columns it covers).
void whitenArea(QImage& page, const QRect& area);

// Forgets what the rows of a blank page hold: they are black again and take no memory. Only
// for pages from blankPage(), and only where nothing else drawn on them is still wanted.
void forgetRows(QImage& page, int top, int bottom);

// The area's pixels (cut to the page) as an image of their own, taken out of a blank page
// without copying them where the system allows: the area's rows, and the rows that share
// their system pages, are blank again afterwards. Only for pages from blankPage(), and only
// where nothing else drawn on those rows is still wanted.
QImage takeArea(QImage& page, const QRect& area);

} // namespace printing
