#pragma once

#include "gdi/WorkTally.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace metafile {

// Which slots of a metafile's object table are taken. Creating an object takes the lowest free
// slot; a table of 65,535 slots filled and then freed and filled again one slot at a time must
// not be searched slot by slot for each, so the free slots are kept as bits with a word of
// bits above them that says which words still hold a free slot: the lowest is found in a few
// words, whatever the table's size.
class ObjectSlots {
public:
    explicit ObjectSlots(uint16_t size) : size_(size), free_((size_t(size) + 63) / 64, ~uint64_t(0))
    {
        if (size % 64 != 0)
            free_.back() = (uint64_t(1) << (size % 64)) - 1;
        for (size_t w = 0; w < free_.size(); ++w)
            markWord(w);
        gdi::work::tally().searched += int64_t(free_.size());
    }

    // Takes the lowest free slot; none when every slot is taken.
    std::optional<uint16_t> take()
    {
        for (size_t s = 0; s < summary_.size(); ++s) {
            ++gdi::work::tally().searched;
            if (summary_[s] == 0)
                continue;
            const size_t w = s * 64 + size_t(std::countr_zero(summary_[s]));
            const int bit = std::countr_zero(free_[w]);
            free_[w] &= free_[w] - 1;
            markWord(w);
            return uint16_t(w * 64 + size_t(bit));
        }
        return std::nullopt;
    }
    size_t words() const { return free_.size(); }
    bool taken(uint16_t slot) const { return slot < size_ && !((free_[slot / 64] >> (slot % 64)) & 1); }
    void release(uint16_t slot)
    {
        if (!taken(slot))
            return;
        free_[slot / 64] |= uint64_t(1) << (slot % 64);
        markWord(slot / 64);
    }

private:
    void markWord(size_t w)
    {
        const uint64_t bit = uint64_t(1) << (w % 64);
        summary_[w / 64] = free_[w] ? summary_[w / 64] | bit : summary_[w / 64] & ~bit;
    }

    uint16_t size_;
    std::vector<uint64_t> free_;        // a bit per slot, set when free
    std::array<uint64_t, 16> summary_{}; // a bit per word of free_, set when it has a free slot
};

} // namespace metafile
