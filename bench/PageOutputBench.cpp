/*
 * Times printing a whole sheet of six round buttons to a PDF and reports the file's size, once for
 * each of four print qualities. One pair of shapes is set up on a shown widget and reused for
 * every cell, with only its printer position and size changing. Each timed pass opens a new
 * printer, prints the cells row by row and ends the document.
 */
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchMain.h"
#include "drawing/DrawingTypes.h"
#include "gdi/Region.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "shape/lumShape.h"

namespace {

// Six 2.25-inch buttons on a landscape letter sheet, three by two, each cut to its circle:
// a gradient face and a gradient star per cell, crop ticks at the cells' corners, written
// to a PDF through the printing control and its page output.
constexpr double kCellInches = 2.25 + 2 * 0.1875; // the face and its wrap-around edge
// From one cell's left or top edge to the next. Cells are 2.625 inches wide, so 0.675 inch stays
// free between them.
constexpr double kPitchInches = 3.3;
constexpr int kFaceTwips = 3000;
constexpr int kFacePixels = kFaceTwips / 15;
constexpr int kColumns = 3, kRows = 2;
// Red sits in the lowest byte and blue in the third, the reverse of QRgb.
constexpr int32_t kWhite = 0xFFFFFF, kBlue = 0xFF0000, kRed = 0x0000FF, kYellow = 0x00FFFF;

// face comes first because both shapes are constructed on it. They are held by plain pointers and
// not deleted here.
struct Button {
    QWidget face;
    lumpack::lumShape* back;
    lumpack::lumShape* star;
    Button() : back(new lumpack::lumShape(&face)), star(new lumpack::lumShape(&face))
    {
        face.resize(kFacePixels, kFacePixels);
        setUp(*back, lumpack::lumShapeRectangle, kWhite, kBlue, 1);
        setUp(*star, lumpack::lumShapeStar, kYellow, kRed, 4);
        face.show();
    }
    static void setUp(lumpack::lumShape& shape, int kind, int32_t from, int32_t to, int style)
    {
        shape.Move(0, 0, kFaceTwips, kFaceTwips);
        shape.setShape(kind);
        shape.setForeFillStyle(lumpack::lumFillGradient);
        shape.setForeGradientColor1(from);
        shape.setForeGradientColor2(to);
        shape.setForeGradientStyle(style);
        // Refresh comes last, once the size and all fill properties are in place.
        shape.Refresh();
    }
};

void printCell(printing::PegPrinter& page, printing::PrinterObject& prn, Button& button, int column, int row)
{
    // The resolution is taken from the page, as the quality given is not a dpi figure. At 2.4
    // twips per pixel it would be 600, and a cell 1575 pixels wide.
    const double dpi = 1440.0 / page.TwipsPerPixelX();
    const int cellTwips = int(kCellInches * 1440);
    const int leftTwips = int((0.35 + column * kPitchInches) * 1440);
    const int topTwips = int((0.35 + row * kPitchInches) * 1440);
    const int left = int(leftTwips / 1440.0 * dpi), top = int(topTwips / 1440.0 * dpi);
    const int side = int(kCellInches * dpi);
    // The clip circle is in device pixels, while the shapes below take the same cell in twips.
    page.hdc().selectClipRegion(gdi::Region::ellipse(left, top, left + side, top + side));
    // The back is printed first so that the star lies on top of it.
    for (lumpack::lumShape* shape : {button.back, button.star}) {
        shape->setPrinterLeft(leftTwips);
        shape->setPrinterTop(topTwips);
        shape->setPrinterWidth(cellTwips);
        shape->setPrinterHeight(cellTwips);
        // The cell's 3780 twips over the face's 3000 give a scale of 1.26, the same both ways.
        float sx = float(cellTwips) / kFaceTwips, sy = sx;
        shape->subPrint(&page, &prn, sx, sy);
    }
    // The clip is lifted before the ticks, which lie outside the circle and would be cut away.
    page.hdc().selectClipRegion(std::nullopt);
    // Crop ticks just outside the cell's corners.
    const int tick = int(dpi / 8);
    for (int x : {left, left + side})
        for (int y : {top, top + side}) {
            page.DrawLine(x, y - 2 * tick, x, y - tick, 0);
            page.DrawLine(x - 2 * tick, y, x - tick, y, 0);
        }
}

void sheetToPdf(benchmark::State& state, int quality)
{
    Button button;
    QTemporaryDir folder;
    // QUILLORY_KEEP_PDF names a file to keep the last sheet in, for a look at it.
    const QString kept = qEnvironmentVariable("QUILLORY_KEEP_PDF");
    // The temporary folder goes when the function returns. A kept file is written again by every
    // pass and quality, so the last one run remains.
    const QString pdf = kept.isEmpty() ? folder.filePath(QStringLiteral("sheet.pdf")) : kept;
    printing::PrinterObject prn;
    prn.setPrintQuality(quality);
    for (auto _ : state) {
        printing::PegPrinter page{QStringList{}, nullptr};
        page.setOutputFileName(pdf);
        page.setOrientation(printing::kLandscape);
        page.setPrintQuality(quality);
        page.setDocName(QStringLiteral("Quillory"));
        page.StartPrintDoc();
        // Set before the first cell, because printCell passes DrawLine coordinates in device
        // pixels.
        page.setScaleMode(3);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                printCell(page, prn, button, column, row);
        page.EndPrintDoc();
    }
    // Read after the loop, so it is the size of the last sheet, in millions of bytes.
    state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / 1e6;
}

void registerAll()
{
    for (int quality : {-1, -2, -3, -4}) {
        const std::string name = "PegPrinter six cells to PDF/quality:" + std::to_string(quality);
        benchmark::RegisterBenchmark(name.c_str(), sheetToPdf, quality)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, registerAll);
}
