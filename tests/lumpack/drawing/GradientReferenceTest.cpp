/*
 * Holds the buffer's gradient painting to a plain reference, pixel by pixel. The same gradient is
 * painted into a PictureBuffer and onto a ReferenceCanvas, and differingPixels must find no
 * difference, with and without a clip. The buffer is set up first, because the reference image
 * takes its size from it. Two further tests look for uncovered pixels between slanted lines and
 * mix all kinds of primitives by hand to check their drawing order.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <optional>
#include <string>

#include "ReferenceDrawing.h"
#include "drawing/BufferCanvas.h"
#include "drawing/GradientPainter.h"
#include "drawing/modGradient.h"
#include "gdi/Region.h"
#include "toolkit/OleColor.h"
#include "toolkit/PictureDraw.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/Screen.h"

namespace lumpack {
namespace {

// The straightforward way to paint a gradient: every primitive of the painter drawn on its
// own (one-pixel lines pixel by pixel, the rest with QPainter), twips taken to the nearest
// pixel, through the clip if there is one. The buffer's painting must show the same pixels,
// however it gets there.
class ReferenceCanvas : public GradientCanvas {
public:
    // The clip is optional so that "no clip" stays distinct from an empty region, and the image
    // keeps the size given here for good.
    ReferenceCanvas(QSize size, gdi::Color back, std::optional<QRegion> clip = std::nullopt)
        : image_(size, QImage::Format_RGB32), back_(back), clip_(std::move(clip))
    {
    }
    const QImage& image() const { return image_; }

    // Ignores the geometry and only refills the image, so the caller has to pass the size that the
    // buffer ends up with.
    void setup(int32_t, int32_t, int16_t, int16_t) override { setBackColor(back_); }
    // Fills the whole image even when there is a clip: the clip limits the primitives, not the
    // back colour.
    void setBackColor(gdi::Color color) override { image_.fill(toolkit::toQRgb(color)); }
    void setDrawWidth(int pixels) override { width_ = std::max(1, pixels); }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Shade& shade) override
    {
        testsupport::referenceMemberLine(image_, clip_, pixel(x1, y1), pixel(x2, y2), toolkit::toQRgb(shade.colour()),
                                         width_);
    }
    void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gdi::Color color) override
    {
        const QRect r = toolkit::rectSpanning(pixel(x1, y1), pixel(x2, y2));
        // A side is never thicker than the box itself. With a draw width of 3 and a box 2 pixels
        // high, the top and bottom bands are 2 pixels each and stay inside the box.
        const int across = std::min(width_, r.height()), down = std::min(width_, r.width());
        QPainter painter(&image_);
        clip(painter);
        const QColor c = QColor::fromRgb(toolkit::toQRgb(color));
        painter.fillRect(QRect(r.left(), r.top(), r.width(), across), c);
        // QRect's bottom and right are inclusive, hence the + 1: a band of 2 pixels ending at row
        // 9 starts at row 8.
        painter.fillRect(QRect(r.left(), r.bottom() - across + 1, r.width(), across), c);
        painter.fillRect(QRect(r.left(), r.top(), down, r.height()), c);
        painter.fillRect(QRect(r.right() - down + 1, r.top(), down, r.height()), c);
    }
    void ellipse(int32_t cx, int32_t cy, double rx, double ry, gdi::Color color) override
    {
        QPainter painter(&image_);
        clip(painter);
        QPen pen(QColor::fromRgb(toolkit::toQRgb(color)), width_);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The centre goes to a whole pixel while the radii keep their fractions: 100 twips at 15
        // per pixel stay 6.67 pixels.
        const QPoint c = pixel(cx, cy);
        // The added half moves the centre from the pixel's corner to its middle, so the ellipse
        // lies evenly around that pixel.
        painter.drawEllipse(QPointF(c.x() + 0.5, c.y() + 0.5), rx / toolkit::Screen::TwipsPerPixelX(),
                            ry / toolkit::Screen::TwipsPerPixelX());
    }

private:
    // Each primitive opens its own painter, and a new painter starts without a clip, so this has
    // to be called every time before drawing.
    void clip(QPainter& painter) const
    {
        if (clip_)
            painter.setClipRegion(*clip_);
    }
    // At 15 twips per pixel, 22 twips give pixel 1 and 23 give pixel 2.
    static QPoint pixel(int32_t x, int32_t y)
    {
        return QPoint(int(std::nearbyint(x / double(toolkit::Screen::TwipsPerPixelX()))),
                      int(std::nearbyint(y / double(toolkit::Screen::TwipsPerPixelY()))));
    }

    QImage image_;
    gdi::Color back_;
    std::optional<QRegion> clip_;
    int width_ = 1;
};

// Compares only red, green and blue, as the top byte carries no colour. The loops take their
// bounds from a, so b must be at least as large.
int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return differing;
}

struct Case {
    int32_t style;
    int32_t width, height; // twips: odd sizes, most not multiples of 15
    float step;
};

void PrintTo(const Case& row, std::ostream* os)
{
    *os << "style " << row.style << ", width " << row.width << ", height " << row.height << ", step " << row.step;
}

class GradientAgainstReference : public ::testing::TestWithParam<Case> {};

TEST_P(GradientAgainstReference, PaintsTheSamePixels)
{
    const Case& c = GetParam();
    constexpr int32_t kFrom = 0x00204080, kTo = 0x00F0C010;
    const RECT rect{0, 0, c.width - 1, c.height - 1};
    toolkit::PictureBuffer buffer;
    buffer.setScaleMode(1);
    buffer.setBackColor(0x00ABCDEF);
    // Has to run before the reference is built, because painting gives the buffer its size.
    modGradient::ApplyGradient(buffer, rect, c.style, kFrom, kTo, c.step, false);

    ReferenceCanvas reference(buffer.Image().size(), 0x00ABCDEF);
    PaintGradient(reference, rect, c.style, kFrom, kTo, c.step, false);
    ASSERT_EQ(buffer.Image().size(), reference.image().size());
    EXPECT_EQ(differingPixels(buffer.Image(), reference.image()), 0);
}

// 20 styles, 6 sizes and 2 steps make 240 cases. The sizes include one of about a single pixel, 16
// by 22 twips, and a long flat one, where rounding at the edges matters most.
std::vector<Case> everyStyleAndSize()
{
    std::vector<Case> cases;
    for (int32_t style = 0; style < 20; ++style)
        for (const auto& [w, h] : {std::pair{1001, 757}, {451, 1213}, {3000, 2999}, {1503, 1497}, {16, 22}, {2999, 47}})
            for (float step : {15.0f, 6.0f})
                cases.push_back({style, w, h, step});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Buffer, GradientAgainstReference, ::testing::ValuesIn(everyStyleAndSize()),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in these names
                             // and needs each to be unique. The step is cut to a whole number, so
                             // two steps such as 12 and 12.5 would collide.
                             const Case& c = info.param;
                             return "style" + std::to_string(c.style) + "_" + std::to_string(c.width) + "x" +
                                    std::to_string(c.height) + "_step" + std::to_string(int(c.step));
                         });

// Slanted lines a pixel or less apart leave no pixel of the back colour between them: a line
// lights the pixels of the line between its ends whether or not it runs past the picture, so
// neighbours that differ by a pixel at one end meet. Only the corner a run's last line stops
// short of may stay uncovered.
TEST(SlantedGradient, LeavesNoGapsBetweenItsLines)
{
    // Both ends have no green, so every shade between them has none either, and a pixel of the
    // back colour can only be one that no line reached.
    constexpr int32_t kBack = 0x0000FF00, kFrom = 0x000000FF, kTo = 0x00FF0000; // no shade is green
    // The last step of 1 twip puts many lines on each pixel, while 15 twips is a whole pixel
    // between neighbours.
    for (const int32_t style : {6, 8, 10, 11, 12})
        for (const auto& [w, h] : {std::pair{997, 1513}, {1001, 757}, {451, 1213}, {1503, 1497}, {2003, 1217}, {278, 1064}})
            for (const float step : {15.0f, 6.0f, 1.0f}) {
                toolkit::PictureBuffer buffer;
                buffer.setScaleMode(1);
                buffer.setBackColor(kBack);
                modGradient::ApplyGradient(buffer, RECT{0, 0, w - 1, h - 1}, style, kFrom, kTo, step, false);
                const QImage& image = buffer.Image();
                const int right = image.width() - 1, bottom = image.height() - 1;
                for (int y = 0; y <= bottom; ++y)
                    for (int x = 0; x <= right; ++x) {
                        // Only the four corner pixels of the picture are excused, not the edges
                        // next to them.
                        const bool corner = (x == 0 || x == right) && (y == 0 || y == bottom);
                        if (!corner) {
                            // Stops at the first gap, so a bad style reports one position instead
                            // of thousands.
                            ASSERT_NE(image.pixel(x, y) & 0xFFFFFF, toolkit::toQRgb(kBack) & 0xFFFFFF)
                                << "style " << style << ", " << w << " x " << h << " twips, step " << step << ": gap at "
                                << x << ", " << y;
                        }
                    }
            }
}

// A clip on the buffer's device context holds for every primitive (the rings drawn together
// know no clip, so the buffer must draw them one by one).
class ClippedGradient : public ::testing::TestWithParam<int32_t> {};

// Pixels outside the clip are compared as well, so a primitive that leaks past it fails the test
// just as a missing one does.
TEST_P(ClippedGradient, PaintsOnlyThroughTheClip)
{
    constexpr int32_t kFrom = 0x00204080, kTo = 0x00F0C010;
    const RECT rect{0, 0, 1500 - 1, 1201 - 1};
    toolkit::PictureBuffer buffer;
    buffer.setScaleMode(1);
    // Sized ahead of the painting, unlike in the test above, because the clip is built from the
    // pixel size and must be selected before anything is drawn.
    buffer.setWidth(1500);
    buffer.setHeight(1201);
    buffer.setBackColor(0x00ABCDEF);
    const QSize size = buffer.Image().size();
    // An ellipse joined with a corner rectangle gives both curved and straight edges, so clipping
    // to a bounding box would not pass.
    const gdi::Region clip = gdi::Region::combine(gdi::Region::ellipse(7, 3, size.width() - 11, size.height() - 2),
                                                  gdi::Region::rect(0, 0, 20, 30), gdi::CombineMode::Or);
    buffer.hDC().selectClipRegion(clip);
    modGradient::ApplyGradient(buffer, rect, GetParam(), kFrom, kTo, 15.0f, false);

    ReferenceCanvas reference(size, 0x00ABCDEF, clip.pixels());
    PaintGradient(reference, rect, GetParam(), kFrom, kTo, 15.0f, false);
    EXPECT_EQ(differingPixels(buffer.Image(), reference.image()), 0);
}

// Range leaves out its upper end, so this covers styles 0 to 19.
INSTANTIATE_TEST_SUITE_P(Buffer, ClippedGradient, ::testing::Range(0, 20));

// Ellipses held to be drawn together still come between the lines, sweeps and boxes drawn
// before and after them, at any draw width.
TEST(BufferCanvasOrder, HeldEllipsesKeepTheirPlaceAmongOtherPrimitives)
{
    // Equal colours at both ends make a run whose shade is that colour at every position.
    const auto solid = [](int32_t colour) { return GradientRun(colour, colour, 1, 1.0f).shade(0); };
    // Lines from (0, 0) to (-600, 900), each moved right by dx, with the shade's position moving
    // along. With 45 and 20 the last one is shifted by 19 * 45 = 855, still within the run's span
    // of 900.
    const auto sweep = [](int32_t dx, int32_t count) {
        return LineSweep{.x1 = 0, .y1 = 0, .x2 = -600, .y2 = 900, .dx = dx, .dy = 0, .count = count,
                         .run = GradientRun(0x0000FF, 0xFF0000, 900, 15.0f), .position = 0, .positionStep = dx};
    };
    // Takes the base class, so the buffer and the reference receive exactly the same requests in
    // the same order.
    const auto paint = [&](GradientCanvas& canvas) {
        canvas.setup(0, 0, 1203, 901);
        canvas.setDrawWidth(2);
        // Nine rings with radii from 0 to 360, each in its own grey from 0x101010 to 0x909090, so
        // a ring that is drawn in the wrong order or lost shows in the colours.
        for (int r = 0; r < 400; r += 45)
            canvas.ellipse(600, 450, r, r * 0.7, gdi::Color(0x101010 * (r / 45 + 1)));
        canvas.line(0, 450, 1200, 450, solid(0x0000FF));
        canvas.line(600, 0, 600, 900, solid(0x00FF00));
        canvas.ellipse(300, 300, 200, 100, 0xFF0000);
        canvas.sweep(sweep(45, 20));
        // A vertical radius of 0 flattens the ellipse to a line, an edge case for drawing rings
        // together.
        canvas.ellipse(310, 300, 150, 0, 0x00FFFF);
        canvas.box(150, 150, 750, 600, 0xFF00FF);
        canvas.ellipse(600, 450, 330, 240, 0x808000);
        // The ellipse just before this was asked for at width 2 and must keep it, even if it is
        // still held when the width changes.
        canvas.setDrawWidth(1);
        canvas.line(0, 0, 1200, 900, solid(0x008080));
        canvas.ellipse(900, 600, 300, 300, 0x404040);
        // Steps of 1 twip put about 15 lines on each pixel, so here the last line on a pixel
        // decides its colour.
        canvas.sweep(sweep(1, 700));
        // Ends on an ellipse, with no later request that could push it out.
        canvas.ellipse(900, 600, 90, 120, 0xC0C0C0);
    };
    toolkit::PictureBuffer buffer;
    buffer.setScaleMode(1);
    buffer.setBackColor(0x00ABCDEF);
    {
        // The block ends the canvas before the picture is read, so whatever it still holds has to
        // be in the buffer by then.
        BufferCanvas canvas(buffer);
        paint(canvas);
    }
    ReferenceCanvas reference(buffer.Image().size(), 0x00ABCDEF);
    paint(reference);
    EXPECT_EQ(differingPixels(buffer.Image(), reference.image()), 0);
}

} // namespace
} // namespace lumpack
