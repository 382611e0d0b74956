#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gdi/Region.h"
#include "toolkit/PictureBuffer.h"

namespace {

using toolkit::PictureBuffer;

constexpr uint32_t kRedOle = 0x000000FF;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kWhite = 0xFFFFFF;

class Buffer : public ::testing::Test {
protected:
    void SetUp() override
    {
        buffer.setWidth(20 * 15);
        buffer.setHeight(12 * 15);
        buffer.setBackColor(0x00FFFFFF);
        buffer.setScaleMode(3); // the cases below count pixels
    }
    QRgb at(int x, int y) const { return buffer.Image().pixel(x, y) & 0xFFFFFF; }
    PictureBuffer buffer;
};

TEST_F(Buffer, PlaceAndSizeInTwipsHiddenByDefault)
{
    buffer.setLeft(150);
    buffer.setTop(30);
    EXPECT_FALSE(buffer.Visible());
    EXPECT_EQ(buffer.geometry(), QRect(10, 2, 20, 12));
    EXPECT_EQ(buffer.Image().size(), QSize(20, 12));
    EXPECT_EQ(buffer.ScaleWidth(), 20.0f);
    buffer.setScaleMode(1);
    EXPECT_EQ(buffer.ScaleWidth(), 300.0f);
    EXPECT_EQ(PictureBuffer().ScaleMode(), 1); // twips unless told otherwise
}

// A resize keeps what was drawn in the top-left corner and shows the back colour beyond it.
TEST_F(Buffer, AResizeKeepsTheCornerDrawnAndFillsTheRest)
{
    for (int y = 0; y < 12; ++y)
        buffer.Line(0, y, 20, y, kRedOle);
    buffer.setWidth(8 * 15);
    buffer.setHeight(30 * 15);
    buffer.setWidth(25 * 15);
    ASSERT_EQ(buffer.Image().size(), QSize(25, 30));
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 25; ++x)
            ASSERT_EQ(at(x, y), x < 8 && y < 12 ? kRed : kWhite) << x << "," << y;
    }
}

TEST_F(Buffer, BackColourClearsAndClsPutsThePictureBack)
{
    buffer.Line(0, 0, 5, 0, kRedOle);
    buffer.setBackColor(0x00FF0000);
    EXPECT_EQ(at(1, 0), 0x0000FFu);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0, 255, 0));
    buffer.setPicture(picture);
    buffer.Line(0, 5, 10, 5, kRedOle);
    buffer.Cls();
    EXPECT_EQ(at(1, 1), 0x00FF00u);
    EXPECT_EQ(at(4, 5), 0x0000FFu);
}

TEST_F(Buffer, LineLeavesOutItsEndAndBoxCoversBothCorners)
{
    buffer.Line(0, 0, 5, 0, kRedOle);
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(4, 0), kRed);
    EXPECT_EQ(at(5, 0), kWhite);

    buffer.Line(2, 3, 6, 8, kRedOle, true);
    for (QPoint p : {QPoint(2, 3), QPoint(6, 3), QPoint(2, 8), QPoint(6, 8), QPoint(4, 3), QPoint(2, 5)})
        EXPECT_EQ(at(p.x(), p.y()), kRed) << p.x() << "," << p.y();
    EXPECT_EQ(at(4, 5), kWhite);
    EXPECT_EQ(at(7, 8), kWhite);
    EXPECT_EQ(at(6, 9), kWhite);
}

// Twips map to the nearest pixel: a line to one twip short of the width still reaches the
// last column (its end pixel, one further, is left out).
TEST_F(Buffer, LineInTwipsScale)
{
    buffer.setScaleMode(1);
    buffer.Line(0, 30, 150, 30, kRedOle);
    EXPECT_EQ(at(9, 2), kRed);
    EXPECT_EQ(at(10, 2), kWhite);
    buffer.Line(0, 60, 299, 60, kRedOle);
    EXPECT_EQ(at(19, 4), kRed);
}

TEST_F(Buffer, CircleOutlineWithAspect)
{
    buffer.setDrawWidth(1);
    buffer.Circle(10, 6, 8, kRedOle, 0.5f);
    EXPECT_EQ(at(10, 6), kWhite); // outline only
    EXPECT_EQ(at(18, 6), kRed);   // horizontal semi-axis 8
    EXPECT_EQ(at(2, 6), kRed);
    EXPECT_EQ(at(10, 2), kRed); // vertical semi-axis 4
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(10, 0), kWhite);
}

TEST_F(Buffer, PaintPictureStretchesThroughTheSelectedClip)
{
    const QRegion ellipse(QRect(2, 2, 12, 8), QRegion::Ellipse);
    buffer.hDC().selectClipRegion(gdi::Region(ellipse));
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    buffer.PaintPicture(red, 0, 0, 20, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(at(x, y), ellipse.contains(QPoint(x, y)) ? kRed : kWhite) << x << "," << y;
    }
}

TEST_F(Buffer, ContentStaysWhereItFitsAfterAResize)
{
    buffer.Line(0, 0, 20, 0, kRedOle);
    buffer.setWidth(10 * 15);
    buffer.setWidth(30 * 15);
    EXPECT_EQ(at(9, 0), kRed);
    EXPECT_EQ(at(10, 0), kWhite);
}

// The nearest pixel, ties to even, exactly as dividing finds it, at scales whose quotients
// fall on half pixels (15 and 12 twips per pixel, pixels) and at scales whose do not.
TEST(PixelScale, NearestPixelAsDividing)
{
    for (const double unitsPerPixel : {15.0, 12.0, 1.0, 1440.0 / 110.0, 0.4, 2.0 / 3.0}) {
        const PictureBuffer::PixelScale scale(unitsPerPixel);
        for (int32_t v = -70000; v <= 70000; ++v)
            ASSERT_EQ(scale.pixel(float(v)), int(std::nearbyint(float(v) / unitsPerPixel))) << unitsPerPixel << " at " << v;
        for (const float v : {7.5f, -7.5f, 22.5f, 3e8f, -3e8f, 16777217.0f})
            EXPECT_EQ(scale.pixel(v), int64_t(std::nearbyint(v / unitsPerPixel))) << unitsPerPixel << " at " << v;
    }
}

// Every unit from v to the answer lands on v's pixel, and at the usual scales (whole twips
// per pixel, or pixels) the answer is the last such unit, found without stepping unit by unit.
// Whole scales are also checked next to where units leave float's whole numbers (2^24),
// from either side, and at a scale of 2^16 units per pixel; there only the run's last unit is
// mapped, which is enough since the mapping never falls.
TEST(PixelScale, LastUnitOnTheSamePixel)
{
    const auto check = [](const PictureBuffer::PixelScale& scale, double unitsPerPixel, int32_t from, int32_t to,
                          bool everyUnit = true) {
        for (int32_t v = from; v <= to; ++v) {
            const int pixel = scale.pixel(float(v));
            const auto [first, last] = scale.runFrom(v);
            ASSERT_EQ(first, pixel) << unitsPerPixel << " at " << v;
            ASSERT_GE(last, v) << unitsPerPixel << " at " << v;
            ASSERT_EQ(scale.pixel(float(last)), pixel) << unitsPerPixel << " at " << last;
            for (int32_t u = v; everyUnit && u <= last; ++u)
                ASSERT_EQ(scale.pixel(float(u)), pixel) << unitsPerPixel << " at " << u;
            // (Past 2^24 floats skip units, and the unit after the run may be the run's last.)
            if (unitsPerPixel == std::floor(unitsPerPixel) && std::abs(last + 1) < (1 << 24)) {
                EXPECT_NE(scale.pixel(float(last + 1)), pixel) << unitsPerPixel << " at " << v;
            }
        }
    };
    for (const double unitsPerPixel : {15.0, 12.0, 10.0, 20.0, 7.5, 1.0, 1440.0 / 110.0, 2.0 / 3.0, 0.4}) {
        const PictureBuffer::PixelScale scale(unitsPerPixel);
        check(scale, unitsPerPixel, -40000, 40000);
    }
    constexpr int32_t kFloatWhole = 1 << 24;
    for (const double unitsPerPixel : {15.0, 12.0, 1.0, 65536.0}) {
        const PictureBuffer::PixelScale scale(unitsPerPixel);
        for (const int32_t edge : {kFloatWhole, -kFloatWhole})
            check(scale, unitsPerPixel, edge - 300000, edge - 100, false);
    }
    EXPECT_EQ(PictureBuffer::PixelScale(15.0).runFrom(std::numeric_limits<int32_t>::max()).last,
              std::numeric_limits<int32_t>::max());
}

// The run after any run is the one starting afresh after it would give: at scales with many
// units to a pixel, with pixels no unit lands on, and across zero.
TEST(PixelScale, RunAfterARunAsStartingAfresh)
{
    const auto check = [](const PictureBuffer::PixelScale& scale, double unitsPerPixel, int32_t from, int32_t to) {
        for (int32_t v = from; v <= to; ++v) {
            const auto run = scale.runFrom(v);
            const auto afresh = scale.runFrom(run.last + 1), after = scale.runAfter(run);
            ASSERT_EQ(after.pixel, afresh.pixel) << unitsPerPixel << " after " << run.last;
            ASSERT_EQ(after.last, afresh.last) << unitsPerPixel << " after " << run.last;
        }
    };
    for (const double unitsPerPixel : {15.0, 12.0, 7.5, 1.0, 1440.0 / 110.0, 2.0 / 3.0, 0.4})
        check(PictureBuffer::PixelScale(unitsPerPixel), unitsPerPixel, -40000, 40000);
    // Where whole scales stop working in whole numbers, at 2^24 less a margin.
    for (const double unitsPerPixel : {15.0, 12.0, 65536.0})
        for (const int32_t edge : {1 << 24, -(1 << 24)})
            check(PictureBuffer::PixelScale(unitsPerPixel), unitsPerPixel, edge - 300000, edge - 100);
}

} // namespace
