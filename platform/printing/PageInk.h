#pragma once

#include <QImage>
#include <QRect>

#include <vector>

namespace printing {

// How a page is cut into the pieces that travel to the printer, in pixels.
struct InkCut {
    // White stretches narrower than this do not separate ink along a row, and ink this close
    // to the row above (across columns) continues the same piece.
    int gap = 1;
    // The most rows one piece holds; a taller piece of ink goes as strips of this height,
    // each as wide as the ink of its own rows.
    int stripRows = 1;
};

// How a page at this resolution is cut for the PDF writer, which compresses every pixel it is
// handed and holds a copy of each piece while it does: ink apart by an eighth of an inch is
// cut apart, and no piece is taller than half an inch (under 8 million pixels at 1200 dpi).
InkCut inkCutFor(int dpi);

// The parts of a printed page that carry ink: pieces that follow the shapes of ink
// (each button cell, each crop tick, cut into strips), so that the white paper between and
// around them needs no pixels on the way to the printer. Together they cover every non-white
// pixel of the page (pieces of ink that wind around each other may overlap). A piece's cut
// depends only on the ink around it, not on where it lies: the same drawing at two places of
// a page, apart by more than the gap, gives the same pieces there. The page is RGB32; white
// ignores the unused top byte.
std::vector<QRect> inkedPieces(const QImage& page, InkCut cut);

} // namespace printing
