#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

#include <benchmark/benchmark.h>

// The fair Qt peer of an element's Refresh: the same outline filled with a gradient brush
// into an image of the element's size, and the widget's mask set to the outline's pixels.
inline void qtFillPathAndMask(benchmark::State& state, const QPainterPath& outline, QSize pixels)
{
    QWidget face;
    face.resize(pixels);
    face.show();
    QImage image(pixels, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, 0, pixels.height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::blue);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillPath(outline, QBrush(gradient));
        painter.end();
        face.setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }
}
