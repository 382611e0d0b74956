/*
 * Checks where the eight resize grips and the focus rectangle sit around an element, when they
 * show and which mouse pointers the grips carry. The placement table calls the two geometry
 * functions directly, without a window. The window tests drive the document and read the outcome
 * from the window's own grips and rectangle, and the last suite paints a rectangle alone in a
 * plain container at several screen scales.
 */
#include "DocumentFixture.h"

#include "Grips.h"
#include "../ScaledOutline.h"

namespace {

using qly::TwipBox;
using qly::TwipPoint;

struct GripCase {
    TwipBox element;
    // Clockwise from the top left corner: even indices are corners, odd ones edge middles. The
    // window's picResize uses the same order.
    std::array<TwipPoint, 8> grips;
    TwipBox focus;
};

void PrintTo(const GripCase& row, std::ostream* os)
{
    *os << "element " << row.element.Left << ", " << row.element.Top << " " << row.element.Width << " x " << row.element.Height;
}

class GripPlacement : public ::testing::TestWithParam<GripCase> {};

TEST_P(GripPlacement, GripsTouchTheBoxFromOutsideAndTheFocusRectangleEndsOnItsEdge)
{
    EXPECT_EQ(qly::gripPlaces(GetParam().element), GetParam().grips);
    EXPECT_EQ(qly::focusRectangleBox(GetParam().element), GetParam().focus);
}

// Grips are 90 twips square: in the first row the left ones start at 1000 - 90 = 910, the right
// ones at 1000 + 1001 = 2001, the middle ones at 1000 + (1001 - 90) / 2 = 1455.5. The focus
// rectangle starts 15 twips outside and is 15 larger, so 985 + 1016 = 2001 is the element's right
// edge.
INSTANTIATE_TEST_SUITE_P(Table, GripPlacement, ::testing::Values(
    // An odd width puts the middle grips on a half twip.
    GripCase{{1000, 500, 1001, 600},
             {{{910, 410}, {1455.5f, 410}, {2001, 410}, {2001, 755}, {2001, 1100}, {1455.5f, 1100}, {910, 1100},
               {910, 755}}},
             {985, 485, 1016, 615}},
    GripCase{{90, 90, 2000, 1001},
             {{{0, 0}, {1045, 0}, {2090, 0}, {2090, 545.5f}, {2090, 1091}, {1045, 1091}, {0, 1091}, {0, 545.5f}}},
             {75, 75, 2015, 1016}}));

class GripWindow : public apptest::DocumentTest {
protected:
    std::array<int, 8> pointers() const
    {
        std::array<int, 8> codes{};
        for (int i = 0; i < 8; ++i)
            codes.at(std::size_t(i)) = window->picResize(i).MousePointer();
        return codes;
    }

    bool anyGripVisible() const
    {
        // isHidden reads a grip's own state; isVisible would also be false while a parent is not
        // shown.
        for (int i = 0; i < 8; ++i) {
            if (!window->picResize(i).isHidden())
                return true;
        }
        return false;
    }
};

TEST_F(GripWindow, LockTurnsEdgeGripsToTheDefaultPointerEvenWithNothingSelected)
{
    EXPECT_EQ(pointers(), (std::array<int, 8>{8, 7, 6, 9, 8, 7, 6, 9}));
    document().setLockAspectRatio(true);
    EXPECT_TRUE(document().LockAspectRatio());
    EXPECT_EQ(pointers(), (std::array<int, 8>{8, 0, 6, 0, 8, 0, 6, 0}));
    EXPECT_EQ(window->picResize(1).cursor().shape(), Qt::ArrowCursor);
    document().setLockAspectRatio(false);
    EXPECT_EQ(pointers(), (std::array<int, 8>{8, 7, 6, 9, 8, 7, 6, 9}));
    EXPECT_EQ(window->picResize(3).cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(GripWindow, ShowWithoutSelectionChangesNothingHideAlwaysWorks)
{
    document().ShowGrips();
    EXPECT_FALSE(anyGripVisible());
    EXPECT_TRUE(window->shpFocusRect.isHidden());

    qly::Element* text = addElement(*window, qly::kText, 1000, 500, 1001, 600);
    document().setSelectedControl(text);
    document().ShowGrips();
    EXPECT_FALSE(window->picResize(7).isHidden());
    EXPECT_FALSE(window->shpFocusRect.isHidden());

    // Hiding has to work after the selection is gone, or the grips of a deselected element would
    // stay on the face.
    document().setSelectedControl(nullptr);
    document().HideGrips();
    document().HideFocusRectangle();
    EXPECT_FALSE(anyGripVisible());
    EXPECT_TRUE(window->shpFocusRect.isHidden());
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(GripWindow, ArrowMovesMarkChangedAndCarryGripsAndRectangleWithoutUndoStep)
{
    qly::Element* text = addElement(*window, qly::kText, 1000, 500, 1001, 600);
    document().setSelectedControl(text);
    const int undoType = document().UndoType;
    float left = 1000;
    for (int step = 0; step < 3; ++step) {
        // Cleared in each round, so that every single move has to set it again.
        document().setIsDirty(false);
        left += 15;
        document().Move(left, 500 + 150 * step);
        EXPECT_TRUE(document().IsDirty());
        EXPECT_EQ(text->Left(), left);
        EXPECT_EQ(text->Width(), 1001);
        EXPECT_EQ(window->picResize(1).Left(), left + 455.5f);
        EXPECT_EQ(window->picResize(4).Top(), 500 + 150 * step + 600);
        EXPECT_EQ(window->shpFocusRect.box(), (TwipBox{left - 15, 485.0f + 150 * step, 1016, 615}));
    }
    EXPECT_EQ(document().UndoType, undoType);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// The rectangle starts between two device pixels on some scaled screens.
class FocusRectangleScaled : public ::testing::TestWithParam<qreal> {};

TEST_P(FocusRectangleScaled, AllFourEdgesShowWhereverTheRectangleStarts)
{
    QWidget container;
    container.resize(200, 150);
    container.setAutoFillBackground(true);
    container.setPalette(QPalette(Qt::white));
    qly::FocusRectangle rectangle(&container);
    rectangle.setWidth(1500);
    rectangle.setHeight(900);
    rectangle.show();
    // At 15 twips to the pixel, pixel 10 lands on device pixel 12.5 at ratio 1.25, and pixel 11 on
    // 16.5 at ratio 1.5.
    for (const int pixel : {10, 11, 33}) {
        rectangle.setLeft(float(pixel * 15));
        rectangle.setTop(float((pixel + 1) * 15));
        EXPECT_EQ(apptest::outlineEdgesShown(container, rectangle, GetParam()),
                  QStringList({"top", "left", "bottom", "right"}))
            << "at pixel " << pixel;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, FocusRectangleScaled, ::testing::Values(1.0, 1.25, 1.5, 2.0));

} // namespace
