#pragma once

#include <QImage>
#include <QSize>

namespace printing {

// A white page raster (RGB32) of the given size, or a null image when there is no memory for
// one. A page at 600 dpi is over 100 MB that the system hands out zeroed, page by page, before
// it is painted white: the memory is asked for in large pages where the system has them, and
// painted by several threads.
QImage whitePage(QSize pixels);

// Paints a page raster white again for the next page, the same way.
void whiten(QImage& page);

} // namespace printing
