#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GdiTestSupport.h"
#include "gdi/Dc.h"
#include "gdi/Raster.h"

namespace {

using namespace gdi;
using gditest::blankImage;

// Beyond: an ellipse that reaches past every edge of the image; Huge: a clip millions of
// pixels across with a hole in the image; Empty: a clip of no pixels, which is not the same
// as no clip.
enum class Clip { None, Ellipse, Checkerboard, Beyond, Huge, Empty };

std::string nameOf(Clip clip)
{
    return std::array{"None", "Ellipse", "Checkerboard", "Beyond", "Huge", "Empty"}.at(size_t(clip));
}

void PrintTo(Clip clip, std::ostream* os)
{
    *os << nameOf(clip);
}

struct ThinLine {
    std::string name;
    QPoint a, b;
    Clip clip;
    QSize size{41, 33};
};

void PrintTo(const ThinLine& row, std::ostream* os)
{
    *os << row.name;
}

std::optional<Region> clipOf(Clip clip)
{
    switch (clip) {
    case Clip::None: return std::nullopt;
    case Clip::Ellipse: return Region::ellipse(4, 3, 38, 30);
    case Clip::Checkerboard: {
        QRegion cells;
        for (int y = 0; y < 33; ++y)
            for (int x = (y % 2); x < 41; x += 2)
                cells += QRect(x, y, 1, 1);
        return Region(cells);
    }
    case Clip::Beyond: return Region::ellipse(-12, -9, 50, 45);
    case Clip::Huge: return Region(QRegion(-3000000, -3000000, 6000000, 6000000).subtracted(QRegion(10, 9, 6, 5)));
    case Clip::Empty: return Region();
    }
    return std::nullopt;
}

class ThinLineAgainstReference : public ::testing::TestWithParam<ThinLine> {};

// A one-pixel pen's line lights the pixels of the line's own walk (the end left out) that lie
// in the image and the clip: the same pixels as that walk made a region and filled through it.
TEST_P(ThinLineAgainstReference, LightsTheSamePixels)
{
    const ThinLine& c = GetParam();
    QImage ours = blankImage(c.size.width(), c.size.height());
    QImage reference = ours;
    Dc dc(&ours);
    dc.selectClipRegion(clipOf(c.clip));
    dc.selectPen(Pen{PenStyle::Solid, 1, gditest::kRed});
    dc.moveTo(c.a.x(), c.a.y());
    dc.lineTo(c.b.x(), c.b.y());

    std::vector<QPoint> pixels;
    raster::linePixels(c.a, c.b, pixels);
    Dc plain(&reference);
    plain.selectClipRegion(clipOf(c.clip));
    plain.fillRegion(Region(raster::pixelsToRegion(pixels)), gditest::kRed);
    EXPECT_EQ(ours, reference);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ThinLineAgainstReference,
    ::testing::ValuesIn(std::vector<ThinLine>{
        {"level", {2, 5}, {30, 5}, Clip::None},
        {"levelBackwards", {30, 6}, {2, 6}, Clip::None},
        {"upright", {7, 1}, {7, 31}, Clip::None},
        {"uprightBackwards", {8, 31}, {8, 1}, Clip::None},
        {"shallow", {1, 2}, {39, 17}, Clip::None},
        {"steepBackwards", {35, 31}, {20, 0}, Clip::None},
        {"diagonal", {0, 0}, {32, 32}, Clip::None},
        {"overEveryEdge", {-20, -9}, {70, 50}, Clip::None},
        {"outside", {-9, 2}, {-2, 30}, Clip::None},
        {"onePixel", {5, 5}, {6, 5}, Clip::None},
        {"noPixel", {5, 5}, {5, 5}, Clip::None},
        {"levelThroughEllipse", {0, 16}, {41, 16}, Clip::Ellipse},
        {"uprightThroughEllipse", {20, -4}, {20, 40}, Clip::Ellipse},
        {"slantedThroughEllipse", {40, 0}, {0, 32}, Clip::Ellipse},
        {"levelThroughCheckerboard", {0, 9}, {41, 9}, Clip::Checkerboard},
        {"uprightThroughCheckerboard", {13, 0}, {13, 33}, Clip::Checkerboard},
        {"slantedThroughCheckerboard", {3, 30}, {37, 4}, Clip::Checkerboard},
        // Lines whose walk lies mostly outside the picture, as long diagonals across a small
        // surface do: the parts inside must be the walk's own pixels, not a walk restarted at
        // the edge.
        {"downRightFromFarAbove", {-57, -70}, {29, 16}, Clip::None},
        {"downLeftIntoTheImage", {90, -40}, {20, 30}, Clip::None},
        {"upRightOutOfTheImage", {3, 30}, {60, -27}, Clip::None},
        {"upLeftThroughACorner", {45, 4}, {-9, -50}, Clip::None},
        {"grazesTheBottomRightCorner", {70, 0}, {0, 70}, Clip::None},
        {"shallowEnteringFromTheLeft", {-300, -40}, {30, 20}, Clip::None},
        {"steepLeavingThroughTheBottom", {12, 2}, {30, 200}, Clip::None},
        {"shallowUpFromFarRight", {1000, 40}, {-1000, 8}, Clip::None},
        {"steepAcrossAllRows", {-3, -500}, {44, 500}, Clip::None},
        {"farEnds", {-100000, -99990}, {100000, 100010}, Clip::None},
        {"passesBelow", {-10, 40}, {60, 34}, Clip::None},
        {"passesRightOf", {45, -5}, {52, 40}, Clip::None},
        {"endsJustInside", {-20, -20}, {1, 1}, Clip::None},
        {"startsOnTheLastPixel", {40, 32}, {90, 82}, Clip::None},
        {"downRightOddImage", {-40, -3}, {30, 67}, Clip::None, {17, 9}},
        {"downLeftOddImage", {50, -30}, {-10, 30}, Clip::None, {19, 7}},
        {"onePixelImage", {-5, -5}, {5, 5}, Clip::None, {1, 1}},
        {"diagonalsThroughEllipse", {-30, -25}, {60, 65}, Clip::Ellipse},
        {"antiDiagonalThroughEllipse", {70, -20}, {-10, 60}, Clip::Ellipse},
        {"diagonalThroughCheckerboard", {-7, 0}, {50, 57}, Clip::Checkerboard},
        {"offDiagonalThroughCheckerboard", {-6, 0}, {51, 57}, Clip::Checkerboard},
        {"shallowThroughCheckerboard", {-60, 40}, {90, 0}, Clip::Checkerboard},
        {"diagonalThroughClipBeyondEdges", {-30, -20}, {60, 70}, Clip::Beyond},
        {"steepThroughClipBeyondEdges", {30, -40}, {15, 80}, Clip::Beyond},
        {"uprightThroughClipBeyondEdges", {3, -40}, {3, 80}, Clip::Beyond},
        {"levelThroughClipBeyondEdges", {-40, 4}, {80, 4}, Clip::Beyond},
        {"diagonalThroughHugeClip", {-30, -29}, {60, 61}, Clip::Huge},
        {"farEndsThroughHugeClip", {-100000, -99990}, {100000, 100010}, Clip::Huge},
        {"diagonalThroughEmptyClip", {0, 0}, {32, 32}, Clip::Empty},
        {"uprightThroughEmptyClip", {5, 0}, {5, 32}, Clip::Empty},
    }),
    [](const auto& info) { return info.param.name; });

// Outlines stroked with a one-pixel pen: the region of every line's walk, filled through the
// clip.
class ThinOutline : public ::testing::TestWithParam<Clip> {};

TEST_P(ThinOutline, LightsTheWalkOfEveryLine)
{
    QImage ours = blankImage(41, 33), reference = blankImage(41, 33);
    Dc dc(&ours);
    dc.selectClipRegion(clipOf(GetParam()));
    dc.selectPen(Pen{PenStyle::Solid, 0, gditest::kBlue});
    dc.beginPath();
    dc.ellipse(-6, 2, 30, 40);
    dc.moveTo(40, 0);
    dc.polyBezierTo({{10, 5}, {50, 20}, {2, 31}});
    dc.endPath();
    const QPainterPath outline = dc.currentPath();
    dc.strokePath();

    Dc plain(&reference);
    plain.selectClipRegion(clipOf(GetParam()));
    plain.fillRegion(Region(raster::stroke(outline, 1)), gditest::kBlue);
    EXPECT_EQ(ours, reference);
}

INSTANTIATE_TEST_SUITE_P(Clips, ThinOutline,
                         ::testing::Values(Clip::None, Clip::Ellipse, Clip::Checkerboard, Clip::Beyond, Clip::Huge),
                         [](const auto& info) { return nameOf(info.param); });

// Filled shapes and text: the pixels whose centres lie inside, the same as the outline made
// a region and filled through the clip, under either fill mode.
class FilledOutline : public ::testing::TestWithParam<std::tuple<Clip, PolyFillMode>> {};

TEST_P(FilledOutline, FillsTheOutlinesRegion)
{
    const auto [clip, mode] = GetParam();
    QImage ours = blankImage(41, 33), reference = blankImage(41, 33);
    Dc dc(&ours);
    dc.selectClipRegion(clipOf(clip));
    dc.setPolyFillMode(mode);
    dc.beginPath();
    dc.ellipse(-6, 2, 30, 40);
    dc.polygon({{40, 0}, {3, 12}, {37, 30}, {20, -5}, {12, 31}});
    // Rows whose spans lie wholly left, right, above or below the image.
    dc.polygon({{-20, 4}, {-8, 4}, {-8, 20}, {-20, 20}});
    dc.polygon({{45, 20}, {60, 20}, {52, 40}});
    dc.polygon({{5, -30}, {30, -9}, {2, -4}});
    dc.textOut(8, 6, QStringLiteral("Wg"));
    dc.endPath();
    const QPainterPath outline = dc.currentPath();
    dc.selectPen(Pen{PenStyle::Null, 1, gditest::kBlack});
    dc.selectBrush(Brush{BrushStyle::Solid, gditest::kBlue});
    dc.fillPath();

    Dc plain(&reference);
    plain.selectClipRegion(clipOf(clip));
    plain.fillRegion(Region(rasterise(outline, mode)), gditest::kBlue);
    EXPECT_EQ(ours, reference);
    EXPECT_NE(ours, blankImage(41, 33));
}

INSTANTIATE_TEST_SUITE_P(ClipsAndModes, FilledOutline,
                         ::testing::Combine(::testing::Values(Clip::None, Clip::Ellipse, Clip::Checkerboard, Clip::Beyond),
                                            ::testing::Values(PolyFillMode::Alternate, PolyFillMode::Winding)),
                         [](const auto& info) {
                             const bool alternate = std::get<1>(info.param) == PolyFillMode::Alternate;
                             return nameOf(std::get<0>(info.param)) + (alternate ? "Alternate" : "Winding");
                         });

// The walk's pixels inside a box, in the walk's order.
::testing::AssertionResult walksAlike(QPoint a, QPoint b, const QRect& box)
{
    std::vector<QPoint> walk, within;
    raster::walkLine(a, b, [&](QPoint p) {
        if (box.contains(p))
            walk.push_back(p);
    });
    raster::walkLineWithin(a, b, box, [&](int x, int y) { within.emplace_back(x, y); });
    if (within == walk)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "line (" << a.x() << ", " << a.y() << ") to (" << b.x() << ", " << b.y()
                                         << ") in box (" << box.x() << ", " << box.y() << ") " << box.width() << " x "
                                         << box.height() << ": " << within.size() << " pixels, the walk has "
                                         << walk.size();
}

// A line's pixels kept inside a box, found without stepping the parts outside, are exactly the
// plain walk's pixels inside the box: every line between the points of a small grid (every
// slope and direction) against boxes that cut it anywhere, then long lines of every slope
// whose walk lies mostly outside the box.
TEST(LineWithin, AreThePlainWalksPixelsInsideTheBox)
{
    const std::array boxes{QRect(-2, -3, 5, 4), QRect(0, 0, 1, 1), QRect(-9, -9, 19, 19), QRect(3, -6, 2, 13),
                           QRect(-6, 1, 13, 1), QRect(4, 4, 0, 0)};
    for (const QRect& box : boxes)
        for (int ay = -6; ay <= 6; ++ay)
            for (int ax = -6; ax <= 6; ++ax)
                for (int by = -6; by <= 6; ++by)
                    for (int bx = -6; bx <= 6; ++bx)
                        ASSERT_TRUE(walksAlike({ax, ay}, {bx, by}, box));

    uint32_t seed = 12345;
    const auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(2 * range + 1)) - range;
    };
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(walksAlike({next(900), next(700)}, {next(900), next(700)}, QRect(-20, -15, 41, 33)));
}

} // namespace
