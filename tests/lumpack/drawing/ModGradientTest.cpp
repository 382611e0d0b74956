#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include "LumpackLibrary.h"
#include "drawing/modGradient.h"
#include "gdi/Region.h"
#include "runtime/RuntimeError.h"
#include "toolkit/PictureBuffer.h"

namespace lumpack {
namespace {

constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000;

// A gradient buffer as the controls hold one: hidden, drawing in twips.
struct Buffer {
    toolkit::PictureBuffer buffer;
    Buffer() { buffer.setScaleMode(1); }
    QRgb at(int x, int y) const { return buffer.Image().pixel(x, y); }
};

RECT box(int32_t w, int32_t h, int32_t left = 0, int32_t top = 0) { return RECT{left, top, left + w - 1, top + h - 1}; }

class EveryStyle : public ::testing::TestWithParam<int32_t> {};

// Equal colours give a uniform fill: a gap between neighbouring primitives would show the
// back colour the buffer was cleared to.
TEST_P(EveryStyle, LeavesNoGaps)
{
    Buffer b;
    b.buffer.setBackColor(0x00FF00FF);
    const int32_t colour = 0x00336699;
    modGradient::ApplyGradient(b.buffer, box(3000, 1995), GetParam(), colour, colour, 15.0f, false);
    const QImage& image = b.buffer.Image();
    ASSERT_EQ(image.size(), QSize(200, 133));
    int gaps = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            gaps += image.pixel(x, y) != qRgb(0x99, 0x66, 0x33);
    EXPECT_EQ(gaps, 0);
}

// On paper the rectangle lies far from the origin; the picture is the same.
TEST_P(EveryStyle, DrawsInTheBuffersOwnFrame)
{
    Buffer near, far;
    modGradient::ApplyGradient(near.buffer, box(1500, 900), GetParam(), kRed, kBlue, 15.0f, false);
    modGradient::ApplyGradient(far.buffer, box(1500, 900, 60000, 45000), GetParam(), kRed, kBlue, 15.0f, false);
    EXPECT_EQ(near.buffer.Image(), far.buffer.Image());
}

// Through a clip the primitives are drawn one by one by the buffer's own members: inside the
// clip they show what the buffer shows without one, and outside it the picture keeps what was
// there (the ellipse styles clear the picture first, so only their inside is compared).
TEST_P(EveryStyle, ThroughAClipTheSamePixelsInside)
{
    Buffer open, clipped;
    for (Buffer* b : {&open, &clipped})
        modGradient::ApplyGradient(b->buffer, box(1501, 1003), lumGradientTopToBottom, kRed, kBlue, 15.0f, false);
    const QImage before = clipped.buffer.Image().copy();
    const QRegion clip = QRegion(10, 5, 60, 40, QRegion::Ellipse) + QRegion(70, 50, 20, 9);
    clipped.buffer.hDC().selectClipRegion(gdi::Region(clip));
    for (Buffer* b : {&open, &clipped})
        modGradient::ApplyGradient(b->buffer, box(1501, 1003), GetParam(), kBlue, 0x0000FF00, 6.0f, true);
    const bool clears = GetParam() == lumGradientEllipseFromCenter || GetParam() == lumGradientEllipseToCenter;
    int wrong = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            if (clip.contains(QPoint(x, y)))
                wrong += clipped.at(x, y) != open.at(x, y);
            else if (!clears)
                wrong += clipped.at(x, y) != before.pixel(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, EveryStyle, ::testing::Range(0, 20));

TEST(ApplyGradient, ColumnsTakeTheirRunColours)
{
    Buffer b;
    modGradient::ApplyGradient(b.buffer, box(1500, 300), lumGradientLefttoRight, 0, 0xFFFFFF, 15.0f, false);
    EXPECT_EQ(qRed(b.at(0, 5)), 0);
    EXPECT_EQ(qRed(b.at(1, 5)), 3);
    EXPECT_EQ(qRed(b.at(50, 5)), 127);
    EXPECT_EQ(qRed(b.at(99, 5)), 252);
}

TEST(ApplyGradient, EllipseStylesPutTheCentreColourAsNamed)
{
    Buffer from, to;
    modGradient::ApplyGradient(from.buffer, box(3000, 1500), lumGradientEllipseFromCenter, kRed, kBlue, 15.0f, false);
    modGradient::ApplyGradient(to.buffer, box(3000, 1500), lumGradientEllipseToCenter, kRed, kBlue, 15.0f, false);
    // The two-pixel rings overlap, so the centre holds the first ring's neighbour.
    EXPECT_GT(qBlue(from.at(100, 50)), 240) << "style 14: colour2 at the centre";
    EXPECT_EQ(from.at(0, 0), qRgb(255, 0, 0));
    EXPECT_GT(qRed(to.at(100, 50)), 240) << "style 15: colour1 at the centre";
    EXPECT_EQ(to.at(0, 0), qRgb(0, 0, 255));
}

// A buffer that fills its shapes fills every ring: the outermost covers the rest, but not the
// corners outside it.
TEST(ApplyGradient, EllipsesOnAFillingBufferAreFilled)
{
    Buffer b;
    b.buffer.setFillStyle(0);
    b.buffer.setFillColor(0x0000FF00);
    modGradient::ApplyGradient(b.buffer, box(3000, 1500), lumGradientEllipseFromCenter, kRed, kBlue, 15.0f, false);
    EXPECT_EQ(b.at(100, 50), qRgb(0, 255, 0));
    EXPECT_EQ(b.at(60, 30), qRgb(0, 255, 0));
    EXPECT_EQ(b.at(0, 0), qRgb(255, 0, 0));
}

TEST(ApplyGradient, FailureIsRecordedUnderItsOwnName)
{
    errorRecord().clear();
    Buffer b;
    try {
        modGradient::ApplyGradient(b.buffer, box(1, 1), lumGradientOutsideToCenter, kRed, kBlue, 15.0f, false);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 11);
        EXPECT_EQ(e.source(), "modGradient");
    }
    EXPECT_EQ(errorRecord().LastErrFunction, "ApplyGradient");
    errorRecord().clear();
}

} // namespace
} // namespace lumpack
