#pragma once

#include <QString>

#include <cstdint>

namespace frame {

// The error record of one element library: the first failure caught since the last clear.
// Each library holds exactly one (its controls and modules share it); LastErrLine 0 means
// none is pending.
struct ErrorRecord {
    int32_t LastErrLine = 0;
    QString LastErrFunction;

    bool pending() const { return LastErrLine != 0; }
    void clear()
    {
        LastErrLine = 0;
        LastErrFunction.clear();
    }
};

} // namespace frame
