/*
 * Flushes the diagonals gathered by add into the picture row by row: start sizes the table when
 * the first line arrives, and draw empties the key range so that the next line starts afresh.
 */
#include "CrossingDiagonals.h"

#include <algorithm>

namespace toolkit {

void CrossingDiagonals::start(int lean, QSize picture)
{
    lean_ = lean;
    // Leaning +1, keys x - y begin at the bottom-left pixel: height 3 gives -2, stored at index 0.
    first_ = lean > 0 ? -(picture.height() - 1) : 0;
    table_.assign(size_t(picture.width() + picture.height() - 1), 0);
    held_.assign(table_.size(), 0);
}

void CrossingDiagonals::draw(QImage& image)
{
    if (empty())
        return;
    // Without gaps between the lowest and highest key, rows can be copied as slices; otherwise
    // pixels on diagonals not held must stay untouched.
    const bool whole = std::all_of(held_.begin() + (low_ - first_), held_.begin() + (high_ - first_) + 1,
                                   [](char held) { return held != 0; });
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < image.height(); ++y) {
        // The keys low_..high_ meet row y at these x, in increasing order either way.
        const int shift = lean_ > 0 ? y : -y;
        const int left = std::max(0, low_ + shift), right = std::min(image.width() - 1, high_ + shift);
        if (left > right)
            continue;
        QRgb* row = reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride);
        const size_t start = size_t(left - shift - first_);
        if (whole) {
            std::copy_n(table_.data() + start, right - left + 1, row + left);
            continue;
        }
        for (int x = left; x <= right; ++x)
            if (held_[start + size_t(x - left)])
                row[x] = table_[start + size_t(x - left)];
    }
    low_ = 1;
    high_ = 0;
}

} // namespace toolkit
