#pragma once

#include <cstdint>

// The boolean functions by which transfers, pens and brushes combine their colour with the
// pixels already there. Every bit of a pixel is worked out on its own: a raster operation
// knows nothing of colours, only of bits.
//
// A ternary raster operation (the code of a bit-block transfer) carries its truth table in
// bits 16 to 23, its index: the result bit for pattern bit p, source bit s and destination bit
// d is bit 4p + 2s + d of the index (SRCCOPY's index is 0xCC, the source's own column). A
// binary mix mode (R2_BLACK 1 to R2_WHITE 16) is the same for pen and destination: bit 2p + d
// of the mode less one.
namespace gdi {

constexpr uint8_t ropIndex(uint32_t rop) { return uint8_t(rop >> 16); }

// Whether the result depends on the source, the pattern, the destination.
constexpr bool usesSource(uint8_t index) { return ((index >> 2) & 0x33) != (index & 0x33); }
constexpr bool usesPattern(uint8_t index) { return (index >> 4) != (index & 0x0F); }
constexpr bool usesDestination(uint8_t index) { return ((index >> 1) & 0x55) != (index & 0x55); }

constexpr int kFirstMix = 1;  // R2_BLACK
constexpr int kLastMix = 16;  // R2_WHITE
constexpr int kCopyPen = 13;  // R2_COPYPEN: the pen's colour as it is
// The ternary index of a mix mode: the pen is the pattern, and there is no source.
constexpr uint8_t mixIndex(int mode)
{
    const unsigned table = unsigned(mode - 1) & 0xF;
    unsigned index = 0;
    for (unsigned i = 0; i < 8; ++i) {
        const unsigned p = i >> 2, d = i & 1;
        index |= ((table >> (2 * p + d)) & 1) << i;
    }
    return uint8_t(index);
}

// A ternary operation for one pattern colour, all of whose bits it fixes in advance: what
// stays for a pixel is a choice by its destination bits between two constants for either
// value of the source bit, then a choice between the two by the source bits, five bitwise
// operations a pixel. Words are pixels as 0xAARRGGBB; the top byte comes out as it goes in
// (callers set it).
class TernaryOp {
public:
    TernaryOp(uint8_t index, uint32_t pattern)
    {
        // The word that each of the four (source, destination) bit pairs gives, bit by bit
        // of the pattern.
        const auto word = [&](unsigned s, unsigned d) {
            const uint32_t patternOn = ((index >> (4 + 2 * s + d)) & 1) ? ~uint32_t(0) : 0;
            const uint32_t patternOff = ((index >> (2 * s + d)) & 1) ? ~uint32_t(0) : 0;
            return (pattern & patternOn) | (~pattern & patternOff);
        };
        sourceOff_ = word(0, 0);
        sourceOffDest_ = word(0, 1) ^ sourceOff_;
        sourceOn_ = word(1, 0);
        sourceOnDest_ = word(1, 1) ^ sourceOn_;
    }

    uint32_t operator()(uint32_t source, uint32_t dest) const
    {
        const uint32_t off = sourceOff_ ^ (dest & sourceOffDest_);
        const uint32_t on = sourceOn_ ^ (dest & sourceOnDest_);
        return off ^ (source & (on ^ off));
    }
    // For an operation that uses no source.
    uint32_t operator()(uint32_t dest) const { return sourceOff_ ^ (dest & sourceOffDest_); }

private:
    uint32_t sourceOff_ = 0, sourceOffDest_ = 0, sourceOn_ = 0, sourceOnDest_ = 0;
};

} // namespace gdi
