/*
 * Supplies the regions of a text and of its moved copies, scanning the letters once where it can.
 * text and copy both go through scanOn, which keeps one scan and renews it when the device
 * context's font, resolution, fill mode or visible area changes. A copy is that scan shifted by
 * whole pixels; where the mapping, the line layout or the distance rules this out, it is laid out
 * on its own.
 */
#include "TextRegions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "drawing/modFX.h"

namespace lumpack {

namespace {

// Beyond this a widened scan would cost more than scanning the few copies on their own.
constexpr int kWidestMargin = 512;

// How far the lines of copy lie from the text's: the same lines, each moved alike; none
// when a line breaks, reads or aligns otherwise.
std::optional<QPoint> uniformMove(const std::vector<gdi::Dc::TextLine>& text,
                                  const std::vector<gdi::Dc::TextLine>& copy)
{
    if (text.size() != copy.size())
        return std::nullopt;
    if (text.empty())
        return QPoint(0, 0);
    // The first line sets the move and the others must match it. Lines at (10,20) and (12,40)
    // copied to (15,25) and (17,45) give (5,5); a second line at (18,45) gives none, as rounding
    // moved it by 6.
    const QPoint move(copy.front().origin.x - text.front().origin.x, copy.front().origin.y - text.front().origin.y);
    for (size_t i = 0; i < text.size(); ++i) {
        if (copy[i].text != text[i].text || copy[i].origin.x - text[i].origin.x != move.x() ||
            copy[i].origin.y - text[i].origin.y != move.y())
            return std::nullopt;
    }
    return move;
}

} // namespace

TextRegions::TextRegions(const TextProperties& element, const RECT& rect, const lumTwipsPerPixelType& tpp,
                         int32_t longestMove)
    : e_(element), rect_(rect), tpp_(tpp), longestMove_(longestMove)
{
}

// Device points are the logical ones moved by a whole pixel only in the one-to-one mapping.
bool TextRegions::sharesScans(const gdi::Dc& dc)
{
    return dc.mapMode() == gdi::MapMode::Text;
}

TextRegions::State TextRegions::stateOf(const gdi::Dc& dc)
{
    return State{dc.font(), dc.dpiX(), dc.dpiY(), dc.polyFillMode(), dc.visibleArea()};
}

std::optional<gdi::Region> TextRegions::laidOut(gdi::Dc& dc, const RECT& box) const
{
    modFX::PrintText(dc, false, e_.Text, box, e_.Alignment, tpp_);
    return dc.pathToRegion();
}

std::optional<gdi::Region> TextRegions::withinArea(std::optional<gdi::Region> region, const State& state) const
{
    if (region && state.area)
        region = gdi::Region(region->pixels() & *state.area);
    return region;
}

const TextRegions::Scan& TextRegions::scanOn(gdi::Dc& dc)
{
    const State state = stateOf(dc);
    if (scan_ && scan_->state == state)
        return *scan_;
    Scan scan{state, modFX::TextLines(dc, e_.Text, rect_, e_.Alignment, tpp_), 0, std::nullopt, std::nullopt};
    // The finer axis needs the most pixels. A move of 75 twips at 15 twips per pixel gives 5, plus
    // 1 spare for rounding, so the margin is 6. A size of zero leaves the margin at 0, and then
    // only an unmoved copy can share the scan.
    const double pixel = std::min(tpp_.x, tpp_.y);
    if (pixel > 0)
        scan.margin = int(std::min(double(kWidestMargin), std::ceil(std::abs(longestMove_) / pixel) + 1));
    {
        // Letters just outside the visible area can move into it, so the scan reaches a margin
        // further on each side. The inner block ends the guard before the scan is cut and stored.
        const std::optional<QRect> widened =
            state.area ? std::optional<QRect>(state.area->adjusted(-scan.margin, -scan.margin, scan.margin, scan.margin))
                       : std::nullopt;
        const gdi::VisibleAreaGuard wide(dc, widened);
        scan.wide = laidOut(dc, rect_);
    }
    scan.text = withinArea(scan.wide, state);
    scan_ = std::move(scan);
    return *scan_;
}

std::optional<gdi::Region> TextRegions::text(gdi::Dc& dc)
{
    if (!sharesScans(dc))
        return laidOut(dc, rect_);
    return scanOn(dc).text;
}

std::optional<gdi::Region> TextRegions::copy(gdi::Dc& dc, const RECT& box)
{
    if (!sharesScans(dc))
        return laidOut(dc, box);
    const Scan& scan = scanOn(dc);
    const std::optional<QPoint> move = uniformMove(scan.lines, modFX::TextLines(dc, e_.Text, box, e_.Alignment, tpp_));
    // Past the margin the scan may lack pixels that the move would bring into view.
    if (!move || std::abs(move->x()) > scan.margin || std::abs(move->y()) > scan.margin)
        return laidOut(dc, box);
    // Works on a duplicate, because offset changes the region in place and later copies start from
    // the unmoved scan.
    std::optional<gdi::Region> region = scan.wide;
    if (region)
        region->offset(move->x(), move->y());
    // Cut only after the shift; cutting first would lose the pixels the margin was scanned for.
    return withinArea(std::move(region), scan.state);
}

} // namespace lumpack
