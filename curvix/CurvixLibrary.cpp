/*
 * Keeps one error record, built at the first call, for every caller.
 */
#include "CurvixLibrary.h"

namespace curvix {

frame::ErrorRecord& errorRecord()
{
    static frame::ErrorRecord record;
    return record;
}

} // namespace curvix
