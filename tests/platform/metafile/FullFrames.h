#pragma once

#include "WmfBuilder.h"

#include "metafile/Metafile.h"
#include "metafile/MetafilePlayer.h"

// The drawing budget's picture (fullFramesThenRedSquare) measured: how many full-frame fills
// a picture at the acceptance limit holds.
namespace wmftest {

inline double fullFramesCost(int count)
{
    return metafile::read(fullFramesThenRedSquareFile(count))->cost;
}

// The most fills whose picture is still accepted: one more and it is refused.
inline int fullFramesAtLimit()
{
    const double none = fullFramesCost(0);
    int count = int((metafile::kMaxPictureMeasure - none) / (fullFramesCost(1) - none));
    while (fullFramesCost(count + 1) <= metafile::kMaxPictureMeasure)
        ++count;
    while (count > 0 && fullFramesCost(count) > metafile::kMaxPictureMeasure)
        --count;
    return count;
}

// The fills of a picture that costs about share of what a button's pictures may together.
inline int fullFramesForShare(double share)
{
    return int(share * fullFramesAtLimit());
}

} // namespace wmftest
