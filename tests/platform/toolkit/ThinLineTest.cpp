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

} // namespace
