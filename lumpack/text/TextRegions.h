#pragma once

#include <QRect>

#include <optional>
#include <vector>

#include "TextProperties.h"
#include "drawing/DrawingTypes.h"
#include "gdi/Dc.h"

namespace lumpack {

// The element's text as regions on a device context: the text laid out in its box, and the
// copies of it that 3D marks move. Each is the region modFX::PrintText's path makes on the
// context, but the letters are laid out and scanned once: a copy whose lines are the text's
// own, only moved by whole pixels, is the text's region moved. Any other copy (a move that
// changes where a line breaks or how it is aligned) is laid out on its own.
//
// The text is scanned over the context's visible area widened by the longest move, so a
// moved copy still has every pixel it shows inside the area. What was scanned is kept while
// the context's state that shapes the region (font, resolution, fill mode, visible area)
// stays the same: contexts of the same font and size share it, and any other context scans
// again. On a context with a scaled mapping each region is laid out on its own. One object
// serves one drawing of one element.
class TextRegions {
public:
    // longestMove: the farthest a copy is moved, in twips, along each axis.
    TextRegions(const TextProperties& element, const RECT& rect, const lumTwipsPerPixelType& tpp,
                int32_t longestMove);

    std::optional<gdi::Region> text(gdi::Dc& dc);
    // The region of the text laid out in box (rect moved) instead.
    std::optional<gdi::Region> copy(gdi::Dc& dc, const RECT& box);

private:
    struct State {
        gdi::Font font;
        double dpiX = 0;
        double dpiY = 0;
        gdi::PolyFillMode fillMode = gdi::PolyFillMode::Alternate;
        std::optional<QRect> area;
        bool operator==(const State&) const = default;
    };
    struct Scan {
        State state;
        std::vector<gdi::Dc::TextLine> lines;
        int margin = 0;
        // The text over the widened area, and cut to the area itself.
        std::optional<gdi::Region> wide;
        std::optional<gdi::Region> text;
    };

    static bool sharesScans(const gdi::Dc& dc);
    static State stateOf(const gdi::Dc& dc);
    const Scan& scanOn(gdi::Dc& dc);
    std::optional<gdi::Region> laidOut(gdi::Dc& dc, const RECT& box) const;
    std::optional<gdi::Region> withinArea(std::optional<gdi::Region> region, const State& state) const;

    const TextProperties& e_;
    const RECT& rect_;
    const lumTwipsPerPixelType& tpp_;
    int32_t longestMove_;
    std::optional<Scan> scan_;
};

} // namespace lumpack
