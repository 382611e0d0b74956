#pragma once

#include "gdi/GdiTypes.h"

#include <array>
#include <cstdint>

namespace qly {

// The button sizes by the index of their option button on the print dialog.
enum ButtonSize : int { kSize225 = 0, kSize300 = 1, kSize125 = 2 };

// Slots of one sheet: six at 1.25 and 2.25 inches, four at 3 inches (slots 4 and 5 are then
// neither shown nor printed).
constexpr int kSlotCount = 6;
int slotsOfSize(ButtonSize size);

// --- the printed sheet (twips from the printable area's corner) ---

// The face box handed to a document's PrintButton, in that call's order: Height first.
struct FaceBox {
    int32_t Height = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    bool operator==(const FaceBox&) const = default;
};

// One button of a sheet: its cut box (square) with the crop tick length, the face box and
// the scale its elements print at.
struct SheetButton {
    float cutLeft = 0;
    float cutTop = 0;
    float cutSize = 0;
    int16_t tick = 0;
    FaceBox face;
    float scaleX = 1;
    float scaleY = 1;
};

SheetButton sheetButton(ButtonSize size, int slot);

// --- the cut circle in device pixels ---

// A crop tick as MoveTo(from) then LineTo(to): `to` already lies one pixel past the tick's
// end along its coordinate, and LineTo leaves that pixel out.
struct Tick {
    gdi::Point from;
    gdi::Point to;
    bool operator==(const Tick&) const = default;
};

// What one cut box puts on the device: the four ticks (top, right, bottom, left), the clip
// ellipse's box (one pixel larger all round, so the circle's own outline is inside it) and
// the filled ellipse's box. Every twips-to-pixel step rounds half to even; a tick coordinate
// beyond 16 bits raises overflow (6).
struct CutCircleStrokes {
    std::array<Tick, 4> ticks;
    gdi::Rect clip;
    gdi::Rect ellipse;
};

CutCircleStrokes cutCircleStrokes(float left, float top, float width, float height, int16_t tick, float twipsPerPixelX,
                                  float twipsPerPixelY);

// --- the print dialog's slots (twips, relative to the frame holding the background) ---

struct SlotPlace {
    float Left = 0;
    float Top = 0;
    float Size = 0;
};

// The background shape the slots sit on, as the dialog lays it out.
struct SlotBackground {
    float Left = 120;
    float Top = 240;
    float Width = 5895;
    float Height = 4215;
};

SlotPlace slotPlace(ButtonSize size, int slot, const SlotBackground& background = {});

} // namespace qly
