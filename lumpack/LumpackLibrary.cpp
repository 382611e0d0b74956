#include "LumpackLibrary.h"

namespace lumpack {

frame::ErrorRecord& errorRecord()
{
    static frame::ErrorRecord record;
    return record;
}

} // namespace lumpack

#include "LibraryIdentity.h"
#include "picture/lumImage.h"
#include "shape/lumShape.h"
#include "text/lumText.h"

QLY_OBJECT_SERVER(frame::kLumetraTypeLibrary,
                  objects::serverClass<lumpack::lumImage>(lumpack::kLumImageIdentity),
                  objects::serverClass<lumpack::lumText>(lumpack::kLumTextIdentity),
                  objects::serverClass<lumpack::lumShape>(lumpack::kLumShapeIdentity))
