#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QRegion>
#include <QWidget>

#include <string>
#include <vector>

#include "drawing/modFX.h"
#include "gdi/Dc.h"
#include "gdi/Raster.h"
#include "runtime/VbNumber.h"
#include "shape/lumShape.h"

namespace lumpack {
namespace {

constexpr QRgb kRed = 0xFFFF0000;

struct Placement {
    std::string name;
    int left, top, width, height; // twips
};

void PrintTo(const Placement& p, std::ostream* os)
{
    *os << p.name;
}

// A face of two colours with a shape element over the seam, so what lies behind is not one
// colour.
class TranslucentAgainstReference : public ::testing::TestWithParam<std::tuple<int32_t, Placement>> {
protected:
    void SetUp() override
    {
        face.resize(220, 220);
        paint(face, Qt::green);
        auto* stripe = new QWidget(&face);
        stripe->setGeometry(0, 60, 220, 37);
        paint(*stripe, Qt::yellow);
        shape = new lumShape(&face);
        face.show();
    }

    static void paint(QWidget& widget, QColor colour)
    {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, colour);
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
    }

    QWidget face;
    lumShape* shape = nullptr;
};

// Straight from the design: the container's pixels behind the element, and inside the shape's
// region every pixel of the one-pixel lines x - y = a multiple of 30 twips (and their end
// pixels left out) in the fore colour. Each line is walked whole, pixel by pixel.
QImage reference(const QImage& behind, const QRegion& shape, double width, double height)
{
    QImage expected = behind;
    const auto line = [&](double x1, double y1, double x2, double y2) {
        std::vector<QPoint> pixels;
        gdi::raster::linePixels({vb::N(x1 / 15), vb::N(y1 / 15)}, {vb::N(x2 / 15), vb::N(y2 / 15)}, pixels);
        for (const QPoint p : pixels)
            if (expected.rect().contains(p) && shape.contains(p))
                expected.setPixel(p, kRed);
    };
    for (int k = 0; k <= vb::N(width); k += 30)
        line(k, 0, k + height, height);
    for (int k = 0; k <= vb::N(height); k += 30)
        line(0, k, width, width + k);
    return expected;
}

// The pixels the shape's mark covers, drawn on their own: what the element shows.
QRegion markedPixels(QSize size, const RECT& rect, int32_t code)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    gdi::Dc dc(&image);
    modFX::DrawShapeToDC(dc, rect, code, lumTwipsPerPixelType{15, 15}, 0);
    QRegion marked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                marked += QRect(x, y, 1, 1);
    return marked;
}

TEST_P(TranslucentAgainstReference, ShowsWhatLiesBehindCrossedByTheWalkedDiagonals)
{
    const auto& [code, at] = GetParam();
    shape->Move(at.left, at.top, at.width, at.height);
    shape->setShape(code);
    shape->setForeFillStyle(lumFilltranslucent);
    shape->Refresh();

    const QRect behindRect(vb::N(at.left / 15.0), vb::N(at.top / 15.0), vb::N(at.width / 15.0), vb::N(at.height / 15.0));
    shape->setVisible(false);
    const QImage behind = face.grab(behindRect).toImage().convertToFormat(QImage::Format_RGB32);
    shape->setVisible(true);
    QImage canvas(shape->Image().size(), QImage::Format_RGB32);
    canvas.fill(Qt::red);
    gdi::Dc plain(&canvas);
    const RECT rect{0, 0, vb::N(shape->ScaleWidth() - 1), vb::N(shape->ScaleHeight() - 1)};
    const auto region = modFX::CreateRegionFromShape(plain, rect, code, lumTwipsPerPixelType{15, 15});
    ASSERT_TRUE(region);
    // The surface starts red (the fore colour) where the container does not reach.
    for (int y = 0; y < behind.height() && y < canvas.height(); ++y)
        for (int x = 0; x < behind.width() && x < canvas.width(); ++x)
            canvas.setPixel(x, y, behind.pixel(x, y));

    const QImage expected = reference(canvas, region->pixels(), shape->Width(), shape->Height());
    EXPECT_EQ(shape->Image().convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_TRUE(shape->visibleArea().xored(markedPixels(canvas.size(), rect, code)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ShapesAndPlaces, TranslucentAgainstReference,
    ::testing::Combine(::testing::Range(int32_t(lumShapeRectangle), int32_t(lumShapeHexagon) + 1),
                       ::testing::Values(Placement{"square", 300, 450, 1500, 1500},
                                         Placement{"oddTwips", 301, 452, 1507, 1003},
                                         Placement{"tall", 1000, 0, 991, 2999})),
    [](const auto& info) {
        return "shape" + std::to_string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

} // namespace
} // namespace lumpack
