#include "LumpackLibrary.h"

namespace lumpack {

// The library's one error record, for the picture element's sources compiled into the tests.
frame::ErrorRecord& errorRecord()
{
    static frame::ErrorRecord record;
    return record;
}

} // namespace lumpack
