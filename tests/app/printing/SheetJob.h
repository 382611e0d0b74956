#pragma once

#include "PrintContext.h"
#include "SheetPrinter.h"

#include "printing/PageOutput.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"

#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QStringList>

#include <memory>
#include <vector>

namespace apptest {

// A print job at 144 dpi (10 twips per pixel) on landscape Letter without margins, whose
// sheets are printed through the job's own context and whose pages are kept as images.
class SheetJob {
public:
    SheetJob()
    {
        auto output = std::make_unique<printing::ImagePageOutput>(QSizeF(11, 8.5), QMarginsF(0, 0, 0, 0));
        pages_ = output.get();
        peg.setPageOutput(std::move(output));
        peg.setPrintQuality(144);
        peg.StartPrintDoc();
    }

    void printSheet(qly::ButtonSize size, const qly::SheetSlots& sheet)
    {
        qly::SheetPrinter(context_).PrintSheet(size, sheet);
    }

    // Ends the job: the pages it printed.
    const std::vector<QImage>& end()
    {
        peg.EndPrintDoc();
        return pages_->pages();
    }

    // The printing objects that every document's PrintButton is handed.
    qly::JobPrintContext& context() { return context_; }
    printing::PrinterObject& printer() { return printer_; }

    printing::PegPrinter peg{QStringList{}, nullptr};

private:
    const printing::ImagePageOutput* pages_ = nullptr;
    printing::PrinterObject printer_;
    qly::JobPrintContext context_{peg, printer_};
};

} // namespace apptest
