// The library's entry points: registration, class factories and its version.
#include "LibraryIdentity.h"
#include "lumCurvix.h"

QLY_OBJECT_SERVER(frame::kCurvixTypeLibrary, objects::serverClass<curvix::lumCurvix>(curvix::kLumCurvixIdentity))
