#include "TranslatedLines.h"

#include <algorithm>
#include <climits>

#include "gdi/Raster.h"

namespace toolkit {

bool TranslatedLines::add(QPoint a, QPoint b, QSize picture, QRgb color)
{
    color |= 0xFF000000u;
    if (empty()) {
        if (!start(a, b, picture))
            return false;
        colours_.push_back(color);
        return true;
    }
    if (picture != picture_ || b - a != delta_ || a.y() != startRow_)
        return false;
    if (a.x() == lastPlace()) { // the same line again, drawn later
        colours_.back() = color;
        return true;
    }
    if (colours_.size() == 1 && (a.x() == first_ + 1 || a.x() == first_ - 1))
        direction_ = a.x() - first_;
    else if (a.x() != lastPlace() + direction_)
        return false;
    colours_.push_back(color);
    return true;
}

// The first line's run in every row, from its start; false when it misses a row.
bool TranslatedLines::start(QPoint a, QPoint b, QSize picture)
{
    if (picture.isEmpty() || a.x() == b.x() || a.y() == b.y())
        return false;
    const int h = picture.height();
    runs_.assign(size_t(h), {INT_MAX, INT_MIN});
    const QRect rows(QPoint(std::min(a.x(), b.x()), 0), QPoint(std::max(a.x(), b.x()), h - 1));
    gdi::raster::walkLineWithin(a, b, rows, [&](int x, int y) {
        auto& [from, to] = runs_[size_t(y)];
        from = std::min(from, x - a.x());
        to = std::max(to, x - a.x());
    });
    if (std::any_of(runs_.begin(), runs_.end(), [](const auto& run) { return run.first > run.second; }))
        return false;
    startRow_ = a.y();
    delta_ = b - a;
    first_ = a.x();
    direction_ = 1;
    picture_ = picture;
    return true;
}

void TranslatedLines::draw(QImage& image)
{
    if (empty())
        return;
    const int w = image.width();
    const int low = std::min(first_, lastPlace()), high = std::max(first_, lastPlace());
    // The colour of place k at table[k - low].
    std::vector<QRgb>& table = colours_;
    if (direction_ < 0)
        std::reverse(table.begin(), table.end());
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride);
        const auto [s, e] = runs_[size_t(y)];
        // Pixel x is covered by places x - e to x - s; the latest drawn of those wins: the
        // highest when the lines grow right, the lowest when they grow left. So the table
        // lies at shift s with the highest colour running on to high + e, or at shift e with
        // the lowest colour running before it from low + s.
        const int shift = direction_ > 0 ? s : e;
        const auto fill = [&](int from, int to, QRgb colour) {
            from = std::max(from, 0);
            to = std::min(to, w - 1);
            if (from <= to)
                std::fill(row + from, row + to + 1, colour);
        };
        if (direction_ < 0)
            fill(low + s, low + e - 1, table.front());
        const int from = std::max(low + shift, 0), to = std::min(high + shift, w - 1);
        if (from <= to)
            std::copy_n(table.begin() + (from - shift - low), to - from + 1, row + from);
        if (direction_ > 0)
            fill(high + s + 1, high + e, table.back());
    }
    colours_.clear();
}

} // namespace toolkit
