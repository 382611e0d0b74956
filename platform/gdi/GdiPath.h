#pragma once

#include <QPainterPath>
#include <QPointF>

#include <cstdint>
#include <vector>

#include "GdiTypes.h"

namespace gdi {

// The path a device context records between BeginPath and EndPath, in device coordinates:
// points with move/line/Bezier types and the close flag, as GetPath reports them, plus the
// same figures as a QPainterPath for filling, stroking and regions.
//
// As in GDI a move only sets the current point; the figure starts with the first segment
// drawn from there, so repeated moves leave no empty figures behind.
class GdiPath {
public:
    void clear();
    bool isEmpty() const { return points_.empty(); }

    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void bezierTo(QPointF c1, QPointF c2, QPointF end);
    void closeFigure();
    // Appends every subpath of outline as a closed figure (glyphs, shapes); the current point
    // is left where it was.
    void addClosedFigures(const QPainterPath& outline);
    // Replaces the Bezier curves by lines.
    void flatten();
    // Rebuilds the path from points read back earlier; malformed entries are skipped.
    void assign(const std::vector<QPointF>& points, const std::vector<uint8_t>& types);

    const std::vector<QPointF>& points() const { return points_; }
    const std::vector<uint8_t>& types() const { return types_; }
    const QPainterPath& painterPath() const { return painter_; }

private:
    void startFigure();

    std::vector<QPointF> points_;
    std::vector<uint8_t> types_;
    QPainterPath painter_;
    QPointF current_;
    bool figureOpen_ = false;
};

} // namespace gdi
