#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <optional>

#include "gdi/Region.h"

namespace toolkit {

// Drawing that the toolkit's own members do on a raster (surfaces, buffers, printed pages),
// always through the clip that the code has selected into the target's device context and
// never antialiased.

// The rectangle with corners a and b, both included, in either order. (QRect::normalized
// would leave out both end rows or columns of a rectangle given from its far corner.)
QRect rectSpanning(QPoint a, QPoint b);

// Stretches the source part of picture into target (pixels of image); with a key colour the
// picture's pixels of exactly that colour are left undrawn. Each target pixel takes the
// source pixel under its centre, so a stretch by a whole factor repeats pixels exactly.
void drawPictureThroughClip(QImage& image, const std::optional<gdi::Region>& clip, const QRect& target,
                            const QImage& picture, const QRect& source, std::optional<QRgb> key = std::nullopt);

// Fills the pixels of rect (right and bottom edges included) that the clip lets through.
void fillThroughClip(QImage& image, const std::optional<gdi::Region>& clip, const QRect& rect, QRgb color);

// A line from a to b, the end point left out (as a pen's line-to leaves it), width pixels
// wide. One pixel wide, it lights the pixels of the line between the points that fall on the
// picture, whether or not the line runs past it.
void drawLineThroughClip(QImage& image, const std::optional<gdi::Region>& clip, QPoint a, QPoint b, QRgb color,
                         int width);

// The outline of rect (both corners included), width pixels wide inside it.
void drawBoxThroughClip(QImage& image, const std::optional<gdi::Region>& clip, const QRect& rect, QRgb color,
                        int width);

// The pixels of picture that differ from key, as a region in the picture's coordinates.
QRegion regionOfNonKeyPixels(const QImage& picture, QRgb key);

} // namespace toolkit
