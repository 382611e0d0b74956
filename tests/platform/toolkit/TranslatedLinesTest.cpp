#include <gtest/gtest.h>

#include <random>

#include "toolkit/PictureDraw.h"
#include "toolkit/TranslatedLines.h"

namespace {

constexpr QRgb kPaper = 0xFFFFFFFFu;

// A slanted line crossing a picture, moved sideways a pixel at a time in either direction,
// steep and shallow, rising and falling, with repeats of the last line, jumps, other slopes and
// lines that miss a row among them, held and written row by row the way a canvas uses it (a
// refused line draws those held, then itself): the pixels of drawing every line in turn.
TEST(TranslatedLines, MatchDrawingEachLine)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<QRgb> colour(0, 0xFFFFFF);
    std::uniform_int_distribution<int> kind(0, 19);
    const auto line = [](QImage& image, QPoint a, QPoint b, QRgb ink) {
        toolkit::drawLineThroughClip(image, std::nullopt, a, b, ink, 1);
    };
    for (const QSize size : {QSize(37, 23), QSize(23, 37), QSize(60, 9), QSize(9, 60), QSize(1, 1), QSize(5, 2)}) {
        const int w = size.width(), h = size.height();
        // Down the picture from above it to below it, or up; steep or shallow; leaning either way.
        for (const QPoint delta : {QPoint(-(w + 4), h + 6), QPoint(w / 2 + 1, h + 6), QPoint(3 * (h + 7), h + 6),
                                   QPoint(-(w + 9), -(h + 6)), QPoint(-(h + 2), h + 6)}) {
            const int top = delta.y() > 0 ? -3 : h + 2;
            std::uniform_int_distribution<int> place(-std::abs(delta.x()) - 4, w + std::abs(delta.x()) + 4);
            QImage ours(size, QImage::Format_RGB32), theirs(size, QImage::Format_RGB32);
            ours.fill(kPaper);
            theirs.fill(kPaper);
            toolkit::TranslatedLines held;
            int k = place(random), direction = 1, refused = 0, accepted = 0;
            for (int i = 0; i < 300; ++i) {
                QPoint a(k, top), b = a + delta;
                switch (kind(random)) {
                case 0: // a jump
                    k = place(random);
                    a = QPoint(k, top), b = a + delta;
                    break;
                case 1: // turning round
                    direction = -direction;
                    break;
                case 2: // another slope
                    b += QPoint(1, 0);
                    break;
                case 3: // stops inside
                    b = a + QPoint(delta.x() / 2, delta.y() / 2);
                    break;
                case 4: // the same line again
                    break;
                default:
                    k += direction;
                    a = QPoint(k, top), b = a + delta;
                }
                const QRgb ink = 0xFF000000u | colour(random);
                line(theirs, a, b, ink);
                if (held.add(a, b, size, ink)) {
                    ++accepted;
                    continue;
                }
                ++refused;
                held.draw(ours);
                line(ours, a, b, ink);
            }
            held.draw(ours);
            EXPECT_TRUE(ours == theirs) << w << "x" << h << " lines moved by (" << delta.x() << ", " << delta.y() << ")";
            EXPECT_GT(refused, 0);
            EXPECT_GT(accepted, 100);
        }
    }
}

} // namespace
