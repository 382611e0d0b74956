/*
 * Holds the single error record that the library's code shares.
 */
#include "LumpackLibrary.h"

namespace lumpack {

frame::ErrorRecord& errorRecord()
{
    // Built on the first call, so callers need no set-up order.
    static frame::ErrorRecord record;
    return record;
}

} // namespace lumpack
