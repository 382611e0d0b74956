#include "Raster.h"

#include <array>
#include <cstdint>
#include <cstring>

// The rows of the last few outlines filled or turned into regions. A text is laid out again
// for its fill, its region, its marks and its mask, each time into the very same outline;
// flattening and scanning it again would only give the same rows.
namespace gdi::raster {

namespace {

// An outline as it was scanned: the path itself (its elements are shared, not copied) and a
// few of its elements to tell most other outlines apart without reading them all.
struct Outline {
    QPainterPath path;
    bool winding = false;
    std::optional<QRect> within;
    std::array<QPainterPath::Element, 3> samples{};
    std::optional<uint64_t> hash; // of every element, made when another outline looks alike
};

struct Rows {
    std::vector<int> y;
    std::vector<size_t> end; // one past each row's last span in spans
    std::vector<RegionBuilder::Span> spans;
};

struct Entry {
    Outline outline;
    Rows rows;
    uint64_t lastUse = 0;
};

// Small outlines (a short line, a button-sized rectangle) are scanned faster than remembered.
// A scan costs by the row, so a simple outline many rows tall (a shape filled and then made
// its region on every refresh) is remembered too.
constexpr int kSmallestRemembered = 64;
constexpr double kFewestRowsRemembered = 64;
// A refresh of a text element fills and cuts some ten outlines over and over.
constexpr size_t kEntries = 16;
// Outlines of a page at print resolution are remembered no more than they repeat: what a
// memory of them would cost is bounded.
constexpr size_t kMostSpans = size_t(1) << 15;
// Nor are outlines of more elements than a long styled text has, so what the memory holds of
// the outlines themselves is bounded too.
constexpr int kMostElements = 1 << 16;

bool sameElement(const QPainterPath::Element& l, const QPainterPath::Element& r)
{
    return l.type == r.type && std::memcmp(&l.x, &r.x, sizeof l.x) == 0 && std::memcmp(&l.y, &r.y, sizeof l.y) == 0;
}

Outline outlineOf(const QPainterPath& path, bool winding, const std::optional<QRect>& within)
{
    const int n = path.elementCount();
    Outline o{path, winding, within, {}, std::nullopt};
    o.samples = {path.elementAt(0), path.elementAt(n / 2), path.elementAt(n - 1)};
    return o;
}

// What can be told without reading every element.
bool looksAlike(const Outline& a, const Outline& b)
{
    return a.winding == b.winding && a.within == b.within && a.path.elementCount() == b.path.elementCount() &&
           std::equal(a.samples.begin(), a.samples.end(), b.samples.begin(), sameElement);
}

uint64_t hashOf(const QPainterPath& path)
{
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        uint64_t x = 0, y = 0;
        std::memcpy(&x, &e.x, sizeof x);
        std::memcpy(&y, &e.y, sizeof y);
        hash = (hash ^ x) * 0x100000001B3ull;
        hash = (hash ^ y) * 0x100000001B3ull;
        hash = (hash ^ uint64_t(e.type)) * 0x100000001B3ull;
    }
    work::tally().keyed += path.elementCount();
    return hash;
}

uint64_t hashOf(Outline& o)
{
    if (!o.hash)
        o.hash = hashOf(o.path);
    return *o.hash;
}

// Exact, bit for bit: an outline a hair apart may cover other pixels. Most outlines differ in
// their size or samples and cost nothing to tell apart; those alike are told by a hash of
// each made once, and read whole only when the hashes agree.
bool sameOutline(Outline& a, Outline& b)
{
    if (!looksAlike(a, b) || hashOf(a) != hashOf(b))
        return false;
    const int n = a.path.elementCount();
    work::tally().keyed += n;
    for (int i = 0; i < n; ++i) {
        if (!sameElement(a.path.elementAt(i), b.path.elementAt(i)))
            return false;
    }
    return true;
}

struct Memo {
    std::array<Entry, kEntries> entries;
    uint64_t clock = 0;
};

Memo& memo()
{
    thread_local Memo m;
    return m;
}

void replay(const Rows& rows, const std::function<void(int, const std::vector<RegionBuilder::Span>&)>& visit)
{
    std::vector<RegionBuilder::Span> spans;
    size_t begin = 0;
    work::tally().rows += int64_t(rows.y.size());
    for (size_t i = 0; i < rows.y.size(); ++i) {
        spans.assign(rows.spans.begin() + std::ptrdiff_t(begin), rows.spans.begin() + std::ptrdiff_t(rows.end[i]));
        visit(rows.y[i], spans);
        begin = rows.end[i];
    }
}

} // namespace

void scanPathRows(const QPainterPath& path, bool winding,
                  const std::function<void(int, const std::vector<RegionBuilder::Span>&)>& visit,
                  const std::optional<QRect>& within)
{
    const int elements = path.elementCount();
    const bool small = elements < kSmallestRemembered && path.controlPointRect().height() < kFewestRowsRemembered;
    if (small || elements > kMostElements) {
        scanPolygonRows(flattenWithin(path, within), winding, visit, within);
        return;
    }
    Memo& m = memo();
    Outline outline = outlineOf(path, winding, within);
    Entry* oldest = &m.entries.front();
    for (Entry& entry : m.entries) {
        if (sameOutline(entry.outline, outline)) {
            entry.lastUse = ++m.clock;
            replay(entry.rows, visit);
            return;
        }
        if (entry.lastUse < oldest->lastUse)
            oldest = &entry;
    }
    Rows rows;
    bool keep = true;
    scanPolygonRows(
        flattenWithin(path, within), winding,
        [&](int y, const std::vector<RegionBuilder::Span>& spans) {
        visit(y, spans);
        if (!keep)
            return;
        rows.y.push_back(y);
        rows.spans.insert(rows.spans.end(), spans.begin(), spans.end());
        rows.end.push_back(rows.spans.size());
        if (rows.spans.size() > kMostSpans) {
            keep = false;
            rows = Rows{};
        }
    },
        within);
    if (keep)
        *oldest = Entry{std::move(outline), std::move(rows), ++m.clock};
}

} // namespace gdi::raster
