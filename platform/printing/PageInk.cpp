#include "PageInk.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace printing {
namespace {

constexpr QRgb kColourBits = 0x00FFFFFF;

bool white(QRgb pixel)
{
    return (pixel & kColourBits) == kColourBits;
}

// The first column from x on that is white (or inked, for !wantWhite); width when none is.
// Four pixels at a time where the processor allows: the page is mostly white and every
// pixel of it is looked at.
int nextColumn(const QRgb* line, int x, int width, bool wantWhite)
{
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(int(kColourBits));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x)), colour);
        const unsigned whites = unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(pixels, colour))));
        const unsigned wanted = wantWhite ? whites : ~whites & 0xFu;
        if (wanted)
            return x + std::countr_zero(wanted);
    }
#endif
    for (; x < width; ++x) {
        if (white(line[x]) == wantWhite)
            return x;
    }
    return width;
}

// Inked columns of one row, first to last; runs closer than the gap are one.
struct Run {
    int left;
    int right;
};

void rowRuns(const QRgb* line, int width, int gap, std::vector<Run>& runs)
{
    runs.clear();
    for (int x = nextColumn(line, 0, width, false); x < width;) {
        const int end = nextColumn(line, x, width, true);
        if (!runs.empty() && x - runs.back().right - 1 < gap)
            runs.back().right = end - 1;
        else
            runs.push_back({x, end - 1});
        x = nextColumn(line, end, width, false);
    }
}

// Ink that runs on from row to row: the strip being collected and the run of its last row.
struct Island {
    Run last;
    QRect strip; // rows so far of the current strip; null before its first row
};

const Run& runOf(const Run& run)
{
    return run;
}

const Run& runOf(const Island& island)
{
    return island.last;
}

// The items (runs of a row, or islands by their last runs) within reach of a run: they lie in
// order and apart, so those within reach follow one another, from the first to one past the last.
template <typename Item>
std::pair<size_t, size_t> withinReach(const std::vector<Item>& items, const Run& run, int gap)
{
    const auto from = std::partition_point(items.begin(), items.end(),
                                           [&](const Item& item) { return runOf(item).right + gap < run.left; });
    const auto to = std::partition_point(from, items.end(),
                                         [&](const Item& item) { return runOf(item).left <= run.right + gap; });
    return {size_t(from - items.begin()), size_t(to - items.begin())};
}

// Cuts a page row by row. A run that touches exactly one island of the row above, which
// touches no other run, continues it; every other meeting or parting of ink ends the islands
// involved and starts new ones, so that each piece stays about as wide as its own ink.
class Cutter {
public:
    Cutter(InkCut cut, std::vector<QRect>& pieces) : cut_(cut), pieces_(pieces) {}

    void row(int y, const std::vector<Run>& runs)
    {
        std::vector<Island> next;
        next.reserve(runs.size());
        std::vector<bool> continued(islands_.size(), false);
        for (const Run& run : runs) {
            const auto [from, to] = withinReach(islands_, run, cut_.gap);
            if (to - from == 1 && onlyOne(withinReach(runs, islands_[from].last, cut_.gap))) {
                continued[from] = true;
                next.push_back(islands_[from]);
            } else {
                next.push_back(Island{run, QRect()});
            }
            extend(next.back(), y, run);
        }
        for (size_t i = 0; i < islands_.size(); ++i) {
            if (!continued[i])
                close(islands_[i]);
        }
        islands_ = std::move(next);
    }

    void finish()
    {
        for (Island& island : islands_)
            close(island);
        islands_.clear();
    }

private:
    static bool onlyOne(std::pair<size_t, size_t> range) { return range.second - range.first == 1; }

    void extend(Island& island, int y, const Run& run)
    {
        const QRect row(QPoint(run.left, y), QPoint(run.right, y));
        island.strip = island.strip.isNull() ? row : island.strip.united(row);
        island.last = run;
        if (island.strip.height() >= cut_.stripRows)
            close(island);
    }

    void close(Island& island)
    {
        if (!island.strip.isNull())
            pieces_.push_back(island.strip);
        island.strip = QRect();
    }

    InkCut cut_;
    std::vector<QRect>& pieces_;
    std::vector<Island> islands_;
};

} // namespace

InkCut inkCutFor(int dpi)
{
    return InkCut{std::max(1, dpi / 8), std::max(1, dpi / 2)};
}

std::vector<QRect> inkedPieces(const QImage& page, InkCut cut)
{
    Q_ASSERT(page.depth() == 32);
    cut.gap = std::max(cut.gap, 1);
    cut.stripRows = std::max(cut.stripRows, 1);
    std::vector<QRect> pieces;
    Cutter cutter(cut, pieces);
    std::vector<Run> runs;
    for (int y = 0; y < page.height(); ++y) {
        rowRuns(reinterpret_cast<const QRgb*>(page.constScanLine(y)), page.width(), cut.gap, runs);
        cutter.row(y, runs);
    }
    cutter.finish();
    return pieces;
}

} // namespace printing
