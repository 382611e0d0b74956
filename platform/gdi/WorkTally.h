#pragma once

#include <cstdint>

// The work drawing does, counted where it is done: the loops that write pixels, scan rows,
// make outline points, combine regions and search tables each add what they did. Counts are
// added per run, row or call, never per pixel, so keeping them costs nothing that shows; they
// let a test check that the cost a picture is priced at bounds what playing it really does.
namespace gdi::work {

// What one of each costs, in units of about one pixel filled by a run (Release build,
// processor time).
constexpr double kPixel = 1;
constexpr double kStep = 6;
constexpr double kRow = 200;
constexpr double kCrossing = 40;
constexpr double kPoint = 300;
constexpr double kRect = 16;
constexpr double kSearched = 2;
constexpr double kLetter = 3000;
// Text: a letter laid out takes about 10 ns and a letter outline made about 20 us (the text
// benchmark), against a tenth of a nanosecond and more for a pixel of a run: priced high.
constexpr double kPlaced = 100;
constexpr double kGlyph = 200000;
constexpr double kKeyed = 2;
constexpr double kFont = 1000000;

struct Tally {
    int64_t pixels = 0;    // pixels filled a run at a time
    int64_t steps = 0;     // pixels walked one at a time (lines, transfers, decoding, masks)
    int64_t rows = 0;      // rows a scan visited
    int64_t crossings = 0; // edges met on the rows scanned, each sort counted by its depth
    int64_t points = 0;    // outline points made, cut, copied or walked
    int64_t rects = 0;     // region rectangles read or made
    int64_t searched = 0;  // object-table words searched
    int64_t letters = 0;   // letters outlined
    int64_t placed = 0;    // letters laid out (their advances taken), outlined or not
    int64_t glyphs = 0;    // letter outlines a font engine made
    int64_t keyed = 0;     // outline elements read to find a remembered outline
    int64_t fonts = 0;     // fonts realised

    // The work in units of about one pixel filled.
    double total() const;
    Tally operator-(const Tally& before) const;
};

// This thread's tally since it started.
Tally& tally();

// The bits of n: how deep a sort or a search of n things goes.
int depth(int64_t n);

} // namespace gdi::work
