#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QRgb>

#include <optional>

namespace testsupport {

// A graphics member's line as QPainter draws it, the straightforward way the faster paths
// are checked against: from a to the point one step short of b, width pixels wide, through
// the clip.
void referenceMemberLine(QImage& image, const std::optional<QRegion>& clip, QPoint a, QPoint b, QRgb color,
                         int width);

} // namespace testsupport
