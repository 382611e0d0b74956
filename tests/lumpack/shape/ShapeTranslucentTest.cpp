#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QRegion>
#include <QWidget>

#include <string>
#include <vector>

#include "FrontHidden.h"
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
template <typename Param>
class TranslucentOnFace : public ::testing::TestWithParam<Param> {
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

class TranslucentAgainstReference : public TranslucentOnFace<std::tuple<int32_t, Placement>> {};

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

// What the face shows in the shape's box with the shape and every widget in front of it hidden.
QImage shownBehind(QWidget& face, lumShape& shape)
{
    const FrontHidden hidden(face, shape);
    const QRect box(vb::N(shape.Left() / 15.0), vb::N(shape.Top() / 15.0), vb::N(shape.Width() / 15.0),
                    vb::N(shape.Height() / 15.0));
    return face.grab(box).toImage().convertToFormat(QImage::Format_RGB32);
}

// The picture a translucent shape of the code should hold over what lies behind it.
QImage expectedPicture(const QImage& behind, lumShape& shape, int32_t code)
{
    QImage canvas(shape.Image().size(), QImage::Format_RGB32);
    canvas.fill(Qt::red);
    gdi::Dc plain(&canvas);
    const RECT rect{0, 0, vb::N(shape.ScaleWidth() - 1), vb::N(shape.ScaleHeight() - 1)};
    const auto region = modFX::CreateRegionFromShape(plain, rect, code, lumTwipsPerPixelType{15, 15});
    if (!region)
        return {};
    // The surface starts red (the fore colour) where the container does not reach.
    for (int y = 0; y < behind.height() && y < canvas.height(); ++y)
        for (int x = 0; x < behind.width() && x < canvas.width(); ++x)
            canvas.setPixel(x, y, behind.pixel(x, y));
    return reference(canvas, region->pixels(), shape.Width(), shape.Height());
}

TEST_P(TranslucentAgainstReference, ShowsWhatLiesBehindCrossedByTheWalkedDiagonals)
{
    const auto& [code, at] = GetParam();
    shape->Move(at.left, at.top, at.width, at.height);
    shape->setShape(code);
    shape->setForeFillStyle(lumFilltranslucent);
    shape->Refresh();

    const QImage expected = expectedPicture(shownBehind(face, *shape), *shape, code);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(shape->Image().convertToFormat(QImage::Format_RGB32), expected);
    const RECT rect{0, 0, vb::N(shape->ScaleWidth() - 1), vb::N(shape->ScaleHeight() - 1)};
    EXPECT_TRUE(shape->visibleArea().xored(markedPixels(expected.size(), rect, code)).isEmpty());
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

// Another shape element on the face, in pixels, below the translucent one or in front of it.
struct Neighbour {
    QRect box;
    int32_t code;
    int32_t fill;
    uint colour; // fore colour, and the second gradient colour
    bool inFront;
};

struct Neighbourhood {
    std::string name;
    std::vector<Neighbour> neighbours;
};

void PrintTo(const Neighbourhood& n, std::ostream* os)
{
    *os << n.name;
}

lumShape* shapeElement(QWidget& face, QRect box, int32_t code, int32_t fill, uint colour)
{
    auto* made = new lumShape(&face);
    made->Move(box.x() * 15.0f, box.y() * 15.0f, box.width() * 15.0f, box.height() * 15.0f);
    made->setShape(code);
    made->setForeFillStyle(fill);
    made->setForeColor(colour);
    made->setForeGradientColor2(colour);
    made->show();
    return made;
}

class TranslucentAmongElements : public TranslucentOnFace<Neighbourhood> {};

// Elements below the translucent shape show through it where they reach into its box, partly
// or wholly, translucent ones with what they show in turn; elements in front of it never
// enter its picture, though they cover part of it on the face.
TEST_P(TranslucentAmongElements, ShowsTheElementsBelowAndNoneInFront)
{
    const QRect box(20, 30, 100, 90);
    std::vector<lumShape*> painted;
    for (const Neighbour& n : GetParam().neighbours) {
        if (!n.inFront)
            painted.push_back(shapeElement(face, n.box, n.code, n.fill, n.colour));
    }
    shape->raise();
    shape->Move(box.x() * 15.0f, box.y() * 15.0f, box.width() * 15.0f, box.height() * 15.0f);
    shape->setShape(lumShapeOctagon);
    shape->setForeFillStyle(lumFilltranslucent);
    painted.push_back(shape);
    for (const Neighbour& n : GetParam().neighbours) {
        if (n.inFront)
            painted.push_back(shapeElement(face, n.box, n.code, n.fill, n.colour));
    }
    // Painted from the back, then the translucent one again with all the others showing, as
    // after a drag.
    for (lumShape* element : painted)
        element->Refresh();
    shape->Refresh();

    const QImage expected = expectedPicture(shownBehind(face, *shape), *shape, lumShapeOctagon);
    EXPECT_EQ(shape->Image().convertToFormat(QImage::Format_RGB32), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Neighbourhoods, TranslucentAmongElements,
    ::testing::Values(
        Neighbourhood{"solidBelowPartly", {{{0, 10, 60, 50}, lumShapeCircle, lumFillSolid, 0x00FF0000, false}}},
        Neighbourhood{"solidInFrontPartly", {{{60, 70, 80, 80}, lumShapeRectangle, lumFillSolid, 0x00FF00FF, true}}},
        Neighbourhood{"belowCoveringAndInFront",
                      {{{10, 20, 120, 110}, lumShapeRectangle, lumFillSolid, 0x00808000, false},
                       {{30, 40, 40, 40}, lumShapeStar, lumFillSolid, 0x00FF0000, false},
                       {{50, 50, 40, 40}, lumShapeDiamond, lumFillSolid, 0x000000FF, true},
                       {{0, 0, 60, 60}, lumShapeCircle, lumFilltranslucent, 0x00FF00FF, true}}},
        Neighbourhood{"translucentAndGradientBelow",
                      {{{40, 0, 70, 70}, lumShapeOval, lumFillGradient, 0x00FF8000, false},
                       {{0, 50, 90, 90}, lumShapeCircle, lumFilltranslucent, 0x00FF0000, false},
                       {{90, 90, 50, 50}, lumShapeHexagon, lumFillGradientTranslucent, 0x0000FF00, true}}}),
    [](const auto& info) { return info.param.name; });

// A widget that counts the paints, moves and resizes it is sent.
class Counting : public QWidget {
public:
    using QWidget::QWidget;
    int events = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Paint || e->type() == QEvent::Move || e->type() == QEvent::Resize)
            ++events;
        return QWidget::event(e);
    }
};

// A translucent shape's copy of what lies behind it draws its neighbourhood only, from the
// elements' pictures: a widget in front of it, the many away from it, one hidden elsewhere that
// has moved and been resized meanwhile (a render or grab of the face would hand it its moves
// first), and one below a solid shape that covers the whole box are not touched at all.
TEST(TranslucentCopy, LeavesAllAwayFromOrInFrontOfTheShapeUntouched)
{
    QWidget face;
    face.resize(400, 400);
    const QRect box(30, 40, 60, 50);
    std::vector<Counting*> counted;
    const auto counting = [&](QRect at) {
        auto* made = new Counting(&face);
        made->setGeometry(at);
        made->show();
        counted.push_back(made);
        return made;
    };
    Counting* underCover = counting(box);
    shapeElement(face, box.adjusted(-2, -2, 2, 2), lumShapeRectangle, lumFillSolid, 0x0000FF00)->Refresh();
    std::vector<Counting*> away;
    for (int i = 0; i < 100; ++i)
        away.push_back(counting({150 + 2 * i, 150 + i, 30, 30}));
    shapeElement(face, {box.x() - 5, box.y() + 5, 20, 20}, lumShapeCircle, lumFillSolid, 0x00FF0000)->Refresh();
    Counting* hiddenAway = counting({300, 10, 20, 20});
    hiddenAway->hide();
    lumShape* translucent = shapeElement(face, box, lumShapeCircle, lumFilltranslucent, 0x000000FF);
    Counting* inFront = counting(box.adjusted(5, 5, -5, -5));
    face.show();
    for (Counting* widget : counted)
        widget->events = 0;
    hiddenAway->move(310, 10);
    hiddenAway->resize(30, 30);

    translucent->Refresh();

    EXPECT_EQ(inFront->events, 0);
    EXPECT_EQ(hiddenAway->events, 0);
    EXPECT_EQ(underCover->events, 0);
    for (Counting* widget : away)
        EXPECT_EQ(widget->events, 0);
}

} // namespace
} // namespace lumpack
