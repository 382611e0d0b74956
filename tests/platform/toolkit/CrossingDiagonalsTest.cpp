#include <gtest/gtest.h>

#include <random>

#include "toolkit/CrossingDiagonals.h"
#include "toolkit/PictureDraw.h"

namespace {

constexpr QRgb kPaper = 0xFFFFFFFFu;

// A line by its first and last pixels (both drawn), as the picture's own line draws it.
void drawLine(QImage& image, QPoint first, QPoint last, QRgb ink)
{
    const QPoint beyond(last.x() + (last.x() > first.x() ? 1 : -1), last.y() + (last.y() > first.y() ? 1 : -1));
    toolkit::drawLineThroughClip(image, std::nullopt, first, beyond, ink, 1);
}

// Diagonals from far beyond the top to far beyond the bottom, in random order with repeats and
// gaps, held and written row by row the way a canvas uses it (a refused line draws those held,
// then itself): the pixels of drawing every line in turn.
TEST(CrossingDiagonals, MatchDrawingEachLine)
{
    std::mt19937 random(45);
    std::uniform_int_distribution<QRgb> colour(0, 0xFFFFFF);
    for (const QSize size : {QSize(37, 37), QSize(60, 23), QSize(1, 1), QSize(9, 50)}) {
        const int w = size.width(), h = size.height();
        std::uniform_int_distribution<int> key(-h - 3, w + h + 3);
        QImage ours(size, QImage::Format_RGB32), theirs(size, QImage::Format_RGB32);
        ours.fill(kPaper);
        theirs.fill(kPaper);
        toolkit::CrossingDiagonals held;
        int refused = 0;
        for (int i = 0; i < 400; ++i) {
            // Mostly lines leaning one way from far beyond the top to far beyond the bottom;
            // now and then one leaning the other way, or one that stops inside.
            const int k = key(random), kind = i % 23 == 0 ? 1 : (i % 29 == 0 ? 2 : 0);
            QPoint first(k + 5, -5), last(k - h - 5, h + 5);
            if (kind == 1)
                first = QPoint(k - 5, -5), last = QPoint(k + h + 5, h + 5);
            if (kind == 2)
                last = QPoint(k - h / 2, h / 2);
            const QRgb ink = 0xFF000000u | colour(random);
            drawLine(theirs, first, last, ink);
            if (held.add(first, last, size, ink))
                continue;
            ++refused;
            held.draw(ours);
            drawLine(ours, first, last, ink);
        }
        held.draw(ours);
        EXPECT_TRUE(ours == theirs) << w << "x" << h;
        EXPECT_GT(refused, 0);
    }
}

} // namespace
