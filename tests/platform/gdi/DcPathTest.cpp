#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "gdi/Dc.h"

using namespace gdi;
using namespace gditest;

namespace {

// The one-pixel screen: vertical strips drawn down, across and up, horizontal strips across,
// down and back, all left open. Where two strips cross, the opposite turns cancel.
void buildScreen(Dc& dc, int left, int top, int right, int bottom, int step)
{
    dc.beginPath();
    for (int x = left; x <= right; x += 2 * step) {
        dc.moveTo(x, top);
        dc.lineTo(x, bottom + 1);
        dc.lineTo(x + 1, bottom + 1);
        dc.lineTo(x + 1, top - 1);
    }
    for (int y = top; y <= bottom; y += 2 * step) {
        dc.moveTo(left, y);
        dc.lineTo(right + 1, y);
        dc.lineTo(right + 1, y + 1);
        dc.lineTo(left - 1, y + 1);
    }
    dc.endPath();
}

class Checkerboard : public ::testing::TestWithParam<PolyFillMode> {};

TEST_P(Checkerboard, StepOneOverThreeByOne)
{
    Dc dc(QSize(10, 10), 96, 96);
    dc.setPolyFillMode(GetParam());
    buildScreen(dc, 0, 0, 3, 1, 1);
    const std::optional<Region> region = dc.pathToRegion();
    ASSERT_TRUE(region.has_value());
    const Region inRect(region->pixels().intersected(QRect(0, 0, 4, 2)));
    EXPECT_EQ(inRect, area({QRect(1, 0, 1, 1), QRect(3, 0, 1, 1), QRect(0, 1, 1, 1), QRect(2, 1, 1, 1)}));
    EXPECT_FALSE(dc.hasPath());
}

INSTANTIATE_TEST_SUITE_P(FillModes, Checkerboard, ::testing::Values(PolyFillMode::Alternate, PolyFillMode::Winding),
                         [](const auto& info) {
                             return std::string(info.param == PolyFillMode::Alternate ? "Alternate" : "Winding");
                         });

TEST(DcPath, NoRegionWithoutAPathOrFromAnEmptyOne)
{
    Dc dc(QSize(10, 10), 96, 96);
    EXPECT_FALSE(dc.pathToRegion().has_value());
    dc.beginPath();
    dc.moveTo(3, 3);
    dc.endPath();
    EXPECT_TRUE(dc.hasPath());
    EXPECT_FALSE(dc.pathToRegion().has_value());
    EXPECT_FALSE(dc.hasPath());
    dc.beginPath();
    dc.textOut(0, 0, QStringLiteral("   "));
    dc.endPath();
    EXPECT_FALSE(dc.pathToRegion().has_value());
}

TEST(DcPath, RecordsInsteadOfPaintingAndFillClosesOpenFigures)
{
    QImage image = blankImage(30, 30);
    Dc dc(&image);
    dc.selectBrush(Brush{BrushStyle::Solid, kRed});
    dc.selectPen(Pen{PenStyle::Null, 1, 0});
    dc.beginPath();
    dc.moveTo(5, 5);
    dc.lineTo(25, 5);
    dc.lineTo(25, 25);
    dc.lineTo(5, 25); // left open
    EXPECT_TRUE(dc.inPathBracket());
    EXPECT_FALSE(dc.hasPath());
    EXPECT_TRUE(pixelsNotOf(image, kWhite).isEmpty());
    dc.endPath();
    dc.fillPath();
    EXPECT_EQ(pixelsOf(image, kRed), area({QRect(5, 5, 20, 20)}));
    EXPECT_FALSE(dc.hasPath());
}

TEST(DcPath, StrokeLeavesOpenFiguresOpen)
{
    QImage image = blankImage(30, 30);
    Dc dc(&image);
    dc.beginPath();
    dc.moveTo(5, 5);
    dc.lineTo(20, 5);
    dc.lineTo(20, 20);
    dc.endPath();
    dc.strokePath();
    EXPECT_EQ(pixelsOf(image, kBlack), area({QRect(5, 5, 15, 1), QRect(20, 5, 1, 15)}));
}

TEST(DcPath, ReadBackTypesAndCloseFlags)
{
    Dc dc(QSize(100, 100), 96, 96);
    dc.beginPath();
    dc.moveTo(1, 1);
    dc.moveTo(2, 2); // a move on its own starts no figure
    dc.lineTo(10, 2);
    dc.polyBezierTo({{12, 4}, {12, 8}, {10, 10}});
    dc.closeFigure();
    dc.lineTo(0, 10);
    dc.endPath();
    const std::vector<PathPoint> expected{{{2, 2}, PT_MOVETO},      {{10, 2}, PT_LINETO},     {{12, 4}, PT_BEZIERTO},
                                          {{12, 8}, PT_BEZIERTO},   {{10, 10}, PT_BEZIERTO | PT_CLOSEFIGURE},
                                          {{10, 10}, PT_MOVETO},    {{0, 10}, PT_LINETO}};
    EXPECT_EQ(dc.getPath(), expected);

    dc.setPath(expected);
    EXPECT_TRUE(dc.hasPath());
    EXPECT_EQ(dc.getPath(), expected);

    dc.flattenPath();
    const std::vector<PathPoint> flat = dc.getPath();
    ASSERT_GE(flat.size(), expected.size());
    for (const PathPoint& p : flat)
        EXPECT_NE(p.type & ~PT_CLOSEFIGURE, PT_BEZIERTO);
    EXPECT_EQ(flat[flat.size() - 3], (PathPoint{{10, 10}, PT_LINETO | PT_CLOSEFIGURE}));
}

TEST(DcPath, ShapesInABracketAreClosedFigures)
{
    Dc dc(QSize(100, 100), 96, 96);
    dc.beginPath();
    dc.rectangle(10, 10, 20, 30);
    dc.ellipse(40, 40, 60, 50);
    dc.endPath();
    const std::vector<PathPoint> path = dc.getPath();
    ASSERT_FALSE(path.empty());
    int closed = 0;
    for (const PathPoint& p : path)
        closed += (p.type & PT_CLOSEFIGURE) ? 1 : 0;
    EXPECT_EQ(closed, 2);
    // The rectangle's figure fills what the null-pen rectangle fills.
    const std::optional<Region> region = dc.pathToRegion();
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(Region(region->pixels().intersected(QRect(0, 0, 30, 35))), area({QRect(10, 10, 9, 19)}));
}

TEST(DcPath, BeginPathDiscardsAndAbortEnds)
{
    Dc dc(QSize(100, 100), 96, 96);
    dc.beginPath();
    dc.rectangle(0, 0, 5, 5);
    dc.endPath();
    dc.beginPath();
    dc.endPath();
    EXPECT_TRUE(dc.getPath().empty());
    dc.beginPath();
    dc.rectangle(0, 0, 5, 5);
    dc.abortPath();
    EXPECT_FALSE(dc.inPathBracket());
    EXPECT_FALSE(dc.hasPath());
}

} // namespace

// A text far larger than the area, laid out from above its left edge: while an area is set,
// the region keeps to it and there holds exactly the pixels of the whole outline's region,
// and a fill paints exactly what the whole outline covers there.
class VisibleArea : public ::testing::TestWithParam<PolyFillMode> {
protected:
    static void layOut(Dc& dc)
    {
        Font font;
        font.height = -90;
        dc.selectFont(font);
        dc.setPolyFillMode(GetParam());
        dc.beginPath();
        dc.textOut(-37, -21, QStringLiteral("W&8@O%"));
        dc.endPath();
    }
    static QRegion wholeOutline(Dc& dc) { return rasterise(dc.currentPath(), GetParam()); }
    static constexpr QRect kShown{7, 5, 20, 12};
};

TEST_P(VisibleArea, RegionKeepsToTheAreaSetWhileItIsHeld)
{
    Dc dc(QSize(400, 400), 96, 96);
    {
        const VisibleAreaGuard area(dc, kShown);
        EXPECT_EQ(dc.visibleArea(), kShown);
        layOut(dc);
        const QRegion whole = wholeOutline(dc);
        const std::optional<Region> region = dc.pathToRegion();
        ASSERT_TRUE(region.has_value());
        EXPECT_EQ(*region, Region(whole.intersected(kShown)));
        EXPECT_FALSE(region->isEmpty());
    }
    EXPECT_EQ(dc.visibleArea(), std::nullopt);
    layOut(dc);
    const QRegion whole = wholeOutline(dc);
    EXPECT_EQ(dc.pathToRegion(), Region(whole));
}

TEST_P(VisibleArea, FillPaintsWhatTheWholeOutlineCoversThere)
{
    for (const std::optional<QRect>& shown : {std::optional<QRect>(), std::optional<QRect>(kShown)}) {
        QImage image = blankImage(40, 30);
        Dc dc(&image);
        const VisibleAreaGuard area(dc, shown);
        layOut(dc);
        const QRegion whole = wholeOutline(dc).intersected(shown.value_or(image.rect()));
        dc.selectBrush(Brush{BrushStyle::Solid, 0});
        dc.fillPath();
        EXPECT_EQ(pixelsNotOf(image, kWhite), Region(whole));
        EXPECT_FALSE(whole.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(FillModes, VisibleArea, ::testing::Values(PolyFillMode::Alternate, PolyFillMode::Winding),
                         [](const auto& info) {
                             return std::string(info.param == PolyFillMode::Alternate ? "Alternate" : "Winding");
                         });

namespace {

// Rings of curves in a row, some open and some closed, reaching past every side of a small
// area and lying wholly beyond it, as the letters of a long outlined text do; and below them
// a line on its own, at y = 78.
void strokeRings(Dc& dc, int width)
{
    PenGuard pen(dc, Pen{PenStyle::Solid, width, kRed});
    dc.beginPath();
    for (int i = 0; i < 14; ++i) {
        const int x = -20 + i * 17, y = (i % 3) * 10 - 6;
        dc.moveTo(x, y + 10);
        dc.polyBezierTo({{x + 2, y - 4}, {x + 22, y - 4}, {x + 24, y + 10}});
        dc.lineTo(x + 20, y + 40 + i);
        if (i % 2 == 0)
            dc.closeFigure();
    }
    dc.moveTo(150, 78);
    dc.lineTo(190, 78);
    dc.endPath();
    dc.strokePath();
}

struct AreaStrokeCase {
    const char* name;
    int width;
    QRect area;
};

void PrintTo(const AreaStrokeCase& row, std::ostream* os)
{
    *os << row.name;
}

class WidePenInArea : public ::testing::TestWithParam<AreaStrokeCase> {};

// A wide pen stroked where only a part of the image can show leaves that part as a stroke of
// the whole image does, and nothing outside it.
TEST_P(WidePenInArea, GivesTheWholeStrokesPixelsThere)
{
    const AreaStrokeCase& c = GetParam();
    QImage whole = blankImage(200, 90);
    Dc wholeDc(&whole);
    strokeRings(wholeDc, c.width);

    QImage part = blankImage(200, 90);
    Dc partDc(&part);
    partDc.setVisibleArea(c.area);
    strokeRings(partDc, c.width);

    const QRegion shown = QRegion(c.area).intersected(QRect(0, 0, 200, 90));
    const QRegion expected = pixelsOf(whole, kRed).pixels().intersected(shown);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(pixelsOf(part, kRed).pixels(), expected);
}

INSTANTIATE_TEST_SUITE_P(Areas, WidePenInArea,
                         ::testing::Values(AreaStrokeCase{"MiddleWidth2", 2, QRect(60, 20, 50, 30)},
                                           AreaStrokeCase{"MiddleWidth5", 5, QRect(60, 20, 50, 30)},
                                           AreaStrokeCase{"ThinBandWidth9", 9, QRect(33, 0, 4, 90)},
                                           // A figure just beyond the edge still reaches into it.
                                           AreaStrokeCase{"BelowTheLineWidth9", 9, QRect(140, 81, 60, 9)},
                                           AreaStrokeCase{"PastTheImageWidth4", 4, QRect(150, -40, 120, 80)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
