#pragma once

#include <cstdint>
#include <vector>

// Where each letter of a circle text goes and how far it is turned. The running angle is a
// single-precision value and the constants are the ones the layout has always used, so the
// letters land on the same pixels and escapements.
namespace curvix {

struct CircleLetter {
    int32_t x = 0;          // reference point of the letter's cell, device pixels
    int32_t y = 0;
    int32_t escapement = 0; // tenths of a degree, counter-clockwise, 1 to 3600
    bool operator==(const CircleLetter&) const = default;
};

struct CircleLayout {
    float reducedRadius = 0; // the radius less the letter height
    float startAngle = 0;
    std::vector<CircleLetter> letters;
};

struct CircleTextInput {
    std::vector<int32_t> advances; // the advance width of each letter, device pixels
    float centreX = 0;
    float centreY = 0;
    float radius = 0;
    int32_t letterHeight = 0;
    bool lowerHalf = false; // the lower half of the circle instead of the upper
};

// Sets the letters along the upper or lower half of the circle, the middle of the text at the
// top (or bottom) point. A reduced radius of zero raises Division by zero (11), or Overflow
// (6) for an empty text, before any letter is placed.
CircleLayout layoutCircleText(const CircleTextInput& in);

} // namespace curvix
