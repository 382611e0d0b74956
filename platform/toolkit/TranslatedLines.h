#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>

#include <utility>
#include <vector>

namespace toolkit {

// One-pixel slanted lines that are one line moved sideways a pixel at a time, each crossing
// every row of the picture and each next to the one before on the same side (a gradient's
// lines on a picture that is not square), held as one colour per line and written row by
// row. Every line covers a run of pixels in a row, the first line's run moved by the line's
// place; where neighbours' runs overlap the line drawn later wins, so a row is the table of
// colours copied at that row's shift, the colour of the line at the end of the overlap running
// on over it. The same pixels as drawing the lines in turn from a to b, b left out.
class TranslatedLines {
public:
    // Holds the line from a to b, or refuses it (false) when it misses a row of the picture,
    // is not the held lines' line moved sideways, or is neither the last one held nor next to
    // it on the side the held lines grow to: the caller then draws those held and the line
    // itself.
    bool add(QPoint a, QPoint b, QSize picture, QRgb color);
    bool empty() const { return colours_.empty(); }
    // Writes the held lines into the picture (of the size they were added for) and forgets
    // them.
    void draw(QImage& image);

private:
    bool start(QPoint a, QPoint b, QSize picture);
    int lastPlace() const { return first_ + direction_ * (int(colours_.size()) - 1); }

    int startRow_ = 0;     // a.y of every line
    QPoint delta_;         // b - a of every line
    int first_ = 0;        // a.x of the first line
    int direction_ = 1;    // the side the lines grow to: +1 right, -1 left
    QSize picture_;
    std::vector<QRgb> colours_;             // in the order the lines were added
    std::vector<std::pair<int, int>> runs_; // row by row, the first line's pixels from a.x
};

} // namespace toolkit
