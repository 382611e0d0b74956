/*
 * Checks that EllipseRings, which collects outlines and draws them together, gives exactly the
 * pixels of a QPainter drawing them one after another. Both start from the same patterned
 * background and use the same colours, and the differing pixels are counted, with 0 required.
 * Coverage kept by one draw is shared between EllipseRings objects, so each test first drops it.
 * The later tests then draw repeatedly to show that kept coverage is right for equal outlines and
 * not used for others.
 */
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/EllipseRings.h"

namespace {

using toolkit::EllipseOutline;
using toolkit::EllipseRings;

// A background where every pixel differs from its neighbours, so a pixel written that no
// outline covers shows.
QImage patterned(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    // The seed shifts red and green only: pixel (1, 2) is (7, 26, 3) with seed 0 and (57, 76, 3)
    // with seed 50.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) & 0xFF, (y * 13 + seed) & 0xFF, (x ^ y) & 0xFF));
    return image;
}

std::vector<QRgb> coloursFor(size_t count, uint32_t seed)
{
    std::vector<QRgb> colours;
    // Multiplying with 32-bit wrap-around spreads neighbouring indices far apart, so outlines
    // drawn in the wrong order show. The shift leaves 24 bits of colour below the opaque alpha:
    // with seed 1, index 0 gives 0xFF9E3779 and index 1 gives 0xFF3C6EF3.
    for (size_t k = 0; k < count; ++k)
        colours.push_back(0xFF000000u | ((uint32_t(k) + seed) * 2654435761u >> 8));
    return colours;
}

// The straightforward drawing: one painter per outline, as the picture buffer draws them.
QImage drawnInTurn(QImage image, const std::vector<EllipseOutline>& outlines, const std::vector<QRgb>& colours,
                   int penWidth)
{
    for (size_t k = 0; k < outlines.size(); ++k) {
        QPainter painter(&image);
        // A width of 0 is drawn as 1, and the rings must treat it the same way.
        QPen pen(QColor::fromRgb(colours[k]), std::max(1, penWidth));
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        const EllipseOutline& o = outlines[k];
        // The half moves the centre from the pixel's corner to its middle: (100, 100) becomes
        // (100.5, 100.5).
        painter.drawEllipse(QPointF(o.centre.x() + 0.5, o.centre.y() + 0.5), o.radiusX, o.radiusY);
    }
    return image;
}

QImage drawnAsRings(QImage image, const std::vector<EllipseOutline>& outlines, const std::vector<QRgb>& colours,
                    int penWidth)
{
    EllipseRings rings;
    for (size_t k = 0; k < outlines.size(); ++k)
        rings.add(outlines[k], colours[k]);
    rings.draw(image, penWidth);
    return image;
}

int differingPixels(const QImage& a, const QImage& b)
{
    // Goes by the size of a, so both images must have the same size.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// Concentric outlines from the centre out, a step apart, the vertical radius a fraction of
// the horizontal: a gradient's rings.
std::vector<EllipseOutline> rings(QPoint centre, int count, double step, double aspect)
{
    std::vector<EllipseOutline> outlines;
    // The first outline has radius 0, a mere point. With 49 outlines, step 41/97 and aspect 97/41,
    // the last has radii of about 20.3 across and 48 down.
    for (int p = 0; p < count; ++p)
        outlines.push_back({centre, p * step, p * step * aspect});
    return outlines;
}

struct Case {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and no
    // two cases may share it.
    std::string name;
    QSize size;
    int penWidth;
    std::vector<EllipseOutline> outlines;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class RingsAgainstPainter : public ::testing::TestWithParam<Case> {};

TEST_P(RingsAgainstPainter, DrawTheSamePixels)
{
    const Case& c = GetParam();
    const std::vector<QRgb> colours = coloursFor(c.outlines.size(), 1);
    EllipseRings::forgetKeptCoverage();
    const QImage expected = drawnInTurn(patterned(c.size, 0), c.outlines, colours, c.penWidth);
    EXPECT_EQ(differingPixels(drawnAsRings(patterned(c.size, 0), c.outlines, colours, c.penWidth), expected), 0);
}

std::vector<Case> cases()
{
    // Besides plain gradients, the cases cover outlines cut off by the picture's edges, one wholly
    // outside it (centre (100, 100), radius 5, in 73 by 51 pixels), and radii of 0 in one or both
    // directions.
    std::vector<Case> all{
        {"GradientCircles", {200, 200}, 2, rings({100, 100}, 101, 1.0, 1.0)},
        {"OddWideEllipses", {157, 83}, 2, rings({78, 41}, 79, 1.0, 83.0 / 157)},
        {"OddTallEllipses", {41, 97}, 2, rings({20, 48}, 49, 41.0 / 97, 97.0 / 41)},
        {"FractionalRadiiWidePen", {61, 47}, 3, rings({30, 23}, 40, 0.73, 0.61)},
        {"OnePixelPen", {33, 29}, 1, rings({16, 14}, 20, 0.9, 1.1)},
        {"UnsetPenIsOnePixel", {33, 29}, 0, rings({16, 14}, 20, 0.9, 1.1)},
        {"LargerThanThePicture", {50, 40}, 2, rings({25, 20}, 60, 2.5, 0.9)},
        {"OffCentreAndOutside", {73, 51}, 2,
         {{{-10, 60}, 30, 20.5}, {{70, -5}, 12.25, 40}, {{36, 25}, 80, 3}, {{100, 100}, 5, 5}, {{10, 10}, 7.5, 7.5}}},
        {"FlatAndPointOutlines", {40, 30}, 2,
         {{{20, 15}, 0, 0}, {{20, 15}, 12, 0}, {{20, 15}, 0, 9}, {{5, 5}, 0, 0.5}, {{30, 20}, 3.5, 0}}},
    };
    return all;
}

INSTANTIATE_TEST_SUITE_P(Cases, RingsAgainstPainter, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// What one draw keeps serves the next draw of the same outlines: new colours and a new
// background must still come out as drawing in turn gives them.
TEST(EllipseRings, RedrawWithNewColoursOverANewBackground)
{
    const QSize size(97, 71);
    const std::vector<EllipseOutline> outlines = rings({48, 35}, 49, 1.0, 71.0 / 97);
    EllipseRings::forgetKeptCoverage();
    // Round 0 starts with nothing kept; rounds 1 and 2 repeat its outlines, size and pen, changing
    // only colours and background.
    for (const int round : {0, 1, 2}) {
        const std::vector<QRgb> colours = coloursFor(outlines.size(), uint32_t(round * 1000));
        const QImage expected = drawnInTurn(patterned(size, round * 50), outlines, colours, 2);
        EXPECT_EQ(differingPixels(drawnAsRings(patterned(size, round * 50), outlines, colours, 2), expected), 0)
            << "round " << round;
    }
}

// Each draw changes one thing of the one before; what was kept for the one before must not
// serve it. Every change shows in the pixels, so a wrong reuse would.
TEST(EllipseRings, RedrawOfOtherOutlinesOrPictureDoesNotTakeWhatWasKept)
{
    const std::vector<EllipseOutline> base = rings({30, 25}, 30, 1.0, 0.8);
    // Works on a fresh copy of base, so the changes do not add up: the row with the moved centre
    // has its old radius again. Index 20 needs base to hold at least 21 outlines; it holds 30.
    const auto changed = [&](auto change) {
        std::vector<EllipseOutline> outlines = base;
        change(outlines);
        return outlines;
    };
    struct Draw {
        const char* name;
        QSize size;
        int penWidth;
        std::vector<EllipseOutline> outlines;
    };
    const std::vector<Draw> draws{
        {"first", {61, 51}, 2, base},
        {"larger picture", {80, 64}, 2, base},
        {"smaller picture", {45, 38}, 2, base},
        {"wider pen", {45, 38}, 3, base},
        {"one radius a quarter more", {45, 38}, 3, changed([](auto& o) { o[20].radiusX += 0.25; })},
        {"centre moved", {45, 38}, 3, changed([](auto& o) { o[20].centre += QPoint(0, 1); })},
        {"last outline left out", {45, 38}, 3, changed([](auto& o) { o.pop_back(); })},
        {"one outline more", {45, 38}, 3, changed([](auto& o) { o.push_back({{30, 25}, 2.5, 2}); })},
    };
    // Called once, before the loop. Inside it, nothing would be kept from one draw to the next and
    // the test would prove nothing.
    EllipseRings::forgetKeptCoverage();
    QImage before;
    for (const Draw& d : draws) {
        // The seed stays the same, so an outline's colour depends on its index alone and
        // differences come from the geometry.
        const std::vector<QRgb> colours = coloursFor(d.outlines.size(), 7);
        const QImage expected = drawnInTurn(patterned(d.size, 3), d.outlines, colours, d.penWidth);
        // Only pictures of equal size can be compared, which holds from the wider pen on; the null
        // image before the first draw never matches. A row that changed no pixel could not reveal
        // a wrong reuse, so it stops the test.
        if (before.size() == d.size) {
            ASSERT_GT(differingPixels(before, expected), 0) << d.name << " changes no pixel";
        }
        EXPECT_EQ(differingPixels(drawnAsRings(patterned(d.size, 3), d.outlines, colours, d.penWidth), expected), 0)
            << d.name;
        before = expected;
    }
}

} // namespace
