#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "GdiTestSupport.h"
#include "gdi/Dc.h"
#include "gdi/Raster.h"

namespace {

using namespace gdi;
using gditest::blankImage;

enum class Clip { None, Ellipse, Checkerboard };

void PrintTo(Clip clip, std::ostream* os)
{
    *os << std::array{"None", "Ellipse", "Checkerboard"}.at(size_t(clip));
}

struct ThinLine {
    std::string name;
    QPoint a, b;
    Clip clip;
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
    }
    return std::nullopt;
}

class ThinLineAgainstReference : public ::testing::TestWithParam<ThinLine> {};

// A one-pixel pen's line lights the pixels of the line's own walk (the end left out) that lie
// in the image and the clip: the same pixels as that walk made a region and filled through it.
TEST_P(ThinLineAgainstReference, LightsTheSamePixels)
{
    const ThinLine& c = GetParam();
    QImage ours = blankImage(41, 33), reference = blankImage(41, 33);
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

INSTANTIATE_TEST_SUITE_P(Clips, ThinOutline, ::testing::Values(Clip::None, Clip::Ellipse, Clip::Checkerboard));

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
                         ::testing::Combine(::testing::Values(Clip::None, Clip::Ellipse, Clip::Checkerboard),
                                            ::testing::Values(PolyFillMode::Alternate, PolyFillMode::Winding)),
                         [](const auto& info) {
                             const Clip clip = std::get<0>(info.param);
                             const bool alternate = std::get<1>(info.param) == PolyFillMode::Alternate;
                             return std::string(std::array{"None", "Ellipse", "Checkerboard"}.at(size_t(clip))) +
                                    (alternate ? "Alternate" : "Winding");
                         });

} // namespace
