#include "SheetGeometry.h"

#include "runtime/RuntimeError.h"
#include "runtime/VbNumber.h"

#include <cmath>

namespace qly {

namespace {

// The sheet of one button size: cut boxes on a grid, each face box offset from its cut box.
struct SheetLayout {
    int columns;
    std::array<float, 3> cutLeft;
    std::array<float, 2> cutTop;
    float cutSize;
    int16_t tick;
    float faceOffsetX;
    float faceOffsetY;
    float faceSize;
    float scale;
};

const SheetLayout& layoutOf(ButtonSize size)
{
    // 1620 / 3240: the visible face of a 1.25-inch button over that of a 2.25-inch one;
    // 4860 / 3960 the 3-inch cut box over the document's face, both as Single.
    static const SheetLayout k125{3, {1550, 6440, 11330}, {2220, 7125}, 2340, 1625, -620, -620, 2340, 1620.0f / 3240.0f};
    static const SheetLayout k225{3, {720, 5580, 10440}, {1440, 6360}, 3960, 810, -420, -420, 3960, 1.0f};
    static const SheetLayout k300{2, {1440, 8200, 0}, {360, 6180}, 4860, 360, 36, 20, 4860, 4860.0f / 3960.0f};
    switch (size) {
    case kSize125: return k125;
    case kSize225: return k225;
    case kSize300: return k300;
    }
    vb::raise(vb::kInvalidProcedureCall);
}

// Twips to device pixels along one axis. A printer's twips per pixel is 1440 / dpi held as a
// Single, and the Single of 2.4 (600 dpi) is a hair above 2.4: dividing by it would turn
// exact halves such as 8610 twips = 3587.5 pixels into 3587.4999, which round down instead
// of to even. Where the Single is that of a whole number of dots per inch, the conversion
// works in twips per inch and dots per inch, where halves stay exact.
class TwipsToPixels {
public:
    explicit TwipsToPixels(float twipsPerPixel) : twipsPerPixel_(twipsPerPixel)
    {
        const double dpi = std::nearbyint(1440.0 / double(twipsPerPixel));
        if (std::isfinite(dpi) && dpi >= 1 && float(1440.0 / dpi) == twipsPerPixel)
            dotsPerInch_ = dpi;
    }

    double operator()(double twips) const
    {
        return dotsPerInch_ > 0 ? twips * dotsPerInch_ / 1440.0 : twips / twipsPerPixel_;
    }

private:
    double twipsPerPixel_;
    double dotsPerInch_ = 0;
};

void checkSlot(ButtonSize size, int slot)
{
    if (slot < 0 || slot >= slotsOfSize(size))
        vb::raise(vb::kSubscriptOutOfRange);
}

} // namespace

int slotsOfSize(ButtonSize size)
{
    return size == kSize300 ? 4 : kSlotCount;
}

SheetButton sheetButton(ButtonSize size, int slot)
{
    checkSlot(size, slot);
    const SheetLayout& layout = layoutOf(size);
    SheetButton button;
    button.cutLeft = layout.cutLeft[slot % layout.columns];
    button.cutTop = layout.cutTop[slot / layout.columns];
    button.cutSize = layout.cutSize;
    button.tick = layout.tick;
    button.face.Left = vb::N(button.cutLeft + layout.faceOffsetX);
    button.face.Top = vb::N(button.cutTop + layout.faceOffsetY);
    button.face.Width = vb::N(layout.faceSize);
    button.face.Height = vb::N(layout.faceSize);
    button.scaleX = button.scaleY = layout.scale;
    return button;
}

CutCircleStrokes cutCircleStrokes(float left, float top, float width, float height, int16_t tick, float twipsPerPixelX,
                                  float twipsPerPixelY)
{
    const float cx = left + width / 2;
    const float cy = top + height / 2;
    const float right = left + width;
    const float bottom = top + height;
    const TwipsToPixels px(twipsPerPixelX);
    const TwipsToPixels py(twipsPerPixelY);
    auto x16 = [&](double twips) { return int32_t(vb::N16(px(twips))); };
    auto y16 = [&](double twips) { return int32_t(vb::N16(py(twips))); };
    auto x = [&](double twips) { return vb::N(px(twips)); };
    auto y = [&](double twips) { return vb::N(py(twips)); };

    CutCircleStrokes strokes;
    strokes.ticks[0] = {{x16(cx), y16(top - tick)}, {x16(cx), y16(top) + 1}};
    strokes.ticks[1] = {{x16(right), y16(cy)}, {x16(right + tick) + 1, y16(cy)}};
    strokes.ticks[2] = {{x16(cx), y16(bottom + tick)}, {x16(cx), y16(bottom) + 1}};
    strokes.ticks[3] = {{x16(left), y16(cy)}, {x16(left - tick) + 1, y16(cy)}};
    strokes.clip = {vb::N(px(left) - 1), vb::N(py(top) - 1), vb::N(px(right) + 2), vb::N(py(bottom) + 2)};
    strokes.ellipse = {x(left), y(top), x(right), y(bottom)};
    return strokes;
}

SlotPlace slotPlace(ButtonSize size, int slot, const SlotBackground& background)
{
    checkSlot(size, slot);
    const float L = background.Left;
    const float T = background.Top;
    switch (size) {
    case kSize225: {
        static constexpr float lefts[] = {120, 2040, 3960};
        return {L + lefts[slot % 3], T + (slot < 3 ? 120.0f : 2160.0f), 1785};
    }
    case kSize300: {
        static constexpr float lefts[] = {720, 3240};
        return {L + lefts[slot % 2], T + (slot < 2 ? 80.0f : 2100.0f), 1905};
    }
    case kSize125: {
        // Three 1200-twip slots and four equal gaps across, two and three equal gaps down;
        // the gap across stays a Single, the one down is rounded to an Integer.
        const float gx = (background.Width - 3600) / 4;
        const float gy = float(vb::N16((background.Height - 2400) / 3.0));
        const int column = slot % 3;
        const int row = slot / 3;
        return {L + column * 1200.0f + (column + 1) * gx, T + row * 1200.0f + (row + 1) * gy, 1200};
    }
    }
    vb::raise(vb::kInvalidProcedureCall);
}

} // namespace qly
