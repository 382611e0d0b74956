#include "CurvixLibrary.h"

namespace curvix {

frame::ErrorRecord& errorRecord()
{
    static frame::ErrorRecord record;
    return record;
}

} // namespace curvix

#include "LibraryIdentity.h"
#include "lumCurvix.h"

QLY_OBJECT_SERVER(frame::kCurvixTypeLibrary, objects::serverClass<curvix::lumCurvix>(curvix::kLumCurvixIdentity))
