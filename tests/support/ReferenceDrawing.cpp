#include "ReferenceDrawing.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testsupport {

void referenceMemberLine(QImage& image, const std::optional<QRegion>& clip, QPoint a, QPoint b, QRgb color,
                         int width)
{
    if (a == b)
        return;
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    const QPointF last(a.x() + (b.x() - a.x()) * double(steps - 1) / steps,
                       a.y() + (b.y() - a.y()) * double(steps - 1) / steps);
    QPainter painter(&image);
    if (clip)
        painter.setClipRegion(*clip);
    QPen pen(QColor::fromRgb(color), std::max(1, width));
    pen.setCapStyle(width > 1 ? Qt::FlatCap : Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(a), QPointF(std::nearbyint(last.x()), std::nearbyint(last.y())));
}

} // namespace testsupport
