#include "PlaceBounds.h"

#include <algorithm>

namespace toolkit {

PlaceBounds::PlaceBounds(const std::vector<QRect>& boxes)
{
    leaves_ = 1;
    while (leaves_ < int(boxes.size()))
        leaves_ *= 2;
    bounds_.resize(std::size_t(2 * leaves_));
    for (std::size_t place = 0; place < boxes.size(); ++place)
        bounds_[std::size_t(leaves_) + place] = boxes[place];
    for (int node = leaves_ - 1; node >= 1; --node)
        bounds_[std::size_t(node)] = bounds_[std::size_t(2 * node)] | bounds_[std::size_t(2 * node + 1)];
}

void PlaceBounds::widen(int place, const QRect& rect)
{
    if (place < 0 || place >= leaves_ || rect.isEmpty())
        return;
    for (int node = leaves_ + place; node >= 1; node /= 2)
        bounds_[std::size_t(node)] |= rect;
}

int PlaceBounds::nearestBelow(int before, const QRect& rect) const
{
    if (bounds_.empty())
        return -1;
    return nearestBelow(1, 0, leaves_, before, rect);
}

// The nearest box that meets the region's bounds often meets the region; where it does not
// (a thin frame left around a box has the box's bounds), each rectangle finds its own.
int PlaceBounds::nearestBelow(int before, const QRegion& region) const
{
    const int candidate = nearestBelow(before, region.boundingRect());
    if (candidate < 0 || region.intersects(boxOf(candidate)))
        return candidate;
    int nearest = -1;
    for (const QRect& rect : region)
        nearest = std::max(nearest, nearestBelow(candidate, rect));
    return nearest;
}

// The places first up to end under node, the front half first.
int PlaceBounds::nearestBelow(int node, int first, int end, int before, const QRect& rect) const
{
    if (first >= before || !bounds_[std::size_t(node)].intersects(rect))
        return -1;
    if (node >= leaves_)
        return first;
    const int middle = (first + end) / 2;
    const int front = nearestBelow(2 * node + 1, middle, end, before, rect);
    return front >= 0 ? front : nearestBelow(2 * node, first, middle, before, rect);
}

} // namespace toolkit
