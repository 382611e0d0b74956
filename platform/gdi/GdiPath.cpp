/*
 * Records each figure twice, as point and type arrays and as a QPainterPath, so every drawing call
 * has to extend both together. A move is only remembered in current_; the first segment after it
 * writes the start point through startFigure. flatten and assign rebuild the path by replaying
 * points through these same calls, which keeps both forms in step.
 */
#include "GdiPath.h"

#include "Raster.h"

namespace gdi {

void GdiPath::clear()
{
    points_.clear();
    types_.clear();
    painter_ = QPainterPath();
    figureOpen_ = false;
}

void GdiPath::moveTo(QPointF p)
{
    current_ = p;
    figureOpen_ = false;
}

void GdiPath::startFigure()
{
    if (figureOpen_)
        return;
    // The explicit move is also needed after a close, since closeSubpath does not leave the
    // painter at current_.
    points_.push_back(current_);
    types_.push_back(PT_MOVETO);
    painter_.moveTo(current_);
    figureOpen_ = true;
}

void GdiPath::lineTo(QPointF p)
{
    startFigure();
    points_.push_back(p);
    types_.push_back(PT_LINETO);
    painter_.lineTo(p);
    current_ = p;
}

void GdiPath::bezierTo(QPointF c1, QPointF c2, QPointF end)
{
    startFigure();
    points_.insert(points_.end(), {c1, c2, end});
    types_.insert(types_.end(), {PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO});
    painter_.cubicTo(c1, c2, end);
    current_ = end;
}

void GdiPath::closeFigure()
{
    // An open figure has at least its start point, so back() is valid here.
    if (!figureOpen_ || types_.back() == PT_MOVETO)
        return;
    types_.back() |= PT_CLOSEFIGURE;
    painter_.closeSubpath();
    figureOpen_ = false;
}

void GdiPath::addClosedFigures(const QPainterPath& outline)
{
    const QPointF saved = current_;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            // Must come before moveTo, which drops the open state without setting the close flag.
            closeFigure();
            moveTo(e);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < outline.elementCount()) {
            bezierTo(e, outline.elementAt(i + 1), outline.elementAt(i + 2));
            i += 2;
        } else {
            lineTo(e);
        }
    }
    closeFigure();
    moveTo(saved);
}

void GdiPath::flatten()
{
    // Copies, because clear() empties the members before the replay reads them.
    const std::vector<QPointF> points = points_;
    const std::vector<uint8_t> types = types_;
    const QPointF saved = current_;
    clear();
    for (size_t i = 0; i < points.size(); ++i) {
        const uint8_t kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            moveTo(points[i]);
        } else if (kind == PT_LINETO) {
            lineTo(points[i]);
        } else {
            QPolygonF line;
            raster::flattenCubic(current_, points[i], points[i + 1], points[i + 2], 0.25, line);
            for (const QPointF& p : line)
                lineTo(p);
            // Leaves i on the curve's end point, the one whose type can carry the close flag
            // tested below.
            i += 2;
        }
        if (types[i] & PT_CLOSEFIGURE)
            closeFigure();
    }
    // A move with no segment after it is not in the arrays, so replay alone would lose it.
    current_ = saved;
}

void GdiPath::assign(const std::vector<QPointF>& points, const std::vector<uint8_t>& types)
{
    clear();
    const size_t n = std::min(points.size(), types.size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            moveTo(points[i]);
        } else if (kind == PT_LINETO) {
            lineTo(points[i]);
        } else if (kind == PT_BEZIERTO && i + 2 < n) {
            // Needs three entries: with n = 4 a curve may begin at i = 1 but not at i = 2, where
            // it is skipped.
            bezierTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
        } else {
            continue;
        }
        if (types[i] & PT_CLOSEFIGURE)
            closeFigure();
    }
}

} // namespace gdi
