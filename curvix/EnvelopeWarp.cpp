#include "EnvelopeWarp.h"

#include "CurvixLibrary.h"
#include "runtime/VbNumber.h"

#include <algorithm>

namespace curvix {

namespace {

using vb::N;

constexpr const char* kSource = "modFX";

// Runs one statement of the warp; a failing statement is skipped and the next one runs,
// leaving whatever it would have written as it was.
template <typename Statement>
void resumeNext(Statement&& statement)
{
    try {
        statement();
    } catch (const vb::Error&) {
    }
}

const PathPoint& entry(const std::vector<PathPoint>& guide, int32_t index)
{
    vb::checkSubscript(index, 0, int64_t(guide.size()) - 1);
    return guide[size_t(index)];
}

uint8_t kindOf(uint8_t type) { return uint8_t(type & ~gdi::PT_CLOSEFIGURE); }

gdi::PathPoint pathPoint(const PathPoint& p, uint8_t type) { return {{p.x, p.y}, type}; }

void markClosed(std::vector<gdi::PathPoint>& path)
{
    if (!path.empty() && path.back().type != gdi::PT_MOVETO)
        path.back().type |= gdi::PT_CLOSEFIGURE;
}

} // namespace

Outline outlineFromPath(const std::vector<gdi::PathPoint>& path)
{
    Outline outline;
    outline.points.reserve(path.size());
    outline.types.reserve(path.size());
    for (const gdi::PathPoint& p : path) {
        outline.points.push_back({p.point.x, p.point.y});
        outline.types.push_back(p.type);
    }
    return outline;
}

TextExtent GetRealTextExtents(const std::vector<PathPoint>& points, TextExtent extent)
{
    return frame::guarded(errorRecord(), "GetRealTextExtents", kSource, [&](frame::Step&) {
        for (const PathPoint& p : points) {
            if (p.x > extent.cx)
                extent.cx = p.x;
            if (p.y > extent.cy)
                extent.cy = p.y;
        }
        return extent;
    });
}

void warpOutline(std::vector<PathPoint>& points, TextExtent extent, const std::vector<PathPoint>& top,
                 const std::vector<PathPoint>& bottom)
{
    // Each guide is walked over its own length: a short guide still spans the whole text.
    const double lastTop = double(top.size()) - 1;
    const double lastBottom = double(bottom.size()) - 1;
    double fx = 0, fy = 0;
    int16_t it = 0, ib = 0;
    for (PathPoint& p : points) {
        resumeNext([&] { fx = vb::divide(p.x, extent.cx); });
        resumeNext([&] { fy = vb::divide(p.y, extent.cy); });
        // A glyph part left of the text's origin (an italic or hooked first letter) takes the
        // guides' first entries, so it stays at the envelope's start instead of being drawn
        // unwarped, far outside the envelope.
        const double across = std::max(fx, 0.0);
        resumeNext([&] { it = vb::N16(across * lastTop); });
        resumeNext([&] { ib = vb::N16(across * lastBottom); });
        resumeNext([&] { p.x = N(entry(bottom, ib).x * fy + (1 - fy) * entry(top, it).x); });
        resumeNext([&] { p.y = N(entry(bottom, ib).y * fy + (1 - fy) * entry(top, it).y); });
    }
}

void offsetOutline(std::vector<PathPoint>& points, int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (PathPoint& p : points) {
        p.x = vb::add32(p.x, dx);
        p.y = vb::add32(p.y, dy);
    }
}

std::vector<gdi::PathPoint> drawablePath(const Outline& outline)
{
    const std::vector<PathPoint>& pts = outline.points;
    const size_t n = std::min(pts.size(), outline.types.size());
    std::vector<gdi::PathPoint> path;
    path.reserve(n + 1);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t type = outline.types[i];
        switch (kindOf(type)) {
        case gdi::PT_MOVETO:
            path.push_back(pathPoint(pts[i], gdi::PT_MOVETO));
            break;
        case gdi::PT_LINETO:
            path.push_back(pathPoint(pts[i], gdi::PT_LINETO));
            break;
        case gdi::PT_BEZIERTO:
            // A Bezier takes this point and the next two; one cut short is an error, never a
            // read past the outline.
            vb::checkSubscript(int64_t(i) + 2, 0, int64_t(n) - 1);
            for (size_t k = 0; k < 3; ++k)
                path.push_back(pathPoint(pts[i + k], gdi::PT_BEZIERTO));
            i += 2;
            break;
        default:
            continue;
        }
        // Glyph contours are drawn closed, so an outline shows every side of each letter.
        if (outline.types[i] & gdi::PT_CLOSEFIGURE)
            markClosed(path);
    }
    markClosed(path);
    return path;
}

} // namespace curvix
