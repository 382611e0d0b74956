/*
 * Draws a line from a towards b, leaving b out: pixel by pixel up to width 1, through QPainter
 * when wider.
 */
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
    // Also keeps steps above zero for the divisions below.
    if (a == b)
        return;
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    if (width <= 1) {
        // Rounds the distance from the start, not the coordinate, so halves go away from a: from 0
        // to -2 in 4 steps, i = 1 gives -1.
        const auto along = [&](int from, int to, int i) {
            const int length = std::abs(to - from), direction = to > from ? 1 : -1;
            return from + direction * int(std::floor(double(length) * i / steps + 0.5));
        };
        for (int i = 0; i < steps; ++i) {
            const QPoint p(along(a.x(), b.x(), i), along(a.y(), b.y(), i));
            if (image.rect().contains(p) && (!clip || clip->contains(p)))
                image.setPixel(p, color | 0xFF000000u);
        }
        return;
    }
    const QPointF last(a.x() + (b.x() - a.x()) * double(steps - 1) / steps,
                       a.y() + (b.y() - a.y()) * double(steps - 1) / steps);
    QPainter painter(&image);
    if (clip)
        painter.setClipRegion(*clip);
    QPen pen(QColor::fromRgb(color), width);
    // Qt's default square cap would lengthen the line by half its width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(a), QPointF(std::nearbyint(last.x()), std::nearbyint(last.y())));
}

} // namespace testsupport
