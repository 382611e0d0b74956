#include "SheetPrinter.h"

#include "ErrorReport.h"
#include "objects/Dispatch.h"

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
    guarded(kSource, sheetProcedureName(size), [&](int32_t& line) {
        for (int slot = 0; slot < slotsOfSize(size); ++slot) {
            line = 2;
            if (QObject* window = sheet[slot])
                printSlot(size, slot, window);
        }
    });
}

void SheetPrinter::printSlot(ButtonSize size, int slot, QObject* window)
{
    const SheetButton button = sheetButton(size, slot);
    const uint32_t colour = objects::get(window, QStringLiteral("BackgroundColor")).toUInt();
    guarded(kSource, QStringLiteral("DrawCutCircle"), [&](int32_t&) {
        context_.DrawCutCircle(colour, button.cutLeft, button.cutTop, button.cutSize, button.cutSize, button.tick);
    });
    context_.PrintButton(window, button.face, button.scaleX, button.scaleY);
}

} // namespace qly
