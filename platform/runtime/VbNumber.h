#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "RuntimeError.h"

// Integer conversion and checked arithmetic as the drawing code states it: every conversion
// rounds to nearest with ties to even, and anything out of range raises "Overflow" (6).
namespace vb {

// x rounded to a whole number, ties to even, as nearbyint rounds in the default rounding
// mode, but without its library call (drawing code rounds millions of values): adding and
// taking away 1.5 * 2^52 leaves no fraction bits, and the addition itself rounds to even.
inline double nearestEven(double x)
{
    constexpr double kNoFraction = 6755399441055744.0; // 1.5 * 2^52
    if (std::fabs(x) < 2251799813685248.0)              // 2^51: the sum stays below 2^53
        return (x + kNoFraction) - kNoFraction;
    return std::nearbyint(x);
}

namespace detail {
template <typename Int>
inline Int nearestChecked(double x)
{
    if (std::isnan(x))
        raise(kOverflow);
    const double r = nearestEven(x);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        raise(kOverflow);
    return static_cast<Int>(r);
}

template <typename Int>
Int checked(int64_t v)
{
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        raise(kOverflow);
    return static_cast<Int>(v);
}
} // namespace detail

// N(x): the signed 32-bit integer nearest to x, ties to even.
inline int32_t N(double x) { return detail::nearestChecked<int32_t>(x); }
// N16(x): the same for a signed 16-bit integer.
inline int16_t N16(double x) { return detail::nearestChecked<int16_t>(x); }
// The integer conversion of the gradient painter is the same rule under another name.
inline int16_t I16(double x) { return N16(x); }

inline int32_t add32(int64_t a, int64_t b) { return detail::checked<int32_t>(a + b); }
inline int32_t sub32(int64_t a, int64_t b) { return detail::checked<int32_t>(a - b); }
inline int32_t mul32(int64_t a, int64_t b) { return detail::checked<int32_t>(a * b); }
inline int16_t add16(int32_t a, int32_t b) { return detail::checked<int16_t>(int64_t(a) + b); }
inline int16_t sub16(int32_t a, int32_t b) { return detail::checked<int16_t>(int64_t(a) - b); }
inline int16_t mul16(int32_t a, int32_t b) { return detail::checked<int16_t>(int64_t(a) * b); }

// Floating division: x / 0 raises "Division by zero" (11), 0 / 0 raises "Overflow" (6).
inline double divide(double a, double b)
{
    if (b == 0.0)
        raise(a == 0.0 || std::isnan(a) ? kOverflow : kDivisionByZero);
    const double q = a / b;
    if (!std::isfinite(q))
        raise(kOverflow);
    return q;
}

// Integer division (the "\" operator): truncates, divisor 0 raises 11.
inline int32_t intDivide(int64_t a, int64_t b)
{
    if (b == 0)
        raise(kDivisionByZero);
    return detail::checked<int32_t>(a / b);
}

// A subscript check for fixed tables: raises "Subscript out of range" (9).
inline void checkSubscript(int64_t index, int64_t lower, int64_t upper)
{
    if (index < lower || index > upper)
        raise(kSubscriptOutOfRange);
}

} // namespace vb
