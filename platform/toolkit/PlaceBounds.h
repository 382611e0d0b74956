#pragma once

#include <QRect>
#include <QRegion>

#include <vector>

namespace toolkit {

// Boxes numbered by place (a container's children, the back-most first) in a tree of their
// bounds, to find the nearest box below a place that meets a rectangle without looking at the
// boxes between one by one.
class PlaceBounds {
public:
    PlaceBounds() = default;
    // The box of each place; an empty box meets nothing.
    explicit PlaceBounds(const std::vector<QRect>& boxes);

    // The box of place takes rect in as well.
    void widen(int place, const QRect& rect);
    // The front-most place below before whose box meets rect; -1 when there is none.
    int nearestBelow(int before, const QRect& rect) const;
    // The same for a region, rectangle by rectangle where its bounds are not enough.
    int nearestBelow(int before, const QRegion& region) const;

private:
    int nearestBelow(int node, int first, int end, int before, const QRect& rect) const;
    const QRect& boxOf(int place) const { return bounds_[std::size_t(leaves_ + place)]; }

    int leaves_ = 0; // a power of two, at least the number of places
    std::vector<QRect> bounds_; // bounds_[1] all places, node n halves into 2n and 2n + 1
};

} // namespace toolkit
