// A metafile picture that the drawing budget accepts prints whole through the real element
// library and print job, at every button size and print quality: its last record, a red
// square, is on paper, at the acceptance limit and just under it.

#include "PrintContext.h"
#include "SheetPrinter.h"

#include "../AppTestSupport.h"
#include "../document/DocumentFixture.h"

#include "FullFrames.h"

#include "printing/PageOutput.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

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

int redPixels(const std::vector<QImage>& images)
{
    int count = 0;
    for (const QImage& image : images) {
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            count += int(std::count_if(row, row + image.width(), [](QRgb p) { return (p & 0xFFFFFF) == 0xFF0000; }));
        }
    }
    return count;
}

// Size, quality, and how many fills fewer than the limit the picture holds.
using PrintCase = std::tuple<qly::ButtonSize, int, int>;

class MetafilePrint : public apptest::DocumentTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(MetafilePrint, AnAcceptedPicturePrintsWhole)
{
    const auto [size, quality, fewer] = GetParam();
    static const int atLimit = wmftest::fullFramesAtLimit();
    ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("fills.wmf"), wmftest::fullFramesThenRedSquareFile(atLimit - fewer)));
    // Two inches square on the face, its top left corner well inside the cut circle at every
    // size.
    addPicture(*window, dir.path() + "/", "fills.wmf", 1400, 1400, 2880, 2880);
    document().Refresh();
    ASSERT_TRUE(ui.reports.isEmpty());

    printing::PegPrinter peg{QStringList{}, nullptr};
    auto output = std::make_unique<PlacedImagesOutput>();
    const PlacedImagesOutput& placed = *output;
    peg.setPageOutput(std::move(output));
    peg.setPrintQuality(quality);
    peg.StartPrintDoc();
    printing::PrinterObject printer;
    qly::JobPrintContext context(peg, printer);
    qly::SheetSlots sheet;
    sheet[0] = window;
    qly::SheetPrinter(context).PrintSheet(size, sheet);
    peg.EndPrintDoc();

    EXPECT_TRUE(ui.reports.isEmpty()) << ui.reports.front().description.toStdString();
    EXPECT_GT(redPixels(placed.images), 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndQualities, MetafilePrint,
                         ::testing::Combine(::testing::Values(qly::kSize125, qly::kSize225, qly::kSize300),
                                            ::testing::Values(-1, -2, -3, -4), ::testing::Values(0, 1)));

} // namespace
