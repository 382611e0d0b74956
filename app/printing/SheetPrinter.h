#pragma once

#include "PrintContext.h"
#include "SheetGeometry.h"

#include <QObject>
#include <QPointer>

#include <array>

namespace qly {

// The documents of one sheet, by slot: the document window filling it, or null.
using SheetSlots = std::array<QPointer<QObject>, kSlotCount>;

// Draws one sheet: for each filled slot of the size, in slot order, the cut circle in the
// document's background colour and then the document's elements into the slot's face box.
// The print dialog's job, its preview of the layout and the sheet benchmark all draw
// through it.
class SheetPrinter {
public:
    explicit SheetPrinter(PrintContext& context) : context_(context) {}

    // Print125, Print225 or Print300 by size. Failures are reported under that name (a
    // failing cut circle under "DrawCutCircle", after which the slot's elements still print),
    // except a PrintStopped, which ends the sheet and goes on to the caller.
    void PrintSheet(ButtonSize size, const SheetSlots& sheet);

private:
    PrintContext& context_;
};

// The procedure name of a size's sheet, as failures are reported under it.
QString sheetProcedureName(ButtonSize size);

} // namespace qly
