#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "CurvixLibrary.h"
#include "GuideCurves.h"
#include "TestFonts.h"
#include "modFX.h"

namespace {

using curvix::EnvelopeText;
using curvix::Guides;

constexpr gdi::Color kWhite = 0xFFFFFF;
constexpr gdi::Color kInk = 0x000000;

// A white image with a context that draws on it, the test font at 500 points selected.
class ArtCanvas : public testing::Test {
protected:
    void SetUp() override
    {
        curvix::errorRecord().clear();
        image = QImage(220, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        dc = std::make_unique<gdi::Dc>(&image);
        gdi::Font font;
        font.faceName = qlytest::kSansFamily;
        font.height = gdi::Font::heightForPoints(500, 96);
        dc->selectFont(font);
    }
    void TearDown() override { curvix::errorRecord().clear(); }

    Guides guides(int32_t shape) { return *curvix::buildGuides(shape, {199, 99}); }

    EnvelopeText envelope(const Guides& g, const QString& text, bool outlineOnly = false)
    {
        return EnvelopeText{g.top, g.bottom, text, outlineOnly, 0, 0, 0, kInk};
    }

    std::vector<QPoint> ink() const
    {
        std::vector<QPoint> points;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (gdi::fromQRgb(image.pixel(x, y)) != kWhite)
                    points.push_back({x, y});
        return points;
    }

    QImage image;
    std::unique_ptr<gdi::Dc> dc;
};

// The warped text of shape 10 lies between its two guides in every column and stretches
// from the first column to the last.
TEST_F(ArtCanvas, ConvexTextLiesBetweenItsGuidesAndReachesBothEnds)
{
    const Guides g = guides(curvix::vbShapeConvexUp);
    curvix::ScreenTextEffect(*dc, envelope(g, "HELLO"));
    const std::vector<QPoint> points = ink();
    ASSERT_FALSE(points.empty());
    int left = image.width(), right = -1;
    for (const QPoint& p : points) {
        ASSERT_LT(p.x(), int(g.top.size()));
        EXPECT_GE(p.y(), g.top[size_t(p.x())].y - 1) << "column " << p.x();
        EXPECT_LE(p.y(), g.bottom[size_t(p.x())].y + 1) << "column " << p.x();
        left = std::min(left, p.x());
        right = std::max(right, p.x());
    }
    // Only the letters' side bearings separate the ink from the envelope's ends.
    EXPECT_LE(left, 10);
    EXPECT_GE(right, 189);
}

// A stroke of width 0 is one pixel wide along the filled letters' edges: far less ink, none of
// it farther than a pixel from the fill, and the inside of the letters left empty.
TEST_F(ArtCanvas, OutlineOfWidthZeroTracesTheFilledText)
{
    const Guides g = guides(curvix::vbShapeRegular);
    curvix::ScreenTextEffect(*dc, envelope(g, "HI"));
    const QImage filled = image;
    const size_t filledInk = ink().size();
    image.fill(Qt::white);
    curvix::ScreenTextEffect(*dc, envelope(g, "HI", true));
    const std::vector<QPoint> outline = ink();
    ASSERT_FALSE(outline.empty());
    EXPECT_LT(outline.size() * 3, filledInk);
    auto filledNear = [&](QPoint p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (filled.valid(p.x() + dx, p.y() + dy) && gdi::fromQRgb(filled.pixel(p.x() + dx, p.y() + dy)) != kWhite)
                    return true;
        return false;
    };
    for (const QPoint& p : outline)
        ASSERT_TRUE(filledNear(p)) << p.x() << "," << p.y();
    // The pen and brush in the context are as they were.
    EXPECT_EQ(dc->pen(), gdi::Pen{});
    EXPECT_EQ(dc->brush(), gdi::Brush{});
}

// Every contour of a stroked text is closed, not only the last one: the inside of neither
// "I" can be reached from outside without crossing ink.
TEST_F(ArtCanvas, OutlineContoursAreClosed)
{
    const Guides g = guides(curvix::vbShapeRegular);
    curvix::ScreenTextEffect(*dc, envelope(g, "II", true));
    QRect box;
    for (const QPoint& p : ink())
        box |= QRect(p, QSize(1, 1));
    ASSERT_GT(box.width(), 8);
    std::vector<QPoint> open{{0, 0}};
    QImage reached(image.size(), QImage::Format_Mono);
    reached.fill(0);
    while (!open.empty()) {
        const QPoint p = open.back();
        open.pop_back();
        if (!image.valid(p) || reached.pixelIndex(p) || gdi::fromQRgb(image.pixel(p)) != kWhite)
            continue;
        reached.setPixel(p, 1);
        open.insert(open.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    // Along the middle row, the white inside of each letter is enclosed; only the gap between
    // the letters is reached from outside.
    const int row = box.center().y();
    int enclosed = 0;
    for (int x = box.left() + 1; x <= box.right(); ++x) {
        const bool runStarts = gdi::fromQRgb(image.pixel(x, row)) == kWhite &&
                               gdi::fromQRgb(image.pixel(x - 1, row)) != kWhite;
        if (runStarts && !reached.pixelIndex(x, row))
            ++enclosed;
    }
    EXPECT_EQ(enclosed, 2);
}

TEST_F(ArtCanvas, EmptyTextDrawsNothingAndRaisesNothing)
{
    const Guides g = guides(curvix::vbShapeArchUp);
    EXPECT_NO_THROW(curvix::ScreenTextEffect(*dc, envelope(g, "")));
    EXPECT_TRUE(ink().empty());
    EXPECT_FALSE(curvix::errorRecord().pending());
}

// The effects pass over a failing step; the failure must not stay in the error record, where
// it would be reported with the next, unrelated failure.
TEST_F(ArtCanvas, SwallowedFailureLeavesNoRecord)
{
    const Guides g = guides(curvix::vbShapeRegular);
    EnvelopeText t = envelope(g, "I");
    t.xOffset = INT32_MAX;
    EXPECT_NO_THROW(curvix::ScreenTextEffect(*dc, t));
    EXPECT_FALSE(curvix::errorRecord().pending());

    curvix::errorRecord().LastErrLine = 4;
    curvix::errorRecord().LastErrFunction = "Paint";
    curvix::ScreenTextEffect(*dc, t);
    EXPECT_EQ(curvix::errorRecord().LastErrFunction, "Paint") << "a record already pending stays";
}

TEST_F(ArtCanvas, RenderingABezierCutShortRaisesNineAndRecordsIt)
{
    curvix::Outline o{{{0, 0}, {10, 10}, {20, 0}}, {gdi::PT_MOVETO, gdi::PT_BEZIERTO, gdi::PT_BEZIERTO}};
    try {
        curvix::RenderPathPoints(*dc, o, false, 0, 0, 0, kInk);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kSubscriptOutOfRange);
        EXPECT_EQ(e.source(), "modFX");
    }
    EXPECT_EQ(curvix::errorRecord().LastErrFunction, "RenderPathPoints");
    EXPECT_EQ(dc->brush(), gdi::Brush{});
}

curvix::CircleText circleText(const QString& text, int32_t shape)
{
    return {text, 110, 60, 20, false, false, qlytest::kSansFamily, shape};
}

void fillPath(gdi::Dc& dc)
{
    gdi::BrushGuard brush(dc, gdi::Brush{gdi::BrushStyle::Solid, kInk});
    dc.fillPath();
}

// Upper-half letters hang inside the circle above its centre; lower-half letters stand below
// it. Nothing reaches beyond the given radius by more than the letters' own slack.
TEST_F(ArtCanvas, CircleTextKeepsToItsHalfOfTheCircle)
{
    for (int32_t shape : {curvix::vbShapeCircleTopHalf, curvix::vbShapeCircleBottomHalf}) {
        image.fill(Qt::white);
        const gdi::Font before = dc->font();
        float radius = 55;
        dc->beginPath();
        curvix::CircleTextEffect(*dc, circleText("ABC", shape), radius);
        dc->endPath();
        fillPath(*dc);
        EXPECT_FLOAT_EQ(radius, 35.0f) << "the radius is reduced in place";
        EXPECT_EQ(dc->font(), before);
        const std::vector<QPoint> points = ink();
        ASSERT_FALSE(points.empty()) << "shape " << shape;
        for (const QPoint& p : points) {
            EXPECT_LE(std::hypot(p.x() - 110.0, p.y() - 60.0), 55 + 3) << "shape " << shape;
            if (shape == curvix::vbShapeCircleTopHalf)
                EXPECT_LT(p.y(), 60) << "shape 16";
            else
                EXPECT_GT(p.y(), 60) << "shape 17";
        }
    }
}

TEST_F(ArtCanvas, CircleTextWithZeroReducedRadiusFailsBeforeAnyLetter)
{
    const gdi::Font before = dc->font();
    float radius = 20;
    dc->beginPath();
    try {
        curvix::CircleTextEffect(*dc, circleText("AB", curvix::vbShapeCircleTopHalf), radius);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kDivisionByZero);
    }
    dc->endPath();
    EXPECT_TRUE(dc->getPath().empty()) << "no letter was drawn";
    EXPECT_EQ(dc->font(), before);
}

} // namespace
