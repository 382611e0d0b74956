#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>

namespace toolkit {

// A one-pixel, aliased, square-capped line from p1 to p2 (both ends drawn) on an RGB32 image
// without a clip: exactly the pixels QPainter's raster engine lights for the same line, with
// the image's edge cut as Qt cuts it, but stepped straight into the image. Drawing many lines
// this way costs no painter per line.
void drawThinLine(QImage& image, QPointF p1, QPointF p2, QRgb color);

} // namespace toolkit
