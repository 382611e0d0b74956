/*
 * Converts a twip rectangle to device pixels and covers a pixel rectangle with a pattern of thin
 * four-point strips or plain lines, returned as lists with the upright ones before the level ones.
 */
#include "ScreenFigures.h"

#include "VbLoop.h"
#include "runtime/VbNumber.h"

namespace lumpack {

using vb::add16;
using vb::add32;
using vb::sub32;

gdi::Rect toPixelRect(const RECT& twips, const lumTwipsPerPixelType& tpp)
{
    // Each edge is converted by itself, so rectangles that share a twip edge also share the pixel
    // edge.
    return gdi::Rect{vb::N(vb::divide(twips.Left, tpp.x)), vb::N(vb::divide(twips.Top, tpp.y)),
                     vb::N(vb::divide(twips.Right, tpp.x)), vb::N(vb::divide(twips.Bottom, tpp.y))};
}

std::vector<std::vector<gdi::Point>> ScreenStripFigures(const gdi::Rect& r, int16_t step)
{
    // A step of 0 would never advance.
    if (step < 1)
        vb::raise(vb::kInvalidProcedureCall);
    // With Left 10, Right 15 and step 2 the pitch is 4, so upright strips start at x = 10 and 14.
    const int16_t pitch = vb::mul16(2, step);
    std::vector<std::vector<gdi::Point>> figures;
    forStep16(vb::N16(r.Left), vb::N16(r.Right), pitch, [&](int16_t x) {
        const int32_t x1 = add16(x, 1);
        figures.push_back({{x, r.Top}, {x, add32(r.Bottom, 1)}, {x1, add32(r.Bottom, 1)}, {x1, sub32(r.Top, 1)}});
    });
    forStep16(vb::N16(r.Top), vb::N16(r.Bottom), pitch, [&](int16_t y) {
        const int32_t y1 = add16(y, 1);
        figures.push_back(
            {{r.Left, y}, {add32(r.Right, 1), y}, {add32(r.Right, 1), y1}, {sub32(r.Left, 1), y1}});
    });
    return figures;
}

std::vector<PixelLine> ScreenGridLines(const gdi::Rect& r)
{
    std::vector<PixelLine> lines;
    // The end point is one past Bottom, so a pen that leaves out the last pixel still reaches the
    // edge.
    forStep16(vb::N16(r.Left), vb::N16(r.Right), 6,
              [&](int16_t x) { lines.push_back({{x, r.Top}, {x, add32(r.Bottom, 1)}}); });
    forStep16(vb::N16(r.Top), vb::N16(r.Bottom), 6,
              [&](int16_t y) { lines.push_back({{r.Left, y}, {add32(r.Right, 1), y}}); });
    return lines;
}

} // namespace lumpack
