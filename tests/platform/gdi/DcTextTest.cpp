/*
 * Checks how a Dc measures, paints, records and lays out text, mostly with one 24-pixel sans font.
 * The fixture gives each of its tests a fresh white image with a Dc painting on it. Results are
 * read from the metrics, from the pixels of one exact colour in the image, or from a path recorded
 * between beginPath and endPath and turned into a region. Expected positions come largely from the
 * Dc's own extents, ascent and descent.
 */
#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "TestFonts.h"
#include "gdi/Dc.h"

using namespace gdi;
using namespace gditest;

namespace {

// A negative height asks for an em of that many pixels, a positive one for a whole cell, ascent
// plus descent.
Font sans(int height)
{
    Font f;
    f.faceName = qlytest::kSansFamily;
    f.height = height;
    return f;
}

class DcText : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.selectFont(sans(-24));
        dc.setBkMode(BkMode::Transparent);
    }

    // Must stay declared before dc, which is built with its address and is destroyed first.
    QImage image = blankImage(200, 120);
    Dc dc{&image};
};

TEST_F(DcText, ExtentIsTheSumOfIntegerAdvancesWithoutKerning)
{
    const QString text = QStringLiteral("AVAWaTo.,1");
    int sum = 0;
    for (QChar c : text)
        sum += dc.charWidth(c);
    EXPECT_EQ(dc.textExtent(text).width(), sum);
    // A and V are a pair that kerning would pull together, so any kerning makes the left side
    // smaller.
    EXPECT_EQ(dc.textExtent(QStringLiteral("AV")).width(),
              dc.textExtent(QStringLiteral("A")).width() + dc.textExtent(QStringLiteral("V")).width());
    EXPECT_EQ(dc.textExtent(text).height(), dc.ascent() + dc.descent());
    EXPECT_EQ(dc.textExtent(QString()).width(), 0);
}

TEST_F(DcText, HeightsForEmAndForCell)
{
    const int emCell = dc.ascent() + dc.descent();
    EXPECT_GT(emCell, 24); // the cell of a 24-pixel em is taller than the em
    dc.selectFont(sans(emCell));
    EXPECT_NEAR(dc.ascent() + dc.descent(), emCell, 1);
    // Points are 1/72 inch: 12 * 96 / 72 = 16, and 10 * 600 / 72 = 83.3 rounds to 83. The minus
    // sign marks an em height.
    EXPECT_EQ(Font::heightForPoints(12, 96), -16);
    EXPECT_EQ(Font::heightForPoints(10, 600), -83);
}

TEST_F(DcText, TextOutPaintsInTheTextColourFromTheCellsTopLeft)
{
    dc.setTextColor(kRed);
    dc.textOut(20, 30, QStringLiteral("H"));
    const QRect ink = pixelsOf(image, kRed).pixels().boundingRect();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 20);
    // QRect::right() is the last column inside, so it must stay below the cell's exclusive right
    // edge.
    EXPECT_LT(ink.right(), 20 + dc.charWidth(u'H'));
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.bottom(), 30 + dc.ascent()); // a capital sits on the baseline
    EXPECT_EQ(pixelsNotOf(image, kWhite), pixelsOf(image, kRed)); // transparent: nothing else changes
}

TEST_F(DcText, OpaqueModeFillsTheCellsWithTheBackgroundColour)
{
    dc.setBkMode(BkMode::Opaque);
    dc.setBkColor(kBlue);
    dc.setTextColor(kRed);
    dc.textOut(10, 10, QStringLiteral("ab"));
    const QSize extent = dc.textExtent(QStringLiteral("ab"));
    // Red glyph pixels count as not white too, so background and glyphs together must make up
    // exactly the extent's rectangle, with no ink outside it.
    EXPECT_EQ(pixelsNotOf(image, kWhite), area({QRect(10, 10, extent.width(), extent.height())}));
    EXPECT_FALSE(pixelsOf(image, kRed).isEmpty());
}

TEST_F(DcText, PathOfTextFillsTheSamePixelsAsTextOut)
{
    dc.setTextColor(kRed);
    dc.textOut(5, 5, QStringLiteral("Quill & Co"));
    // A Dc of the same size without an image, at 96 dots per inch, records the outline at the same
    // origin, so the two regions compare pixel for pixel.
    Dc paths(QSize(200, 120), 96, 96);
    paths.selectFont(sans(-24));
    paths.setPolyFillMode(PolyFillMode::Winding);
    paths.beginPath();
    paths.textOut(5, 5, QStringLiteral("Quill & Co"));
    paths.endPath();
    const std::optional<Region> region = paths.pathToRegion();
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(*region, pixelsOf(image, kRed));
}

TEST_F(DcText, PathReadBackHasMovesLinesCurvesAndClosedFigures)
{
    dc.beginPath();
    dc.textOut(0, 0, QStringLiteral("Bo"));
    dc.endPath();
    const std::vector<PathPoint> path = dc.getPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front().type, PT_MOVETO);
    int moves = 0, lines = 0, curves = 0, closes = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        // The close flag is combined with the kind of a figure's last point, so it is masked off
        // before the kinds are compared.
        const uint8_t kind = path[i].type & ~PT_CLOSEFIGURE;
        moves += kind == PT_MOVETO;
        lines += kind == PT_LINETO;
        curves += kind == PT_BEZIERTO;
        if (path[i].type & PT_CLOSEFIGURE) {
            ++closes;
            EXPECT_TRUE(i + 1 == path.size() || path[i + 1].type == PT_MOVETO);
        }
    }
    // Each Bezier segment takes three points: two controls and an end.
    EXPECT_EQ(curves % 3, 0);
    EXPECT_GT(lines, 0);
    EXPECT_GT(curves, 0);
    EXPECT_GE(moves, 4); // B has three contours, o two
    EXPECT_EQ(closes, moves);
    EXPECT_EQ(path.back().type & PT_CLOSEFIGURE, PT_CLOSEFIGURE);
}

TEST_F(DcText, DrawTextBreaksAtEveryLineBreakAndCentresEachLine)
{
    const Rect box{0, 10, 200, 110};
    dc.beginPath();
    // The \r\n pair counts as one break, while \n and \r alone are one each, which gives four
    // lines; counted apart, the pair would add an empty fifth.
    const int height = dc.drawText(QStringLiteral("WWWWW\r\ni\nmm\rx"), box, DT_CENTER);
    dc.endPath();
    const int line = dc.ascent() + dc.descent();
    EXPECT_EQ(height, 4 * line);
    const std::optional<Region> region = dc.pathToRegion();
    ASSERT_TRUE(region.has_value());
    const QStringList lines{QStringLiteral("WWWWW"), QStringLiteral("i"), QStringLiteral("mm"), QStringLiteral("x")};
    for (int i = 0; i < lines.size(); ++i) {
        // One text line's strip of the box, so that the ink of the other lines cannot widen the
        // bounds measured here.
        const QRect band(0, box.Top + i * line, 200, line);
        const QRect ink = region->pixels().intersected(band).boundingRect();
        ASSERT_FALSE(ink.isEmpty()) << i;
        const int cellLeft = (box.Left + box.Right - dc.textExtent(lines[i]).width()) / 2;
        EXPECT_GE(ink.left(), cellLeft - 1) << i;
        EXPECT_NEAR(ink.center().x(), 100, 3) << i;
    }
}

TEST_F(DcText, DrawTextAlignsLeftAndRight)
{
    const Rect box{10, 0, 190, 40};
    const int width = dc.textExtent(QStringLiteral("Hi")).width();
    for (uint32_t format : {uint32_t(DT_LEFT), uint32_t(DT_RIGHT)}) {
        dc.beginPath();
        dc.drawText(QStringLiteral("Hi"), box, format);
        dc.endPath();
        const QRect ink = dc.pathToRegion()->pixels().boundingRect();
        if (format == DT_LEFT) {
            EXPECT_GE(ink.left(), 10);
            EXPECT_LT(ink.left(), 10 + 4);
        } else {
            // The box ends before x = 190, so the last column that text may touch is 189.
            EXPECT_LE(ink.right(), 189);
            EXPECT_GT(ink.right(), 189 - 4);
            EXPECT_GE(ink.left(), 190 - width);
        }
    }
}

TEST_F(DcText, EscapementTurnsTextCounterClockwiseAboutItsReference)
{
    Font turned = sans(-24);
    // Escapement is in tenths of a degree, so 900 is a quarter turn.
    turned.escapement = 900;
    dc.selectFont(turned);
    dc.setTextColor(kRed);
    dc.textOut(50, 110, QStringLiteral("HHHH"));
    const QRect ink = pixelsOf(image, kRed).pixels().boundingRect();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), ink.width()); // running upwards
    EXPECT_LE(ink.bottom(), 110);
    EXPECT_GE(ink.left(), 50);
    // After the turn the cell's downward direction points right, so its height now limits the
    // width of the ink.
    EXPECT_LE(ink.right(), 50 + dc.ascent() + dc.descent());
}

TEST_F(DcText, UnderlineRunsUnderTheWholeText)
{
    Font underlined = sans(-24);
    underlined.underline = true;
    dc.setTextColor(kRed);
    dc.selectFont(underlined);
    dc.textOut(10, 10, QStringLiteral("i i"));
    const QRect ink = pixelsOf(image, kRed).pixels().boundingRect();
    // The underline starts at the reference point itself and ends on the extent's last column; an
    // extent of 16 would end at 10 + 16 - 1 = 25.
    EXPECT_EQ(ink.left(), 10);
    EXPECT_EQ(ink.right(), 10 + dc.textExtent(QStringLiteral("i i")).width() - 1);
}

TEST(DcTextPathOnly, MetricsWorkWithoutAnImage)
{
    Dc printer(QSize(5000, 5000), 600, 600);
    // 12 points at 600 dots per inch is an em of 100 pixels.
    Font f = sans(Font::heightForPoints(12, 600));
    printer.selectFont(f);
    EXPECT_GT(printer.textExtent(QStringLiteral("Button")).width(), 200);
    printer.textOut(0, 0, QStringLiteral("x")); // nothing to paint on, nothing fails
}

} // namespace
