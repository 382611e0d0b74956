#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QRgb>

#include <optional>

namespace testsupport {

// A graphics member's line drawn the straightforward way the faster paths are checked
// against, through the clip. One pixel wide: pixel by pixel, the pixels of the line from a to
// b nearest to it at each step along its longer axis (halves away from a), b left out. Wider:
// as QPainter draws it from a to the point one step short of b.
void referenceMemberLine(QImage& image, const std::optional<QRegion>& clip, QPoint a, QPoint b, QRgb color,
                         int width);

} // namespace testsupport
