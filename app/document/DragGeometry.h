#pragma once

#include "Grips.h"

#include <QList>

#include <array>
#include <cstdint>
#include <optional>

namespace qly {

// The rubber band: the places of the eight grips while one of them is dragged.
using GripPlaces = std::array<TwipPoint, kGripCount>;

// One drag-over notification of a dragged grip: the press point and the present pointer
// position in window twips, and the element's present size (what the aspect lock keeps).
struct GripDrag {
    int grip = 0;
    float beginX = 0;
    float endX = 0;
    float beginY = 0;
    float endY = 0;
    bool lockAspectRatio = false;
    float elementWidth = 0;
    float elementHeight = 0;
};

// The rubber band after one notification. Without the lock (and for the edge grips always)
// each edge the grip drags follows the pointer while the box stays at least 1 twip wide
// and high; a corner grip with the lock follows the line through the press point with the
// element's slope, and moves nothing while the pointer fails either limit of the corner or
// lies on the press point's row or column.
GripPlaces moveGrips(GripPlaces grips, const GripDrag& drag);

// The element's new box from the rubber band, for the grip that was dragged; present gives
// the values the grip does not change.
TwipBox resizedBox(const GripPlaces& grips, int grip, const TwipBox& present);

// Where an element grabbed at (dragX, dragY) inside it lands when dropped at (x, y) of a
// receiver placed at (receiverLeft, receiverTop) (0, 0 for the face). A landing exactly on
// the window's origin is no move at all: none.
std::optional<TwipPoint> droppedPlace(float x, float y, int32_t dragX, int32_t dragY, float receiverLeft = 0,
                                      float receiverTop = 0);

// The first box, front-most first, that holds the point, edges included; -1 for none.
int hitTest(const QList<TwipBox>& frontToBack, float x, float y);

// A twip length rounded to the whole twip, halves to the even neighbour.
int32_t wholeTwips(double twips);

} // namespace qly
