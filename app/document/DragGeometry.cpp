#include "DragGeometry.h"

#include "runtime/VbNumber.h"

#include <cmath>

namespace qly {

namespace {

TwipPoint& at(GripPlaces& grips, int index)
{
    return grips.at(std::size_t(index));
}

float topOf(const GripPlaces& grips, int index)
{
    return grips.at(std::size_t(index)).Top;
}

float leftOf(const GripPlaces& grips, int index)
{
    return grips.at(std::size_t(index)).Left;
}

// A grip's coordinate across a horizontal edge (its Top) or a vertical one (its Left).
float& across(GripPlaces& grips, int index, bool horizontalEdge)
{
    return horizontalEdge ? at(grips, index).Top : at(grips, index).Left;
}

// One edge of the unlocked rubber band: when the pointer passes the edge's limit (90 twips
// short of the opposite edge's grips), the leading grip takes the pointer's coordinate and
// its two followers take the leader's.
struct EdgeRule {
    bool horizontalEdge;
    // The top and left edges lie before the opposite edge; bottom and right after it.
    bool before;
    int opposite;
    int leader;
    std::array<int, 2> followers;
};

constexpr EdgeRule kTop{true, true, 5, 1, {0, 2}};
constexpr EdgeRule kBottom{true, false, 1, 5, {4, 6}};
constexpr EdgeRule kLeft{false, true, 3, 7, {0, 6}};
constexpr EdgeRule kRight{false, false, 7, 3, {2, 4}};

void moveEdge(GripPlaces& g, const EdgeRule& rule, float ex, float ey)
{
    const float pointer = rule.horizontalEdge ? ey : ex;
    const float limit = across(g, rule.opposite, rule.horizontalEdge);
    const bool passes = rule.before ? pointer + kGripSize < limit : pointer - kGripSize > limit;
    if (!passes)
        return;
    across(g, rule.leader, rule.horizontalEdge) = pointer;
    for (int follower : rule.followers)
        across(g, follower, rule.horizontalEdge) = across(g, rule.leader, rule.horizontalEdge);
}

// The edges each grip drags, in the order they are moved; a middle grip drags one.
using GripEdges = std::array<const EdgeRule*, 2>;
const std::array<GripEdges, kGripCount> kGripEdges{{
    {&kTop, &kLeft},
    {&kTop, nullptr},
    {&kTop, &kRight},
    {&kRight, nullptr},
    {&kRight, &kBottom},
    {&kBottom, nullptr},
    {&kBottom, &kLeft},
    {&kLeft, nullptr},
}};

bool cornerWithinLimits(const GripPlaces& g, int grip, float ex, float ey)
{
    const bool leftOk = ex + kGripSize < leftOf(g, 3);
    const bool rightOk = ex - kGripSize > leftOf(g, 7);
    const bool topOk = ey + kGripSize < topOf(g, 5);
    const bool bottomOk = ey - kGripSize > topOf(g, 1);
    switch (grip) {
    case 0: return leftOk && topOk;
    case 2: return rightOk && topOk;
    case 4: return rightOk && bottomOk;
    default: return leftOk && bottomOk;
    }
}

// The locked corner: the larger offset leads and the other follows the element's ratio;
// the top-right and bottom-left corners move against the sign of their partner offset.
TwipPoint lockedCorner(int grip, float bx, float by, float dx, float dy, float width, float height)
{
    const float sign = grip == 2 || grip == 6 ? -1.0f : 1.0f;
    if (std::fabs(dx) < std::fabs(dy))
        return {bx + sign * (dy * (width / height)), by + dy};
    return {bx + dx, by + sign * (dx * (height / width))};
}

// The grips that follow a locked corner: the leader and follower of its horizontal edge,
// then of its vertical edge.
struct CornerFollowers {
    int row;
    int rowFollower;
    int column;
    int columnFollower;
};

CornerFollowers followersOf(int corner)
{
    switch (corner) {
    case 0: return {1, 2, 7, 6};
    case 2: return {1, 0, 3, 4};
    case 4: return {5, 6, 3, 2};
    default: return {5, 4, 7, 0};
    }
}

void placeLockedNeighbours(GripPlaces& g, int grip, TwipPoint corner)
{
    at(g, grip) = corner;
    const CornerFollowers f = followersOf(grip);
    at(g, f.row).Top = corner.Top;
    at(g, f.rowFollower).Top = at(g, f.row).Top;
    at(g, f.column).Left = corner.Left;
    at(g, f.columnFollower).Left = at(g, f.column).Left;
}

} // namespace

int32_t wholeTwips(double twips)
{
    return vb::N(twips);
}

GripPlaces moveGrips(GripPlaces grips, const GripDrag& drag)
{
    const float bx = float(wholeTwips(drag.beginX));
    const float ex = float(wholeTwips(drag.endX));
    const float by = float(wholeTwips(drag.beginY));
    const float ey = float(wholeTwips(drag.endY));
    const bool corner = drag.grip % 2 == 0;
    if (!drag.lockAspectRatio || !corner) {
        vb::checkSubscript(drag.grip, 0, kGripCount - 1);
        for (const EdgeRule* edge : kGripEdges.at(std::size_t(drag.grip))) {
            if (edge)
                moveEdge(grips, *edge, ex, ey);
        }
        return grips;
    }
    if (!cornerWithinLimits(grips, drag.grip, ex, ey))
        return grips;
    const float dx = ex - bx;
    const float dy = ey - by;
    // On the press point's row or column the ratio gives no corner; an element without
    // area has no ratio. The band stays as it was.
    if (dx == 0 || dy == 0 || drag.elementWidth <= 0 || drag.elementHeight <= 0)
        return grips;
    placeLockedNeighbours(grips, drag.grip,
                          lockedCorner(drag.grip, bx, by, dx, dy, drag.elementWidth, drag.elementHeight));
    return grips;
}

TwipBox resizedBox(const GripPlaces& g, int grip, const TwipBox& present)
{
    const float topEdge = topOf(g, 1) + kGripSize;
    const float leftEdgeOf6 = leftOf(g, 6) + kGripSize;
    TwipBox box = present;
    switch (grip) {
    case 0:
        box.Left = leftOf(g, 0) + kGripSize;
        box.Top = topOf(g, 0) + kGripSize;
        box.Width = leftOf(g, 3) - box.Left;
        box.Height = topOf(g, 5) - box.Top;
        break;
    case 1:
        box.Top = topEdge;
        box.Height = topOf(g, 5) - topEdge;
        break;
    case 2:
        box.Top = topOf(g, 2) + kGripSize;
        box.Width = leftOf(g, 2) - leftEdgeOf6;
        box.Height = topOf(g, 5) - box.Top;
        break;
    case 3:
        box.Width = leftOf(g, 3) - leftEdgeOf6;
        break;
    case 4:
        box.Width = leftOf(g, 3) - leftEdgeOf6;
        box.Height = topOf(g, 4) - topEdge;
        break;
    case 5:
        box.Height = topOf(g, 5) - topEdge;
        break;
    case 6:
        box.Left = leftEdgeOf6;
        box.Width = leftOf(g, 3) - leftEdgeOf6;
        box.Height = topOf(g, 6) - topEdge;
        break;
    case 7:
        box.Left = leftOf(g, 7) + kGripSize;
        box.Width = leftOf(g, 3) - box.Left;
        break;
    default:
        vb::raise(vb::kSubscriptOutOfRange);
    }
    return box;
}

std::optional<TwipPoint> droppedPlace(float x, float y, int32_t dragX, int32_t dragY, float receiverLeft,
                                      float receiverTop)
{
    const float left = float((double(x) - dragX) + receiverLeft);
    const float top = float((double(y) - dragY) + receiverTop);
    if (left == 0 && top == 0)
        return std::nullopt;
    return TwipPoint{left, top};
}

int hitTest(const QList<TwipBox>& frontToBack, float x, float y)
{
    for (int i = 0; i < frontToBack.size(); ++i) {
        const TwipBox& box = frontToBack.at(i);
        if (box.Left <= x && x <= box.Left + box.Width && box.Top <= y && y <= box.Top + box.Height)
            return i;
    }
    return -1;
}

} // namespace qly
