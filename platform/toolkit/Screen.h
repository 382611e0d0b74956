#pragma once

#include <QRect>
#include <Qt>

namespace toolkit {

// Mouse-pointer codes: 0 default, 1 arrow, 2 cross, 3 I-beam, 5 and 15 four-headed move,
// 6 to 9 the two-headed resize pointers (NE-SW, N-S, NW-SE, W-E), 11 hourglass, 12 no drop,
// 13 arrow and hourglass. Any other code shows the default pointer.
Qt::CursorShape cursorShapeForPointer(int pointer);

// The screen's scale: twips (1/1440 inch) per logical pixel, 1440 / logical dpi (15 at
// 96 dpi). Tests may pin it; everything that converts between twips and screen pixels
// reads it here, so a pinned value holds for the whole process.
class Screen {
public:
    static float TwipsPerPixelX();
    static float TwipsPerPixelY();
    // Pins the scale (tests); reset goes back to the screen's logical dpi.
    static void setTwipsPerPixel(float x, float y);
    static void resetTwipsPerPixel();

    // Twips to whole screen pixels, nearest with ties to even; pixels to twips exactly.
    static int twipsToPixelsX(double twips);
    static int twipsToPixelsY(double twips);
    static float pixelsToTwipsX(double pixels);
    static float pixelsToTwipsY(double pixels);
    // The pixels a control placed and sized in twips covers: its corner on the nearest pixel
    // and its size rounded on its own, so a move never changes its size in pixels. Whatever
    // must touch the control on screen is placed from these edges.
    static QRect pixelBox(double left, double top, double width, double height);

    // The screen-wide pointer: while it is not 0 it overrides every window's own pointer.
    // One value, not a stack; prefer MousePointerGuard, which puts the previous value back
    // also when the work between fails.
    static int MousePointer();
    static void setMousePointer(int pointer);
};

class MousePointerGuard {
public:
    explicit MousePointerGuard(int pointer = 11) : saved_(Screen::MousePointer()) { Screen::setMousePointer(pointer); }
    ~MousePointerGuard() { Screen::setMousePointer(saved_); }
    MousePointerGuard(const MousePointerGuard&) = delete;
    MousePointerGuard& operator=(const MousePointerGuard&) = delete;

private:
    int saved_;
};

} // namespace toolkit
