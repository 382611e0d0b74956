#include <QPainter>

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "toolkit/ThinLine.h"

namespace {

constexpr QRgb kInk = 0xFF2040C0u, kPaper = 0xFFFFFFFFu;

// What QPainter draws for the same line: the pixels our stepping must light.
void painterLine(QImage& image, QPointF p1, QPointF p2, QRgb ink = kInk)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor::fromRgb(ink), 1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(p1, p2);
}

// The first line whose pixels differ, or an empty text.
std::string firstDifference(QSize size, const std::vector<std::pair<QPoint, QPoint>>& lines)
{
    QImage ours(size, QImage::Format_RGB32), theirs(size, QImage::Format_RGB32);
    for (const auto& [p1, p2] : lines) {
        ours.fill(kPaper);
        theirs.fill(kPaper);
        toolkit::drawThinLine(ours, p1, p2, kInk);
        painterLine(theirs, p1, p2);
        if (ours != theirs) {
            std::ostringstream os;
            os << size.width() << "x" << size.height() << " (" << p1.x() << "," << p1.y() << ")-(" << p2.x() << ","
               << p2.y() << ")";
            return os.str();
        }
    }
    return {};
}

// Every line between two points on and around a small image: all slopes, both directions,
// ends on, beside and beyond every edge.
TEST(ThinLine, EveryShortLineMatchesThePainter)
{
    for (const QSize size : {QSize(13, 9), QSize(1, 1), QSize(4, 11)}) {
        std::vector<std::pair<QPoint, QPoint>> lines;
        for (int x1 = -3; x1 <= size.width() + 2; ++x1)
            for (int y1 = -3; y1 <= size.height() + 2; ++y1)
                for (int x2 = -3; x2 <= size.width() + 2; ++x2)
                    for (int y2 = -3; y2 <= size.height() + 2; ++y2)
                        lines.push_back({QPoint(x1, y1), QPoint(x2, y2)});
        EXPECT_EQ(firstDifference(size, lines), "");
    }
}

// Long lines that mostly run outside the picture and are cut at its edges, as a gradient's
// diagonals are.
TEST(ThinLine, LongLinesCutAtTheEdgesMatchThePainter)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> coordinate(-400, 600);
    for (const QSize size : {QSize(211, 157), QSize(200, 200), QSize(37, 301)}) {
        std::vector<std::pair<QPoint, QPoint>> lines;
        for (int i = 0; i < 3000; ++i)
            lines.push_back({QPoint(coordinate(random), coordinate(random)), QPoint(coordinate(random), coordinate(random))});
        for (int p = -size.width(); p <= 2 * size.width(); p += 7) {
            lines.push_back({QPoint(p, 0), QPoint(p - size.width(), size.height() - 1)});
            lines.push_back({QPoint(p - size.width(), 0), QPoint(p, size.height() - 1)});
        }
        EXPECT_EQ(firstDifference(size, lines), "");
    }
}

// 45-degree lines across the whole picture, both leans, in a random order with repeats and
// gaps, held and written row by row the way a canvas uses it (a refused line draws those held,
// then itself): the pixels of drawing every line in turn. Lines are handed over as stepped
// runs, or as their end pixels.
TEST(ThinLine, CrossingDiagonalsMatchDrawingEachLine)
{
    std::mt19937 random(45);
    std::uniform_int_distribution<QRgb> colour(0, 0xFFFFFF);
    for (const bool byEnds : {false, true}) {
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
                QPointF p1(k + 5, -5), p2(k - h - 5, h + 5);
                if (kind == 1)
                    p1 = QPointF(k - 5, -5), p2 = QPointF(k + h + 5, h + 5);
                if (kind == 2)
                    p2 = QPointF(k - h / 2, h / 2);
                const QRgb ink = 0xFF000000u | colour(random);
                painterLine(theirs, p1, p2, ink);
                const auto run = toolkit::thinLineRun(size, p1, p2);
                if (byEnds ? held.add(p1.toPoint(), p2.toPoint(), size, ink) : !run || held.add(*run, size, ink))
                    continue;
                ++refused;
                held.draw(ours);
                toolkit::drawThinLine(ours, p1, p2, ink);
            }
            held.draw(ours);
            EXPECT_TRUE(ours == theirs) << w << "x" << h << (byEnds ? " by ends" : " by runs");
            EXPECT_GT(refused, 0);
        }
    }
}

} // namespace
