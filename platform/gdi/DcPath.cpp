/*
 * Records drawing as a path and hands it to the stroke, fill and region code. Two flags hold the
 * state: inBracket_ while figures are being added, pathClosed_ once they can be used; calls that
 * need a finished path do nothing or return empty otherwise. Stroking, filling and converting to a
 * region use the path up, while reading and flattening keep it.
 */
#include "Dc.h"

#include "runtime/VbNumber.h"

// The path bracket. Figures are recorded in device coordinates; reading the path back maps
// them to logical coordinates again.
namespace gdi {

void Dc::beginPath()
{
    path_.clear();
    // lineTo adds only its end point inside a bracket, so the figure needs the current position as
    // its start.
    path_.moveTo(devicePoint(current_.x, current_.y));
    inBracket_ = true;
    pathClosed_ = false;
}

void Dc::endPath()
{
    // Without an open bracket, a path finished earlier stays ready.
    if (!inBracket_)
        return;
    inBracket_ = false;
    pathClosed_ = true;
}

void Dc::abortPath()
{
    path_.clear();
    inBracket_ = false;
    pathClosed_ = false;
}

void Dc::closeFigure()
{
    if (inBracket_)
        path_.closeFigure();
}

bool Dc::hasPath() const
{
    return pathReady();
}

bool Dc::pathReady() const
{
    return !inBracket_ && pathClosed_;
}

void Dc::consumePath()
{
    path_.clear();
    pathClosed_ = false;
}

void Dc::flattenPath()
{
    if (pathReady())
        path_.flatten();
}

std::vector<PathPoint> Dc::getPath() const
{
    std::vector<PathPoint> result;
    if (!pathReady())
        return result;
    const std::vector<QPointF>& points = path_.points();
    result.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF p = toLogical(points[i]);
        result.push_back({Point{vb::N(p.x()), vb::N(p.y())}, path_.types()[i]});
    }
    return result;
}

void Dc::setPath(const std::vector<PathPoint>& points)
{
    std::vector<QPointF> device;
    std::vector<uint8_t> types;
    device.reserve(points.size());
    types.reserve(points.size());
    for (const PathPoint& p : points) {
        device.push_back(devicePoint(p.point.x, p.point.y));
        types.push_back(p.type);
    }
    path_.assign(device, types);
    // An open bracket ends here too, its figures replaced by the given ones.
    inBracket_ = false;
    pathClosed_ = true;
}

void Dc::strokePath()
{
    if (!pathReady())
        return;
    strokeDevicePath(path_.painterPath(), pen_);
    consumePath();
}

void Dc::fillPath()
{
    if (!pathReady())
        return;
    fillDevicePath(path_.painterPath());
    consumePath();
}

void Dc::strokeAndFillPath()
{
    if (!pathReady())
        return;
    fillAndStroke(path_.painterPath());
    consumePath();
}

std::optional<Region> Dc::pathToRegion()
{
    if (!pathReady())
        return std::nullopt;
    std::optional<Region> region;
    // An empty path yields no region, yet is still consumed.
    if (!path_.isEmpty())
        region = Region(rasterise(path_.painterPath(), fillMode_, area_));
    consumePath();
    return region;
}

} // namespace gdi
