#pragma once

// Looks at one-pixel outlines as a scaled screen shows them, where a logical pixel is not a
// whole number of device pixels and a widget may start between two of them.

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <cmath>

namespace apptest {

// The edges of `framed`'s outline ("top", "left", "bottom", "right") that show when `shown`,
// a widget holding it, is drawn at `ratio` device pixels per logical pixel. An edge shows
// when most of its length has a dark pixel within one device pixel of where it belongs.
inline QStringList outlineEdgesShown(QWidget& shown, const QWidget& framed, qreal ratio)
{
    QImage image(shown.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    shown.render(&image);
    const QRect box(framed.mapTo(&shown, QPoint(0, 0)), framed.size());
    const auto darkNear = [&](QPoint logical) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint device(int(std::lround(logical.x() * ratio)) + dx,
                                    int(std::lround(logical.y() * ratio)) + dy);
                if (image.valid(device) && qGray(image.pixel(device)) < 128)
                    return true;
            }
        return false;
    };
    const auto shows = [&](QPoint from, QPoint step, int count) {
        int dark = 0;
        for (int i = 0; i < count; ++i)
            dark += darkNear(from + step * i) ? 1 : 0;
        return dark > count / 3;
    };
    const int across = box.width() - 4;
    const int down = box.height() - 4;
    QStringList edges;
    if (shows(box.topLeft() + QPoint(2, 0), {1, 0}, across))
        edges << "top";
    if (shows(box.topLeft() + QPoint(0, 2), {0, 1}, down))
        edges << "left";
    if (shows(box.bottomLeft() + QPoint(2, 0), {1, 0}, across))
        edges << "bottom";
    if (shows(box.topRight() + QPoint(0, 2), {0, 1}, down))
        edges << "right";
    return edges;
}

} // namespace apptest
