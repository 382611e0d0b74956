/*
 * Weighs counts of drawing work into a single cost and keeps one running count a thread, so a copy
 * of tally() taken beforehand and subtracted afterwards leaves the work done in between.
 */
#include "WorkTally.h"

#include <bit>

namespace gdi::work {

double Tally::total() const
{
    return kPixel * double(pixels) + kStep * double(steps) + kRow * double(rows) + kCrossing * double(crossings) +
           kPoint * double(points) + kRect * double(rects) + kSearched * double(searched) + kLetter * double(letters) +
           kPlaced * double(placed) + kGlyph * double(glyphs) + kKeyed * double(keyed) + kFont * double(fonts);
}

Tally Tally::operator-(const Tally& before) const
{
    // The values fill the fields by position, so their order must follow the declaration.
    return {pixels - before.pixels,       steps - before.steps,   rows - before.rows,
            crossings - before.crossings, points - before.points, rects - before.rects,
            searched - before.searched,   letters - before.letters, placed - before.placed,
            glyphs - before.glyphs,       keyed - before.keyed,     fonts - before.fonts};
}

Tally& tally()
{
    thread_local Tally current;
    return current;
}

int depth(int64_t n)
{
    // 7 gives 3 and 8 gives 4; zero and below give 1.
    return n <= 1 ? 1 : int(std::bit_width(uint64_t(n)));
}

} // namespace gdi::work
