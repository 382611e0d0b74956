#include "CircleLayout.h"

#include <cmath>

#include "runtime/VbNumber.h"

namespace curvix {

namespace {

constexpr float kQuarterTurn = 1.570795f;

int32_t escapementAt(float angle, bool lowerHalf)
{
    const int32_t d = vb::N((-1.570795 - double(angle)) * 180 / 3.14159 * 10);
    const int32_t e = lowerHalf ? vb::sub32(3600, d) : d;
    // An escapement of 0 would read as "not turned"; a letter at the very top is a full turn.
    return e == 0 ? 3600 : e;
}

CircleLetter letterAt(const CircleTextInput& in, float radius, float angle)
{
    const double h = in.letterHeight;
    float x, y;
    if (in.lowerHalf) {
        x = float((radius - h * 0.25) * std::cos(-double(angle)) + in.centreX);
        y = float((radius - h * 0.25) * std::sin(-double(angle)) + in.centreY);
    } else {
        x = float((radius + h) * std::cos(double(angle)) + in.centreX);
        y = float((radius + h) * std::sin(double(angle)) + in.centreY);
    }
    return {vb::N(x), vb::N(y), escapementAt(angle, in.lowerHalf)};
}

} // namespace

CircleLayout layoutCircleText(const CircleTextInput& in)
{
    CircleLayout layout;
    const float radius = in.radius - float(in.letterHeight);
    layout.reducedRadius = radius;
    float total = 0;
    for (int32_t w : in.advances)
        total += float(w);
    // The division is checked: a zero radius fails here, before any letter is set, instead
    // of turning every position into infinity.
    const float arc = float(vb::divide(total, radius));
    float angle = -(arc / 2 + kQuarterTurn);
    layout.startAngle = angle;
    layout.letters.reserve(in.advances.size());
    for (int32_t w : in.advances) {
        layout.letters.push_back(letterAt(in, radius, angle));
        angle = float(double(w) / double(radius) + double(angle));
    }
    return layout;
}

} // namespace curvix
