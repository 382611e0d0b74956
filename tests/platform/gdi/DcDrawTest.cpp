/*
 * Paints with a Dc onto small images and compares the exact set of pixels that changed, so an edge
 * one pixel off fails. A test selects a pen and brush, draws, then turns the image into regions by
 * colour with pixelsOf and pixelsNotOf and sets these against rectangles worked out by hand or
 * against a second drawing. State the context keeps, such as mix mode, clip and current position,
 * is also read back directly. The last tests cover handle lookup, coordinate mapping and a change
 * of target image.
 */
#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "gdi/Dc.h"

using namespace gdi;
using namespace gditest;

namespace {

class DcDraw : public ::testing::Test {
protected:
    // Declared before dc, which takes its address: members are built in this order and destroyed
    // in reverse, so the image outlives the context.
    QImage image = blankImage(40, 30);
    Dc dc{&image};
};

TEST_F(DcDraw, RectangleWithPenCoversTheBoxWithoutRightAndBottom)
{
    dc.selectPen(Pen{PenStyle::Solid, 1, kBlack});
    dc.selectBrush(Brush{BrushStyle::Solid, kRed});
    dc.rectangle(2, 3, 12, 9);
    // Columns 2 to 11 and rows 3 to 8 are painted, 10 by 6. The one-pixel outline takes a pixel
    // from each side, leaving 8 by 4 for the brush.
    EXPECT_EQ(pixelsNotOf(image, kWhite), area({QRect(2, 3, 10, 6)}));
    EXPECT_EQ(pixelsOf(image, kRed), area({QRect(3, 4, 8, 4)}));
}

// The mix mode combines the brush with what is there (R2_XORPEN here); a colour filled into a
// region, a pixel set and a picture keep their colours. Modes outside 1 to 16 are refused.
TEST_F(DcDraw, TheMixModeCombinesPensAndBrushesOnly)
{
    constexpr Color kGround = 0x123456, kXorPen = 7, kCopyPen = 13;
    image.fill(toQRgb(kGround));
    // setRop2 returns the mode it replaces. A refused value returns 0 and leaves the mode as it
    // was, which the rop2() check below confirms.
    EXPECT_EQ(dc.setRop2(kXorPen), kCopyPen);
    EXPECT_EQ(dc.setRop2(0), 0);
    EXPECT_EQ(dc.setRop2(17), 0);
    EXPECT_EQ(dc.rop2(), kXorPen);
    dc.selectPen(Pen{PenStyle::Null, 1, kBlack});
    dc.selectBrush(Brush{BrushStyle::Solid, kWhite});
    dc.rectangle(0, 0, 5, 5);
    dc.fillRegion(Region::rect(10, 0, 12, 2), kRed);
    dc.setPixel(13, 0, kRed);
    const QImage picture = blankImage(1, 1, kBlue);
    dc.drawImage(QRect(14, 0, 1, 1), picture, picture.rect());
    // The null pen leaves 4 by 4 of the 5 by 5 box, and the white brush inverts the ground there:
    // 0x123456 ^ 0xFFFFFF is 0xEDCBA9.
    EXPECT_EQ(pixelsOf(image, kGround ^ kWhite), area({QRect(0, 0, 4, 4)}));
    EXPECT_EQ(pixelsOf(image, kRed), area({QRect(10, 0, 2, 2), QRect(13, 0, 1, 1)}));
    EXPECT_EQ(pixelsOf(image, kBlue), area({QRect(14, 0, 1, 1)}));
}

// Under a mode that reads what is there, a line that crosses itself changes each of its
// pixels once, thin or wide: the pixels it changes are those the pen covers, each the pen's
// colour xor-ed onto white.
class MixedPenWidth : public DcDraw, public ::testing::WithParamInterface<int> {};

TEST_P(MixedPenWidth, ChangesEachPixelOfACrossingLineOnce)
{
    // The first and third segments cross near the middle. A pixel xor-ed twice there would turn
    // white again and be missing from the changed set.
    const std::vector<Point> zigzag = {{2, 2}, {30, 25}, {30, 2}, {2, 25}};
    QImage copied = blankImage(40, 30);
    Dc copy(&copied);
    copy.selectPen(Pen{PenStyle::Solid, GetParam(), kBlack});
    copy.polyline(zigzag);
    // The reference comes from a context still in its initial copy mode, where painting a pixel
    // twice makes no difference.
    const Region covered = pixelsOf(copied, kBlack);

    dc.setRop2(7);
    dc.selectPen(Pen{PenStyle::Solid, GetParam(), 0x00FF00});
    dc.polyline(zigzag);
    EXPECT_EQ(pixelsNotOf(image, kWhite), covered);
    EXPECT_EQ(pixelsOf(image, 0xFF00FF), covered);
}

INSTANTIATE_TEST_SUITE_P(Widths, MixedPenWidth, ::testing::Values(1, 5));

TEST_F(DcDraw, NullPenRectangleIsOnePixelSmaller)
{
    dc.selectPen(Pen{PenStyle::Null, 1, kBlack});
    dc.selectBrush(Brush{BrushStyle::Solid, kRed});
    // The corners are given in reverse, and the box is still 2, 3 to 12, 9. Without a pen one more
    // column and row are lost, so 10 by 6 becomes 9 by 5.
    dc.rectangle(12, 9, 2, 3);
    EXPECT_EQ(pixelsNotOf(image, kWhite), area({QRect(2, 3, 9, 5)}));
}

TEST_F(DcDraw, NullPenEllipseIsTheRegionOfTheSmallerBox)
{
    dc.selectPen(Pen{PenStyle::Null, 1, kBlack});
    dc.selectBrush(Brush{BrushStyle::Solid, kRed});
    dc.ellipse(2, 3, 32, 23);
    EXPECT_EQ(pixelsOf(image, kRed), Region::ellipse(2, 3, 31, 22));
}

TEST_F(DcDraw, EllipseOutlineReachesTheBoxEdgesLessOne)
{
    dc.selectPen(Pen{PenStyle::Solid, 1, kBlack});
    dc.selectBrush(Brush{BrushStyle::Null, 0});
    dc.ellipse(2, 3, 32, 23);
    EXPECT_EQ(pixelsOf(image, kBlack).pixels().boundingRect(), QRect(2, 3, 30, 20));
    EXPECT_EQ(image.pixel(17, 13), qRgb(255, 255, 255)); // the inside stays unpainted
}

// pixels is the longer of the two distances, since the end pixel is not drawn: (3, 2) to (15, 8)
// spans 12 by 6 and gives 12.
struct LineCase {
    QPoint from, to;
    int pixels;
};

void PrintTo(const LineCase& row, std::ostream* os)
{
    *os << "(" << row.from.x() << ", " << row.from.y() << ") to (" << row.to.x() << ", " << row.to.y() << ")";
}

class LineEndPixel : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEndPixel, IsLeftOutAndTheCurrentPositionMoves)
{
    QImage image = blankImage(20, 20);
    Dc dc(&image);
    const LineCase c = GetParam();
    dc.moveTo(c.from.x(), c.from.y());
    dc.lineTo(c.to.x(), c.to.y());
    const QRegion drawn = pixelsOf(image, kBlack).pixels();
    EXPECT_TRUE(drawn.contains(c.from));
    EXPECT_FALSE(drawn.contains(c.to));
    int count = 0;
    // The rectangles of a QRegion do not overlap, so their areas add up to the pixel count.
    for (const QRect& r : drawn)
        count += r.width() * r.height();
    EXPECT_EQ(count, c.pixels);
    EXPECT_EQ(dc.currentPosition(), (Point{c.to.x(), c.to.y()}));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineEndPixel,
                         ::testing::Values(LineCase{{2, 5}, {12, 5}, 10}, LineCase{{12, 5}, {2, 5}, 10},
                                           LineCase{{4, 1}, {4, 15}, 14}, LineCase{{1, 1}, {9, 9}, 8},
                                           LineCase{{3, 2}, {15, 8}, 12}));

TEST_F(DcDraw, PolylineJoinsItsPointsAndLeavesTheLastOne)
{
    dc.polyline({{2, 2}, {8, 2}, {8, 6}});
    // The first segment covers x 2 to 7. The corner (8, 2) is drawn as the start of the second,
    // which covers y 2 to 5 and leaves out (8, 6).
    EXPECT_EQ(pixelsOf(image, kBlack), area({QRect(2, 2, 6, 1), QRect(8, 2, 1, 4)}));
}

TEST_F(DcDraw, WidePenIsCentredOnTheLine)
{
    dc.selectPen(Pen{PenStyle::Solid, 3, kBlack});
    dc.moveTo(10, 10);
    dc.lineTo(30, 10);
    const QRect box = pixelsOf(image, kBlack).pixels().boundingRect();
    EXPECT_EQ(box.top(), 9);
    // QRect::bottom() is the last row inside, so rows 9 to 11 are the three pixels of the pen.
    EXPECT_EQ(box.bottom(), 11);
}

TEST_F(DcDraw, PolygonOutlinedWithThePenAndFilledWithTheBrush)
{
    dc.selectPen(Pen{PenStyle::Solid, 1, kBlue});
    dc.selectBrush(Brush{BrushStyle::Solid, kRed});
    dc.polygon({{5, 5}, {25, 5}, {25, 20}, {5, 20}});
    // Unlike a rectangle, a polygon's outline includes its right and bottom coordinates: x 5 to 25
    // and y 5 to 20 make 21 by 16.
    EXPECT_EQ(pixelsNotOf(image, kWhite), area({QRect(5, 5, 21, 16)}));
    EXPECT_EQ(pixelsOf(image, kRed), area({QRect(6, 6, 19, 14)}));
}

TEST_F(DcDraw, ClipNoneEmptyAndAndCombined)
{
    EXPECT_FALSE(dc.clipRegion().has_value());
    dc.setPixel(1, 1, kRed);
    EXPECT_EQ(dc.getPixel(1, 1), kRed);

    // An empty region is a clip that lets nothing through, while std::nullopt means no clip at
    // all.
    dc.selectClipRegion(Region());
    ASSERT_TRUE(dc.clipRegion().has_value());
    EXPECT_TRUE(dc.clipRegion()->isEmpty());
    dc.setPixel(2, 2, kRed);
    EXPECT_EQ(dc.getPixel(2, 2), kWhite);

    // AND into "no clip" gives the region itself; AND again narrows it.
    dc.selectClipRegion(std::nullopt);
    dc.extSelectClipRegion(Region::rect(0, 0, 100, 100), CombineMode::And);
    EXPECT_EQ(dc.clipRegion(), Region::rect(0, 0, 100, 100));
    dc.extSelectClipRegion(Region::rect(10, 10, 20, 20), CombineMode::And);
    EXPECT_EQ(dc.clipRegion(), Region::rect(10, 10, 20, 20));
    dc.selectBrush(Brush{BrushStyle::Solid, kBlue});
    dc.selectPen(Pen{PenStyle::Null, 1, 0});
    // With the null pen this covers exactly the 40 by 30 image, so the clip alone limits what
    // turns blue.
    dc.rectangle(0, 0, 41, 31);
    EXPECT_EQ(pixelsOf(image, kBlue), area({QRect(10, 10, 10, 10)}));

    dc.extSelectClipRegion(Region::rect(15, 15, 30, 30), CombineMode::Diff);
    // Taking out the corner from (15, 15) leaves an L shape. Its bounding box is unchanged, so a
    // point inside the cut is checked too.
    EXPECT_EQ(dc.clipRegion()->box(), (Rect{10, 10, 20, 20}));
    EXPECT_FALSE(dc.clipRegion()->contains(16, 16));
    {
        // The guard puts the clip back at the end of the block, undoing the nullopt set inside.
        ClipGuard guard(dc);
        dc.selectClipRegion(std::nullopt);
    }
    EXPECT_TRUE(dc.clipRegion().has_value());
}

TEST_F(DcDraw, GetPixelOutsideTheImageOrWithoutOneIsInvalid)
{
    EXPECT_EQ(dc.getPixel(0, 0), kWhite);
    // Column 40 is the first past the edge. The invalid value has its top byte set, so it differs
    // from white, 0xFFFFFF.
    EXPECT_EQ(dc.getPixel(40, 0), 0xFFFFFFFFu);
    EXPECT_EQ(dc.getPixel(-1, 5), 0xFFFFFFFFu);
    Dc pathOnly(QSize(100, 100), 600, 600);
    EXPECT_EQ(pathOnly.getPixel(1, 1), 0xFFFFFFFFu);
    pathOnly.rectangle(0, 0, 10, 10); // paints nothing, fails nothing
    EXPECT_EQ(pathOnly.size(), QSize(100, 100));
}

TEST(DcHandle, FoundWhileAliveAndNotAfter)
{
    int32_t handle = 0;
    {
        QImage image = blankImage(4, 4);
        Dc dc(&image);
        Dc other(QSize(1, 1), 96, 96);
        handle = dc.handle();
        EXPECT_GT(handle, 0);
        EXPECT_NE(handle, other.handle());
        EXPECT_EQ(Dc::fromHandle(handle), &dc);
        EXPECT_EQ(Dc::fromHandle(other.handle()), &other);
    }
    EXPECT_EQ(Dc::fromHandle(handle), nullptr);
    Dc next(QSize(1, 1), 96, 96);
    // The handle just released is not given to the next context, so an old handle does not find a
    // new object here.
    EXPECT_NE(next.handle(), handle);
}

TEST(DcMapping, AnisotropicMapsShapesAndScalesPens)
{
    QImage image = blankImage(60, 60);
    Dc dc(&image);
    dc.setMapMode(MapMode::Anisotropic);
    dc.setWindowOrg(100, 100);
    dc.setWindowExt(10, 10);
    dc.setViewportOrg(5, 5);
    dc.setViewportExt(20, 20);
    // Each unit is 20 / 10 = 2 pixels: (110 - 100) * 2 + 5 = 25 and (105 - 100) * 2 + 5 = 15.
    EXPECT_EQ(dc.toDevice(110, 105), QPointF(25, 15));
    dc.selectPen(Pen{PenStyle::Null, 1, 0});
    dc.selectBrush(Brush{BrushStyle::Solid, kRed});
    dc.rectangle(100, 100, 110, 110);
    // The box maps to 5 to 25, and the null pen drops one device pixel, not one logical unit: 19
    // rather than 18.
    EXPECT_EQ(pixelsOf(image, kRed), area({QRect(5, 5, 19, 19)}));

    dc.selectPen(Pen{PenStyle::Solid, 2, kBlack}); // four device pixels wide
    dc.moveTo(100, 120);
    dc.lineTo(120, 120);
    const QRect line = pixelsOf(image, kBlack).pixels().boundingRect();
    EXPECT_EQ(line.height(), 4);
}

TEST(DcImage, SetImageRetargetsTheContext)
{
    QImage first = blankImage(5, 5);
    QImage second = blankImage(8, 8);
    Dc dc(&first);
    dc.setImage(&second);
    // This point lies outside the 5 by 5 first image, so it can be set only if the context uses
    // the new one's bounds.
    dc.setPixel(6, 6, kRed);
    EXPECT_EQ(dc.size(), QSize(8, 8));
    EXPECT_EQ(gdi::fromQRgb(second.pixel(6, 6)), kRed);
    EXPECT_TRUE(pixelsNotOf(first, kWhite).isEmpty());
}

} // namespace
