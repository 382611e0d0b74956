#pragma once

// A document window printed alone on a sheet through the real print job's context, keeping
// only the buttons placed on the pages.

#include "PrintContext.h"
#include "SheetPrinter.h"
#include "frmButton.h"

#include "printing/PageOutput.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"

#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace apptest {

// Keeps only what is placed on each page, the drawn buttons: a whole page at 1200 dpi is
// half a gigabyte, and the button is all these tests look at.
class PlacedImagesOutput : public printing::ImagePageOutput {
public:
    PlacedImagesOutput() : ImagePageOutput(QSizeF(11, 8.5), QMarginsF(0, 0, 0, 0)) {}
    void addPage(const QImage&, const std::vector<printing::PlacedImage>& placed) override
    {
        for (const printing::PlacedImage& part : placed)
            images.push_back(part.image);
    }
    std::vector<QImage> images;
};

// Prints window alone, in a sheet's first slot, at the size and quality; the buttons placed on
// the pages.
inline std::vector<QImage> printedAlone(qly::frmButton* window, qly::ButtonSize size, int quality)
{
    printing::PegPrinter peg{QStringList{}, nullptr};
    auto output = std::make_unique<PlacedImagesOutput>();
    PlacedImagesOutput& placed = *output;
    peg.setPageOutput(std::move(output));
    peg.setPrintQuality(quality);
    peg.StartPrintDoc();
    printing::PrinterObject printer;
    qly::JobPrintContext context(peg, printer);
    qly::SheetSlots sheet;
    sheet[0] = window;
    qly::SheetPrinter(context).PrintSheet(size, sheet);
    peg.EndPrintDoc();
    return std::move(placed.images);
}

// The pure red pixels of the images.
inline int redPixels(const std::vector<QImage>& images)
{
    int count = 0;
    for (const QImage& image : images) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            count += int(std::count_if(row, row + rgb.width(), [](QRgb p) { return (p & 0xFFFFFF) == 0xFF0000; }));
        }
    }
    return count;
}

} // namespace apptest
