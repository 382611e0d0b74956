#pragma once

#include <cstdint>

#include "runtime/VbNumber.h"

namespace lumpack {

// A counted loop over a 16-bit position, as the drawing code states its loops: the body runs
// for from, from + step, ... while the position has not passed to, and each advance is a
// checked 16-bit sum, so a position that would pass 32767 raises "Overflow" after the last
// body has run. The step must not be 0.
template <typename Body>
void forStep16(int32_t from, int32_t to, int32_t step, Body&& body)
{
    for (int32_t p = vb::add16(from, 0); step > 0 ? p <= to : p >= to; p = vb::add16(p, step))
        body(int16_t(p));
}

// What forStep16(from, to, step) would do, for a `to` within 16 bits (the positions then stay
// within 16 bits): how many positions it visits, and whether its advance past the last raises
// "Overflow".
struct Steps16 {
    int32_t count;
    bool overflowsAfter;
};

inline Steps16 countSteps16(int32_t from, int32_t to, int32_t step)
{
    const int32_t start = vb::add16(from, 0);
    const int64_t distance = step > 0 ? int64_t(to) - start : int64_t(start) - to;
    if (distance < 0)
        return {0, false};
    const int64_t count = distance / (step > 0 ? int64_t(step) : -int64_t(step)) + 1;
    const int64_t beyond = start + count * int64_t(step);
    return {int32_t(count), beyond > 32767 || beyond < -32768};
}

} // namespace lumpack
