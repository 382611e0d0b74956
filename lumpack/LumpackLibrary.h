#pragma once

#include "ErrorRecord.h"

namespace lumpack {

// The one error record of this library, shared by its three controls and its drawing modules.
frame::ErrorRecord& errorRecord();

} // namespace lumpack
