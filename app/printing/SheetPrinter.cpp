/*
 * Walks the slots of a sheet in order and has the print context draw each filled one at its place
 * from sheetButton.
 */
#include "SheetPrinter.h"

#include "ErrorReport.h"
#include "PrintStopped.h"

namespace qly {

namespace {
const QString kSource = QStringLiteral("frmPrint");
}

QString sheetProcedureName(ButtonSize size)
{
    switch (size) {
    case kSize125: return QStringLiteral("Print125");
    case kSize225: return QStringLiteral("Print225");
    case kSize300: return QStringLiteral("Print300");
    }
    return QStringLiteral("PrintSheet");
}

void SheetPrinter::PrintSheet(ButtonSize size, const SheetSlots& sheet)
{
    const auto report = [&](int32_t line, std::exception_ptr failure) {
        // Must come before ReportError: it throws a PrintStopped onward, so that failure is not
        // reported here as well.
        passPrintStop(failure);
        ReportError(kSource, sheetProcedureName(size), line, failure);
    };
    guardedWith(report, [&](int32_t& line) {
        for (int slot = 0; slot < slotsOfSize(size); ++slot) {
            line = 2;
            // The QPointer reads as null once its window is destroyed, so that slot is skipped.
            if (QObject* window = sheet[slot])
                context_.PrintSlot(window, sheetButton(size, slot));
        }
    });
}

} // namespace qly
