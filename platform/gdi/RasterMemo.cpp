#include "Raster.h"

#include <array>
#include <cstdint>
#include <cstring>

// The rows of the last few outlines filled or turned into regions. A text is laid out again
// for its fill, its region, its marks and its mask, each time into the very same outline;
// flattening and scanning it again would only give the same rows.
namespace gdi::raster {

namespace {

struct Outline {
    std::vector<QPainterPath::Element> elements;
    bool winding = false;
    std::optional<QRect> within;
    uint64_t hash = 0;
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

Outline outlineOf(const QPainterPath& path, bool winding, const std::optional<QRect>& within)
{
    Outline o;
    o.winding = winding;
    o.within = within;
    o.elements.reserve(size_t(path.elementCount()));
    uint64_t hash = winding ? 0x9E3779B97F4A7C15ull : 0x7F4A7C159E3779B9ull;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        o.elements.push_back(e);
        uint64_t x = 0, y = 0;
        std::memcpy(&x, &e.x, sizeof x);
        std::memcpy(&y, &e.y, sizeof y);
        hash = (hash ^ x) * 0x100000001B3ull;
        hash = (hash ^ y) * 0x100000001B3ull;
        hash = (hash ^ uint64_t(e.type)) * 0x100000001B3ull;
    }
    o.hash = hash;
    work::tally().points += int64_t(o.elements.size());
    return o;
}

// Exact, bit for bit: an outline a hair apart may cover other pixels.
bool sameOutline(const Outline& a, const Outline& b)
{
    if (a.hash != b.hash || a.winding != b.winding || a.within != b.within || a.elements.size() != b.elements.size())
        return false;
    work::tally().points += int64_t(a.elements.size());
    for (size_t i = 0; i < a.elements.size(); ++i) {
        const QPainterPath::Element& l = a.elements[i];
        const QPainterPath::Element& r = b.elements[i];
        if (l.type != r.type || std::memcmp(&l.x, &r.x, sizeof l.x) != 0 || std::memcmp(&l.y, &r.y, sizeof l.y) != 0)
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
    if (path.elementCount() < kSmallestRemembered && path.controlPointRect().height() < kFewestRowsRemembered) {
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
