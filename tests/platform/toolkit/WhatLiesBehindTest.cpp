#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrontHidden.h"
#include "toolkit/ControlSurface.h"
#include "toolkit/PictureBuffer.h"
#include "toolkit/WhatLiesBehind.h"

namespace {

using toolkit::ControlSurface;

// A face that draws itself through the container interface: a back and a dotted ring that
// crosses the copied area, drawn as the widget's paint draws it.
class RingFace : public QWidget, public toolkit::ControlContainer {
public:
    RingFace()
    {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(255, 255, 200));
        setPalette(colours);
    }
    void drawOwnFace(QPainter& painter) const override
    {
        painter.fillRect(rect(), palette().brush(QPalette::Window));
        drawRing(painter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawRing(painter);
    }

private:
    static void drawRing(QPainter& painter)
    {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(QColor(0, 0, 255));
        painter.drawEllipse(QRect(13, 17, 91, 77));
    }
};

// A surface of one colour, with a one-pixel grid of another so a shift shows.
ControlSurface* surface(QWidget* parent, QRect box, QRgb colour)
{
    auto* made = new ControlSurface(parent);
    made->move(box.topLeft());
    made->setSizeTwips(box.width() * 15.0f, box.height() * 15.0f);
    made->setBackColor(toolkit::OLE_COLOR(qRed(colour) | qGreen(colour) << 8 | qBlue(colour) << 16));
    for (int x = 0; x < box.width(); x += 3)
        made->hDC().setPixel(x, x % box.height(), 0x000000);
    made->show();
    return made;
}

// See-through except for an ellipse, with a frame.
void seeThroughEllipse(ControlSurface& made)
{
    QImage mask(made.size(), QImage::Format_RGB32);
    mask.fill(qRgb(240, 240, 240));
    {
        QPainter painter(&mask);
        painter.setBrush(Qt::black);
        painter.drawEllipse(mask.rect().adjusted(2, 2, -2, -2));
    }
    made.setMaskColor(0x00F0F0F0);
    made.setBackStyle(0);
    made.setMaskPicture(mask);
    made.setBorderStyle(1);
}

// A shown child buffer with a picture of its own, over part of the surface.
void shownBuffer(ControlSurface& made)
{
    auto* buffer = new toolkit::PictureBuffer(&made);
    buffer->setLeft(4 * 15);
    buffer->setTop(3 * 15);
    buffer->setWidth(15 * 15);
    buffer->setHeight(9 * 15);
    buffer->setBackColor(0x0000FF00);
    buffer->setVisible(true);
    made.childBufferChanged();
}

// A plain widget filled with a colour: drawn by Qt itself.
QWidget* plainWidget(QWidget* parent, QRect box, QColor colour)
{
    auto* made = new QWidget(parent);
    made->setGeometry(box);
    made->setAutoFillBackground(true);
    QPalette colours = made->palette();
    colours.setColor(QPalette::Window, colour);
    made->setPalette(colours);
    made->show();
    return made;
}

struct Stacking {
    std::string name;
    // Builds the children of the face; the copy is taken for the one returned.
    std::function<QWidget*(QWidget& face)> build;
};

void PrintTo(const Stacking& s, std::ostream* os)
{
    *os << s.name;
}

const QRect kArea(30, 25, 40, 30);

const std::vector<Stacking> kStackings = {
    {"faceOnly", [](QWidget& face) { return surface(&face, kArea, qRgb(9, 9, 9)); }},
    {"belowPartly",
     [](QWidget& face) {
         surface(&face, {20, 40, 30, 30}, qRgb(200, 0, 0));
         return surface(&face, kArea, qRgb(9, 9, 9));
     }},
    {"aboveLeftOut",
     [](QWidget& face) {
         QWidget* control = surface(&face, kArea, qRgb(9, 9, 9));
         surface(&face, {35, 30, 20, 20}, qRgb(200, 0, 0));
         plainWidget(&face, {25, 20, 20, 50}, Qt::magenta);
         return control;
     }},
    {"belowCoveringAndAbove",
     [](QWidget& face) {
         plainWidget(&face, {0, 0, 120, 120}, Qt::magenta);
         surface(&face, {20, 20, 60, 50}, qRgb(0, 150, 0));
         surface(&face, {28, 30, 10, 10}, qRgb(200, 0, 0));
         QWidget* control = surface(&face, kArea, qRgb(9, 9, 9));
         surface(&face, {40, 30, 20, 20}, qRgb(0, 0, 200));
         return control;
     }},
    {"seeThroughBelow",
     [](QWidget& face) {
         surface(&face, {20, 20, 60, 50}, qRgb(0, 150, 0));
         seeThroughEllipse(*surface(&face, {25, 22, 30, 25}, qRgb(200, 0, 0)));
         return surface(&face, kArea, qRgb(9, 9, 9));
     }},
    {"plainWidgetsBetween",
     [](QWidget& face) {
         surface(&face, {20, 20, 60, 50}, qRgb(0, 150, 0));
         plainWidget(&face, {10, 35, 100, 7}, Qt::yellow);
         seeThroughEllipse(*surface(&face, {45, 30, 30, 30}, qRgb(200, 0, 0)));
         plainWidget(&face, {50, 0, 6, 100}, Qt::cyan);
         return surface(&face, kArea, qRgb(9, 9, 9));
     }},
    {"hiddenBelow",
     [](QWidget& face) {
         surface(&face, {20, 20, 60, 50}, qRgb(0, 150, 0))->hide();
         plainWidget(&face, {20, 20, 60, 50}, Qt::yellow)->hide();
         return surface(&face, kArea, qRgb(9, 9, 9));
     }},
    {"shownChildBuffer",
     [](QWidget& face) {
         ControlSurface* below = surface(&face, {20, 20, 40, 30}, qRgb(0, 150, 0));
         shownBuffer(*below);
         seeThroughEllipse(*surface(&face, {40, 35, 30, 30}, qRgb(200, 0, 0)));
         shownBuffer(*surface(&face, {48, 45, 30, 30}, qRgb(0, 0, 200)));
         return surface(&face, kArea, qRgb(9, 9, 9));
     }},
    {"childSurfaceShown",
     [](QWidget& face) {
         ControlSurface* below = surface(&face, {20, 20, 40, 30}, qRgb(0, 150, 0));
         seeThroughEllipse(*surface(below, {5, 5, 30, 20}, qRgb(200, 0, 0)));
         below->childBufferChanged();
         return surface(&face, kArea, qRgb(9, 9, 9));
     }},
    {"overTheFaceEdge",
     [](QWidget& face) {
         surface(&face, {90, 80, 40, 40}, qRgb(0, 150, 0));
         return surface(&face, {100, 90, 40, 30}, qRgb(9, 9, 9));
     }},
};

// What the face shows in the control's box with the control and all in front of it hidden,
// black outside the face.
QImage grabbedBehind(QWidget& face, QWidget& control)
{
    const FrontHidden hidden(face, control);
    const QRect inside = control.geometry() & face.rect();
    QImage behind(control.size(), QImage::Format_RGB32);
    behind.fill(Qt::black);
    QPainter(&behind).drawImage(inside.topLeft() - control.pos(), face.grab(inside).toImage());
    return behind;
}

template <typename Face>
class WhatLiesBehindOn : public ::testing::TestWithParam<Stacking> {
protected:
    void SetUp() override
    {
        face.resize(120, 110);
        face.show();
    }
    Face face;
};

// The copy equals what Qt shows of the face with the control and all in front of it hidden,
// pixel for pixel, whether the face and the children below draw themselves or are drawn from
// their pictures; what lies outside the face is black.
template <typename Face>
void expectAsQtShowsIt(Face& face, const Stacking& stacking)
{
    QWidget* control = stacking.build(face);
    const QImage copy = toolkit::whatLiesBehind(*control, control->geometry());
    EXPECT_EQ(copy, grabbedBehind(face, *control));
}

class OnPlainFace : public WhatLiesBehindOn<QWidget> {
protected:
    void SetUp() override
    {
        WhatLiesBehindOn::SetUp();
        face.setAutoFillBackground(true);
        QPalette colours = face.palette();
        colours.setColor(QPalette::Window, QColor(255, 200, 255));
        face.setPalette(colours);
    }
};
class OnFaceThatDrawsItself : public WhatLiesBehindOn<RingFace> {};

TEST_P(OnPlainFace, IsWhatQtShowsWithTheControlAndAllInFrontHidden)
{
    expectAsQtShowsIt(face, GetParam());
}

TEST_P(OnFaceThatDrawsItself, IsWhatQtShowsWithTheControlAndAllInFrontHidden)
{
    expectAsQtShowsIt(face, GetParam());
}

const auto kStackingName = [](const auto& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Stackings, OnPlainFace, ::testing::ValuesIn(kStackings), kStackingName);
INSTANTIATE_TEST_SUITE_P(Stackings, OnFaceThatDrawsItself, ::testing::ValuesIn(kStackings), kStackingName);

// ---- copies taken from the back to the front ----

// A stack of see-through ellipses from the back to the front, the place of each from its
// number.
struct Stack {
    std::string name;
    int count;
    std::function<QPoint(int)> at;
};

void PrintTo(const Stack& s, std::ostream* os)
{
    *os << s.name;
}

class CopiedFromTheBack : public ::testing::TestWithParam<Stack> {
protected:
    // Over a plain widget, on a face that draws itself.
    void SetUp() override
    {
        face.resize(400, 400);
        plainWidget(&face, {0, 60, 400, 30}, Qt::yellow);
        const Stack& stack = GetParam();
        for (int i = 0; i < stack.count; ++i) {
            ControlSurface* made = surface(&face, QRect(stack.at(i), QSize(44, 44)), qRgb(9 * (i % 25), 200, 0));
            seeThroughEllipse(*made);
            controls.push_back(made);
        }
        face.show();
    }

    // As a translucent control does, from the back: each takes the copy of what lies behind
    // it into its picture, marks it as its own and shows through its ellipse.
    std::vector<QImage> copyIntoEach()
    {
        std::vector<QImage> copies;
        for (ControlSurface* control : controls) {
            copies.push_back(toolkit::whatLiesBehind(*control, control->geometry()));
            control->PaintPicture(copies.back(), 0, 0);
            control->hDC().setPixel(int(copies.size()) % 40, 20, 0x0000FF);
            seeThroughEllipse(*control);
        }
        return copies;
    }

    RingFace face;
    std::vector<ControlSurface*> controls;
};

// Within a repaint from the back, a copy takes what the copy of the control below it found
// instead of walking every control down the stack again: each copy costs a few visits and
// about its own area in pixels, however many controls lie under it, and the copies are the
// ones taken without it.
TEST_P(CopiedFromTheBack, CostsEachCopyItsNeighbourhoodAndCopiesTheSame)
{
    const std::vector<QImage> alone = copyIntoEach();
    toolkit::BehindWork work;
    toolkit::setBehindWorkProbe([&](const toolkit::BehindWork& copy) {
        work.childrenVisited += copy.childrenVisited;
        work.pixelsDrawn += copy.pixelsDrawn;
    });
    std::vector<QImage> fromTheBack;
    {
        const toolkit::RepaintFromTheBack repaint(&face);
        fromTheBack = copyIntoEach();
    }
    toolkit::setBehindWorkProbe({});

    EXPECT_TRUE(fromTheBack == alone);
    const qint64 count = GetParam().count;
    EXPECT_LE(work.childrenVisited, 4 * count);
    EXPECT_LE(work.pixelsDrawn, 2 * count * 44 * 44);
}

INSTANTIATE_TEST_SUITE_P(Stacks, CopiedFromTheBack,
                         ::testing::Values(Stack{"inOneBox", 400, [](int) { return QPoint(20, 20); }},
                                           Stack{"downTheDiagonal", 300, [](int i) { return QPoint(20 + i, 20 + i); }},
                                           Stack{"alongARow", 300, [](int i) { return QPoint(20 + i, 20); }},
                                           Stack{"inTwoBoxesByTurns", 400,
                                                 [](int i) { return i % 2 ? QPoint(30, 26) : QPoint(20, 20); }}),
                         [](const auto& info) { return info.param.name; });

// What changes below a copied control while the repaint goes on is drawn as it shows now in
// every later copy: a control moved away, one hidden, one restacked, and one that shows
// through other pixels.
TEST(RepaintFromTheBack, CopiesWhatShowsAfterChangesBelow)
{
    RingFace face;
    face.resize(200, 150);
    const auto stack = [&](QPoint at, QRgb colour) {
        ControlSurface* made = surface(&face, QRect(at, QSize(44, 44)), colour);
        seeThroughEllipse(*made);
        return made;
    };
    ControlSurface* movedAway = stack({20, 20}, qRgb(200, 0, 0));
    ControlSurface* hidden = stack({26, 20}, qRgb(0, 200, 0));
    ControlSurface* restacked = stack({20, 26}, qRgb(0, 0, 200));
    ControlSurface* reshaped = stack({26, 26}, qRgb(200, 200, 0));
    ControlSurface* first = stack({22, 22}, qRgb(0, 200, 200));
    ControlSurface* second = stack({24, 24}, qRgb(200, 0, 200));
    face.show();

    const toolkit::RepaintFromTheBack repaint(&face);
    toolkit::whatLiesBehind(*first, first->geometry());
    const std::vector<std::function<void()>> changes = {
        [&] { movedAway->move(120, 90); },
        [&] { hidden->hide(); },
        [&] { restacked->stackUnder(movedAway); },
        [&] {
            QImage mask(reshaped->size(), QImage::Format_RGB32);
            mask.fill(Qt::black);
            reshaped->setMaskPicture(mask);
        },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_EQ(toolkit::whatLiesBehind(*second, second->geometry()), grabbedBehind(face, *second));
        toolkit::whatLiesBehind(*first, first->geometry());
    }
}

} // namespace
