/*
 * Cuts polygons and segments to a rectangle, border included, in floating point. A polygon is cut
 * by one edge after another, each working on what the last one left, while a segment is narrowed
 * as a range of its parameter.
 */
#include "ClipToPage.h"

#include <algorithm>

namespace metafile {

namespace {

// One edge of the rectangle: which side of it a point lies on, and where a segment crosses.
struct Edge {
    int axis;     // 0 x, 1 y
    double limit; // the edge's coordinate
    // True for the right and bottom edges, where the inside has the smaller coordinates.
    bool keepBelow;

    bool inside(QPointF p) const
    {
        const double v = axis == 0 ? p.x() : p.y();
        return keepBelow ? v <= limit : v >= limit;
    }
    QPointF crossing(QPointF a, QPointF b) const
    {
        const double va = axis == 0 ? a.x() : a.y(), vb = axis == 0 ? b.x() : b.y();
        // Called only for points on opposite sides of the edge, so va and vb differ and the
        // division is defined.
        const double t = (limit - va) / (vb - va);
        return a + (b - a) * t;
    }
};

} // namespace

std::vector<QPointF> clipPolygon(const std::vector<QPointF>& polygon, const QRectF& bounds)
{
    const Edge edges[4] = {{0, bounds.left(), false}, {0, bounds.right(), true},
                           {1, bounds.top(), false}, {1, bounds.bottom(), true}};
    std::vector<QPointF> current = polygon;
    for (const Edge& edge : edges) {
        if (current.empty())
            break;
        std::vector<QPointF> next;
        next.reserve(current.size() + 4);
        // Starting from the last point makes the closing side of the polygon be cut like the
        // others.
        QPointF previous = current.back();
        for (const QPointF& p : current) {
            if (edge.inside(p)) {
                if (!edge.inside(previous))
                    next.push_back(edge.crossing(previous, p));
                next.push_back(p);
            } else if (edge.inside(previous)) {
                next.push_back(edge.crossing(previous, p));
            }
            previous = p;
        }
        current = std::move(next);
    }
    return current;
}

std::optional<std::pair<QPointF, QPointF>> clipSegment(QPointF a, QPointF b, const QRectF& bounds)
{
    double t0 = 0, t1 = 1;
    const QPointF d = b - a;
    // The point a + d * t is inside edge i as long as p[i] * t <= q[i].
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {a.x() - bounds.left(), bounds.right() - a.x(), a.y() - bounds.top(), bounds.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so it is wholly on one side of it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters here, otherwise it leaves. From x = -10 to 30 in
        // bounds 0 to 20, t0 becomes 10/40 = 0.25 and t1 30/40 = 0.75, which gives x = 0 and 20.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::make_pair(a + d * t0, a + d * t1);
}

} // namespace metafile
