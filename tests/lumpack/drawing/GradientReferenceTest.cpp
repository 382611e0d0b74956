#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>

#include "ReferenceDrawing.h"
#include "drawing/GradientPainter.h"
#include "drawing/modGradient.h"
#include "toolkit/OleColor.h"
#include "toolkit/PictureDraw.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/Screen.h"

namespace lumpack {
namespace {

// The straightforward way to paint a gradient: every primitive of the painter drawn on its
// own with QPainter, twips taken to the nearest pixel. The buffer's painting must show the
// same pixels, however it gets there.
class ReferenceCanvas : public GradientCanvas {
public:
    ReferenceCanvas(QSize size, gdi::Color back) : image_(size, QImage::Format_RGB32), back_(back) {}
    const QImage& image() const { return image_; }

    void setup(int32_t, int32_t, int16_t, int16_t) override { setBackColor(back_); }
    void setBackColor(gdi::Color color) override { image_.fill(toolkit::toQRgb(color)); }
    void setDrawWidth(int pixels) override { width_ = std::max(1, pixels); }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Shade& shade) override
    {
        testsupport::referenceMemberLine(image_, std::nullopt, pixel(x1, y1), pixel(x2, y2), toolkit::toQRgb(shade.colour()),
                                         width_);
    }
    void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gdi::Color color) override
    {
        const QRect r = toolkit::rectSpanning(pixel(x1, y1), pixel(x2, y2));
        const int across = std::min(width_, r.height()), down = std::min(width_, r.width());
        QPainter painter(&image_);
        const QColor c = QColor::fromRgb(toolkit::toQRgb(color));
        painter.fillRect(QRect(r.left(), r.top(), r.width(), across), c);
        painter.fillRect(QRect(r.left(), r.bottom() - across + 1, r.width(), across), c);
        painter.fillRect(QRect(r.left(), r.top(), down, r.height()), c);
        painter.fillRect(QRect(r.right() - down + 1, r.top(), down, r.height()), c);
    }
    void ellipse(int32_t cx, int32_t cy, double rx, double ry, gdi::Color color) override
    {
        QPainter painter(&image_);
        QPen pen(QColor::fromRgb(toolkit::toQRgb(color)), width_);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        const QPoint c = pixel(cx, cy);
        painter.drawEllipse(QPointF(c.x() + 0.5, c.y() + 0.5), rx / toolkit::Screen::TwipsPerPixelX(),
                            ry / toolkit::Screen::TwipsPerPixelX());
    }

private:
    static QPoint pixel(int32_t x, int32_t y)
    {
        return QPoint(int(std::nearbyint(x / double(toolkit::Screen::TwipsPerPixelX()))),
                      int(std::nearbyint(y / double(toolkit::Screen::TwipsPerPixelY()))));
    }

    QImage image_;
    gdi::Color back_;
    int width_ = 1;
};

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
    modGradient::ApplyGradient(buffer, rect, c.style, kFrom, kTo, c.step, false);

    ReferenceCanvas reference(buffer.Image().size(), 0x00ABCDEF);
    PaintGradient(reference, rect, c.style, kFrom, kTo, c.step, false);
    ASSERT_EQ(buffer.Image().size(), reference.image().size());
    int differing = 0;
    for (int y = 0; y < reference.image().height(); ++y)
        for (int x = 0; x < reference.image().width(); ++x)
            differing += (buffer.Image().pixel(x, y) & 0xFFFFFF) != (reference.image().pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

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
                             const Case& c = info.param;
                             return "style" + std::to_string(c.style) + "_" + std::to_string(c.width) + "x" +
                                    std::to_string(c.height) + "_step" + std::to_string(int(c.step));
                         });

} // namespace
} // namespace lumpack
