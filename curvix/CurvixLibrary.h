#pragma once

#include "ErrorRecord.h"

namespace curvix {

// The error record of this library; independent of every other library's.
frame::ErrorRecord& errorRecord();

} // namespace curvix
