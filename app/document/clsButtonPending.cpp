// Commands of the document whose own work comes with the element, clipboard, file and
// printing parts of the program. Until each is built, it reports that it is not available
// through the document's error capture, so callers already reach it by its final name.
#include "clsButton.h"

#include "runtime/RuntimeError.h"

namespace qly {

void clsButton::notBuiltYet(const QString& procedure)
{
    guarded(procedure, [](int32_t&) {
        throw vb::Error(vb::kInvalidProcedureCall, QStringLiteral("This command is not available yet."));
    });
}


} // namespace qly
