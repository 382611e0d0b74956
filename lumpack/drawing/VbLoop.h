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

} // namespace lumpack
