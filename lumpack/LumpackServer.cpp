// The library's entry points: registration, class factories and its version.
#include "LibraryIdentity.h"
#include "picture/lumImage.h"
#include "shape/lumShape.h"
#include "text/lumText.h"

QLY_OBJECT_SERVER(frame::kLumetraTypeLibrary,
                  objects::serverClass<lumpack::lumImage>(lumpack::kLumImageIdentity),
                  objects::serverClass<lumpack::lumText>(lumpack::kLumTextIdentity),
                  objects::serverClass<lumpack::lumShape>(lumpack::kLumShapeIdentity))
