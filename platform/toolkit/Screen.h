#pragma once

namespace toolkit {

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
};

} // namespace toolkit
