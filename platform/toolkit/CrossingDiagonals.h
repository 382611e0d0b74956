#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>

#include <algorithm>
#include <vector>

namespace toolkit {

// Lines at exactly 45 degrees that cross the whole picture, all leaning the same way (a
// gradient's diagonals on a square picture), held as one colour per diagonal and written row
// by row, each row a slice of that table: the same pixels as drawing them in turn, where a
// later line on a diagonal covers an earlier one.
class CrossingDiagonals {
public:
    // Holds the 45-degree line whose pixels run from first to last (both drawn), or refuses
    // it (false) when it is no such line, misses some of its diagonal's pixels on the picture
    // or leans the other way from those held: the caller then draws those held and the line
    // itself. Inline: a gradient hands over hundreds of lines in a row.
    bool add(QPoint first, QPoint last, QSize picture, QRgb color)
    {
        const int dx = last.x() - first.x(), dy = last.y() - first.y();
        if (dx == 0 || (dx > 0 ? dx : -dx) != (dy > 0 ? dy : -dy))
            return false;
        const int lean = (dx > 0) == (dy > 0) ? 1 : -1;
        if (!empty() && lean != lean_)
            return false;
        // The diagonal's key, and its columns on the picture: the line must cover all of them.
        const int key = lean > 0 ? first.x() - first.y() : first.x() + first.y();
        const int w = picture.width(), h = picture.height();
        const int left = lean > 0 ? std::max(0, key) : std::max(0, key - (h - 1));
        const int right = lean > 0 ? std::min(w - 1, key + h - 1) : std::min(w - 1, key);
        if (left > right || std::min(first.x(), last.x()) > left || std::max(first.x(), last.x()) < right)
            return false;
        if (empty()) {
            start(lean, picture);
            low_ = high_ = key;
        }
        table_[size_t(key - first_)] = color | 0xFF000000u;
        held_[size_t(key - first_)] = 1;
        low_ = std::min(low_, key);
        high_ = std::max(high_, key);
        return true;
    }
    bool empty() const { return low_ > high_; }
    // Writes the held lines into the picture (of the size they were added for) and forgets
    // them.
    void draw(QImage& image);

private:
    // Makes the table for lines of that lean on the picture.
    void start(int lean, QSize picture);

    int lean_ = 0; // +1: x - y is the same along a line; -1: x + y is
    int first_ = 0; // the key of table_[0]
    int low_ = 1, high_ = 0; // the lowest and highest keys held
    std::vector<QRgb> table_;
    std::vector<char> held_;
};

} // namespace toolkit
