/*
 * Checks the arithmetic of dragging elements by comparing returned values, with no document
 * window. A resize passes through three steps: gripPlaces sets eight grips around a box, moveGrips
 * shifts them for one pointer position, and resizedBox reads the new box back from the moved
 * grips. Other tests cover the place a dropped element takes, the choice of the front-most box
 * under a point, and the pixel positions of the grips. The tables share one element, so their
 * expected numbers can be worked out from its edges. The last test changes the screen scale and
 * must restore it.
 */
#include "DragGeometry.h"

#include "toolkit/Screen.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using qly::GripDrag;
using qly::GripPlaces;
using qly::TwipBox;
using qly::TwipPoint;

// The band as ShowGrips leaves it around an element at (1000, 1000), 2000 x 1000.
const TwipBox kElement{1000, 1000, 2000, 1000};

// Grips are numbered clockwise from the top-left corner, so even numbers are corners and odd ones
// middles of edges. A grip's place is its own top-left corner, and a grip is 90 twips wide. For
// kElement, grip 0 therefore stands at (910, 910), while grip 4 stands exactly on the bottom-right
// corner at (3000, 2000).
GripPlaces bandAround(const TwipBox& box)
{
    return qly::gripPlaces(box);
}

// ---- locked corners: the worked examples ----

struct LockedCase {
    const char* name;
    int grip;
    // Pointer travel from the press point, in twips; negative values go left or up.
    float dx;
    float dy;
    // Where the dragged grip's top-left corner goes, from where it was.
    float movedX;
    float movedY;
};

// GoogleTest finds this overload through the struct's namespace and prints the case name in
// failure messages instead of the raw bytes.
void PrintTo(const LockedCase& c, std::ostream* os) { *os << c.name; }

class LockedCorner : public ::testing::TestWithParam<LockedCase> {};

TEST_P(LockedCorner, FollowsTheElementsRatioFromThePressPoint)
{
    const LockedCase& c = GetParam();
    const GripPlaces band = bandAround(kElement);
    const TwipPoint grip = band.at(std::size_t(c.grip));
    // Pressed at the grip's own top-left corner, so the grip's place is the press point.
    const GripPlaces moved = qly::moveGrips(
        band, GripDrag{c.grip, grip.Left, grip.Left + c.dx, grip.Top, grip.Top + c.dy, true, 2000, 1000});
    EXPECT_EQ(moved.at(std::size_t(c.grip)), (TwipPoint{grip.Left + c.movedX, grip.Top + c.movedY}));
}

// The axis with the longer travel in twips leads, and the other is derived from the 2000:1000
// ratio. Travel of (300, 100) gives 300 * 1000 / 2000 = 150 down; (100, 300) gives 300 * 2000 /
// 1000 = 600 across. At grips 2 and 6 the two axes have opposite signs, so moving right by 200
// moves the top up by 100. The choice ignores the ratio: at (-100, -100) the travel is equal and
// the horizontal leads.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LockedCorner,
    ::testing::Values(LockedCase{"Grip4HorizontalLeads", 4, 300, 100, 300, 150},
                      LockedCase{"Grip4VerticalLeads", 4, 100, 300, 600, 300},
                      LockedCase{"Grip2PartnerAgainstItsSign", 2, 200, 50, 200, -100},
                      LockedCase{"Grip0TieLetsTheHorizontalLead", 0, -100, -100, -100, -50},
                      LockedCase{"Grip6VerticalLeadsAgainstItsSign", 6, -10, 200, -400, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LockedCornerDrop, Grip4GivesTheWorkedExamplesBox)
{
    const GripPlaces band = bandAround(kElement);
    const TwipPoint p = band.at(4);
    const GripPlaces moved = qly::moveGrips(band, GripDrag{4, p.Left, p.Left + 300, p.Top, p.Top + 100, true, 2000, 1000});
    EXPECT_EQ(qly::resizedBox(moved, 4, kElement), (TwipBox{1000, 1000, 2300, 1150}));
}

TEST(LockedCornerDrop, MovesNothingOffLimitsOrOnThePressPointsRowOrColumn)
{
    const GripPlaces band = bandAround(kElement);
    const TwipPoint p = band.at(4);
    // Right of the left limit but above the top limit: both tests must hold.
    EXPECT_EQ(qly::moveGrips(band, GripDrag{4, p.Left, p.Left + 300, p.Top, 1000, true, 2000, 1000}), band);
    // Travel of zero on one axis blocks the whole move, even though 300 twips on the other axis
    // would otherwise lead.
    EXPECT_EQ(qly::moveGrips(band, GripDrag{4, p.Left, p.Left + 300, p.Top, p.Top, true, 2000, 1000}), band);
    EXPECT_EQ(qly::moveGrips(band, GripDrag{4, p.Left, p.Left, p.Top, p.Top + 40, true, 2000, 1000}), band);
}

TEST(LockedCornerDrop, NeighboursFollowTheCorner)
{
    const GripPlaces band = bandAround(kElement);
    const TwipPoint p = band.at(0);
    // Horizontal travel of 200 leads, so the top rises by 100 rather than the pointer's 20. The
    // grips that share the moved top or left edge must shift too, or the band would no longer
    // outline the box.
    const GripPlaces moved = qly::moveGrips(band, GripDrag{0, p.Left, p.Left - 200, p.Top, p.Top - 20, true, 2000, 1000});
    EXPECT_EQ(moved.at(0), (TwipPoint{p.Left - 200, p.Top - 100}));
    EXPECT_EQ(moved.at(1).Top, p.Top - 100);
    EXPECT_EQ(moved.at(2).Top, p.Top - 100);
    EXPECT_EQ(moved.at(7).Left, p.Left - 200);
    EXPECT_EQ(moved.at(6).Left, p.Left - 200);
    EXPECT_EQ(moved.at(1).Left, band.at(1).Left) << "a middle grip keeps its place along its edge";
    EXPECT_EQ(qly::resizedBox(moved, 0, kElement), (TwipBox{800, 900, 2200, 1100}));
}

// ---- unlocked edges ----

struct EdgeCase {
    const char* name;
    int grip;
    // Pointer position, not travel: without the ratio lock the grip's corner goes to this point
    // along the axes it may move on. The press point is passed as 0 and has no effect on the
    // result.
    float endX;
    float endY;
    // The box a drop gives after this one notification.
    TwipBox box;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class UnlockedEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(UnlockedEdge, FollowsThePointerWithinItsLimit)
{
    const EdgeCase& c = GetParam();
    // Middle grips must give the same box with and without the lock, so they run twice; corners
    // run unlocked here.
    for (bool lock : {false, true}) {
        if (lock && c.grip % 2 == 0)
            continue; // the lock changes only the corners
        const GripPlaces moved =
            qly::moveGrips(bandAround(kElement), GripDrag{c.grip, 0, c.endX, 0, c.endY, lock, 2000, 1000});
        EXPECT_EQ(qly::resizedBox(moved, c.grip, kElement), c.box) << "lock " << lock;
    }
}

// Left and top grips stand 90 outside their edge, right and bottom grips directly on it. A pointer
// at 1909 thus puts the top edge at 1999 and leaves a height of 1; at 1910 the edge would meet the
// bottom at 2000, so the move is refused, not clamped. A corner tests its two axes separately.
INSTANTIATE_TEST_SUITE_P(
    Limits, UnlockedEdge,
    ::testing::Values(
        // The top edge lies 90 below the grip's top; the test keeps it at least 1 above the bottom.
        EdgeCase{"TopFollows", 1, 0, 700, {1000, 790, 2000, 1210}},
        EdgeCase{"TopStopsOneTwipAboveTheBottom", 1, 0, 1909, {1000, 1999, 2000, 1}},
        EdgeCase{"TopPastTheBottomStays", 1, 0, 1910, kElement},
        EdgeCase{"BottomFollows", 5, 0, 2500, {1000, 1000, 2000, 1500}},
        EdgeCase{"BottomStopsOneTwipBelowTheTop", 5, 0, 1001, {1000, 1000, 2000, 1}},
        EdgeCase{"BottomPastTheTopStays", 5, 0, 1000, kElement},
        EdgeCase{"LeftStopsOneTwipLeftOfTheRight", 7, 2909, 0, {2999, 1000, 1, 1000}},
        EdgeCase{"LeftPastTheRightStays", 7, 2910, 0, kElement},
        EdgeCase{"RightStopsOneTwipRightOfTheLeft", 3, 1001, 0, {1000, 1000, 1, 1000}},
        EdgeCase{"RightPastTheLeftStays", 3, 1000, 0, kElement},
        // A corner whose one test fails still follows along the other axis.
        EdgeCase{"Grip0DownPastTheBottomStillGoesLeft", 0, 500, 2500, {590, 1000, 2410, 1000}},
        EdgeCase{"Grip4BothEdges", 4, 3300, 2200, {1000, 1000, 2300, 1200}},
        EdgeCase{"Grip2TopAndRight", 2, 3100, 800, {1000, 890, 2100, 1110}},
        EdgeCase{"Grip6BottomAndLeft", 6, 900, 2300, {990, 1000, 2010, 1300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnlockedEdge, PointerIsRoundedToWholeTwipsHalvesToEven)
{
    // A tie goes to the even neighbour: 2500.5 drops to 2500, while 2501.5 rises to 2502.
    const GripPlaces moved = qly::moveGrips(bandAround(kElement), GripDrag{5, 0, 0, 0, 2500.5f, false, 2000, 1000});
    EXPECT_EQ(moved.at(5).Top, 2500);
    EXPECT_EQ(qly::wholeTwips(2501.5), 2502);
    EXPECT_EQ(qly::wholeTwips(-0.5), 0);
}

TEST(ResizedBox, AnUnmovedBandGivesTheElementsOwnBoxForEveryGrip)
{
    // No rounding may creep in when nothing moved: the fractional top of 20.5 has to come back
    // unchanged.
    for (const TwipBox& box : {kElement, TwipBox{90, 90, 1001, 37}, TwipBox{-500, 20.5f, 3, 5000}}) {
        for (int grip = 0; grip < qly::kGripCount; ++grip)
            EXPECT_EQ(qly::resizedBox(bandAround(box), grip, box), box) << "grip " << grip;
    }
}

// ---- moving by drop ----

struct DropCase {
    const char* name;
    float x;
    float y;
    // Where inside the dragged element it was grabbed, measured from its top-left corner.
    int32_t dragX;
    int32_t dragY;
    // Origin of whatever received the drop, since x and y are relative to it; (0, 0) stands for
    // the face itself.
    TwipPoint receiver;
    // Empty when the drop results in no move.
    std::optional<TwipPoint> place;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DroppedPlace : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedPlace, PutsTheGrabPointUnderTheDropPoint)
{
    const DropCase& c = GetParam();
    EXPECT_EQ(qly::droppedPlace(c.x, c.y, c.dragX, c.dragY, c.receiver.Left, c.receiver.Top), c.place);
}

// The place is receiver + drop point - grab point: 2000 + 100 - 300 = 1800 across and 1000 + 50 -
// 200 = 850 down. A result of exactly (0, 0) counts as no move, whichever receiver led to it, but
// one zero coordinate alone does not. Negative places are kept, not clamped to the face.
INSTANTIATE_TEST_SUITE_P(
    Table, DroppedPlace,
    ::testing::Values(DropCase{"OnTheFace", 1500, 1200, 300, 200, {0, 0}, TwipPoint{1200, 1000}},
                      DropCase{"OnAnotherElement", 100, 50, 300, 200, {2000, 1000}, TwipPoint{1800, 850}},
                      DropCase{"OnTheOriginIsNoMove", 300, 200, 300, 200, {0, 0}, std::nullopt},
                      DropCase{"OnTheOriginThroughAnElement", 0, 0, 2000, 1000, {2000, 1000}, std::nullopt},
                      DropCase{"OneStepFromTheOriginMoves", 300, 215, 300, 200, {0, 0}, TwipPoint{0, 15}},
                      DropCase{"OffTheFace", 10, 10, 300, 200, {0, 0}, TwipPoint{-290, -190}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- hit test ----

struct HitCase {
    const char* name;
    float x;
    float y;
    // Index into the front-most-first list, or -1 when no box holds the point.
    int found;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, FrontMostBoxHoldingThePointEdgesIncluded)
{
    // Front-most first: a small box over a large one.
    const QList<TwipBox> boxes{{1000, 1000, 500, 500}, {500, 500, 2000, 2000}};
    EXPECT_EQ(qly::hitTest(boxes, GetParam().x, GetParam().y), GetParam().found);
}

// The front box ends at 1000 + 500 = 1500, and that edge still belongs to it; half a twip further
// the point falls through to the box behind.
INSTANTIATE_TEST_SUITE_P(Table, HitTest,
                         ::testing::Values(HitCase{"OverlapGoesToTheFront", 1200, 1200, 0},
                                           HitCase{"RightEdgeOfTheFront", 1500, 1200, 0},
                                           HitCase{"BottomRightCorner", 1500, 1500, 0},
                                           HitCase{"JustPastTheFrontEdge", 1500.5f, 1200, 1},
                                           HitCase{"TopLeftEdgeOfTheBack", 500, 500, 1},
                                           HitCase{"OutsideAll", 2500.5f, 600, -1},
                                           HitCase{"LeftOfAll", 499, 1000, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- grips on screen ----

TEST(GripPixels, TouchTheElementsOwnPixelsWhereverItStands)
{
    // The scale is shared by the whole process, so the reset at the end keeps it from leaking into
    // other tests.
    toolkit::Screen::setTwipsPerPixel(15, 15);
    // Half-twip steps over 30 twips carry the element across two whole pixels, so its edges meet
    // many different rounding positions.
    for (float left = 0; left < 30; left += 0.5f) {
        for (float width : {100.0f, 107.5f, 1001.0f, 1007.0f, 22.5f}) {
            const QRect element = toolkit::Screen::pixelBox(1000 + left, 500 + left, width, width + 7);
            const auto grips = qly::gripPixelPlaces(element, 6);
            const QRect right(grips.at(3), QSize(6, 6));
            const QRect below(grips.at(5), QSize(6, 6));
            const QRect topLeft(grips.at(0), QSize(6, 6));
            // QRect::right() is the last pixel inside the rectangle, so one more is the first
            // pixel outside: no gap and no overlap.
            EXPECT_EQ(right.left(), element.right() + 1) << left << " " << width;
            EXPECT_EQ(below.top(), element.bottom() + 1) << left << " " << width;
            EXPECT_EQ(topLeft.bottomRight(), element.topLeft() - QPoint(1, 1)) << left << " " << width;
            EXPECT_EQ(grips.at(4), element.bottomRight() + QPoint(1, 1));
            // Both centres are doubled to stay in whole numbers. A difference of 1 is half a
            // pixel, which cannot be avoided when a 6-pixel grip is centred on an odd width.
            EXPECT_LE(std::abs(2 * below.left() + 6 - (2 * element.left() + element.width())), 1) << "centred";
        }
    }
    toolkit::Screen::resetTwipsPerPixel();
}

} // namespace
