// Whole printed pages of real documents through the print job, against pages kept in
// tests/data/printing. Where every slot's face of a size starts on a whole pixel, a page
// matches its reference pixel for pixel. Where faces fall between pixels, a document is drawn
// once and placed in its other slots: each slot shows the reference's drawing of the
// document's first slot, at most a pixel from the slot's place, and everything around the
// buttons still matches.

#include "PrintJob.h"

#include "../document/DocumentFixture.h"

#include "printing/PageOutput.h"
#include "printing/PegPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

struct PagesCase {
    qly::ButtonSize size;
    const char* reference;
    bool exact; // every slot's face box starts on a whole pixel
};

class SheetPages : public apptest::DocumentTest, public ::testing::WithParamInterface<PagesCase> {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // One document: a picture, a gradient ellipse and a square larger than the face, each
        // added behind the last.
        makePicture(dir.filePath("dots.bmp"), 7, 5);
        addPicture(*window, dir.path(), "dots.bmp", 1900, 2600, 700, 500);
        qly::Element* ellipse = addElement(*window, qly::kShape, 600, 700, 2500, 1900);
        ellipse->let("Shape", 2);
        ellipse->let("ForeFillStyle", 1);
        ellipse->let("ForeGradientColor1", 0x00FF0000);
        ellipse->let("ForeGradientColor2", 0x0000FFFF);
        ellipse->let("ForeGradientStyle", 3);
        ellipse->call("Refresh");
        qly::Element* square = addElement(*window, qly::kShape, 0, 0, 4800, 4800);
        square->let("Shape", 1);
        square->let("ForeColor", 0x0000C0FF);
        // A second one: a green circle, off centre.
        other = newWindow();
        qly::Element* circle = addElement(*other, qly::kShape, 900, 1300, 2000, 2000);
        circle->let("Shape", 3);
        circle->let("ForeColor", 0x0000A000);
    }

    // Two sheets at 144 dpi on landscape Letter without margins.
    std::vector<QImage> print(qly::ButtonSize size)
    {
        printing::PegPrinter peg{QStringList{}, nullptr};
        auto output = std::make_unique<printing::ImagePageOutput>(QSizeF(8.5, 11), QMarginsF(0, 0, 0, 0));
        const printing::ImagePageOutput* pages = output.get();
        peg.setPageOutput(std::move(output));
        qly::PrintSettings settings;
        settings.quality = 144;
        settings.size = size;
        settings.sheets = 2;
        qly::SheetSlots sheet;
        for (int slot = 0; slot < qly::kSlotCount; ++slot)
            sheet[slot] = kDocumentOfSlot[slot] == 0 ? window : kDocumentOfSlot[slot] == 1 ? other : nullptr;
        qly::PrintJob job(peg);
        EXPECT_TRUE(job.Run(settings, sheet));
        EXPECT_TRUE(ui.reports.isEmpty());
        return pages->pages();
    }

    // Which document fills a slot: the first, the second, or none.
    static constexpr int kDocumentOfSlot[qly::kSlotCount] = {0, 1, 0, 0, -1, 1};
    static int firstSlotOf(int document)
    {
        return int(std::find(std::begin(kDocumentOfSlot), std::end(kDocumentOfSlot), document) -
                   std::begin(kDocumentOfSlot));
    }

    qly::frmButton* other = nullptr;
};

// The box a slot's circle is drawn in, at 144 dpi.
QRect boxOf(qly::ButtonSize size, int slot)
{
    const qly::SheetButton button = qly::sheetButton(size, slot);
    const qly::CutCircleStrokes strokes =
        qly::cutCircleStrokes(button.cutLeft, button.cutTop, button.cutSize, button.cutSize, button.tick, 10, 10);
    return QRect(QPoint(strokes.clip.Left, strokes.clip.Top), QPoint(strokes.clip.Right, strokes.clip.Bottom));
}

QImage rgb(const QImage& page)
{
    return page.convertToFormat(QImage::Format_RGB32);
}

// Whether the pixels of the reference in from equal those of the page in a box of the same
// size at to.
bool samePixels(const QImage& page, QPoint to, const QImage& reference, const QRect& from)
{
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            if ((page.pixel(to.x() + x, to.y() + y) & 0xFFFFFF) != (reference.pixel(from.x() + x, from.y() + y) & 0xFFFFFF))
                return false;
        }
    }
    return true;
}

TEST_P(SheetPages, MatchTheReference)
{
    const PagesCase& c = GetParam();
    const std::vector<QImage> pages = print(c.size);
    ASSERT_EQ(pages.size(), 2u);
    const QString path = qEnvironmentVariable("QUILLORY_TEST_DATA") + "/printing/" + c.reference;
    const QImage reference = rgb(QImage(path));
    ASSERT_FALSE(reference.isNull()) << path.toStdString();
    for (const QImage& printed : pages) {
        const QImage page = rgb(printed);
        ASSERT_EQ(page.size(), reference.size());
        if (c.exact) {
            EXPECT_TRUE(page == reference);
            continue;
        }
        // Around the buttons (the ticks, the paper) nothing moves; the box of a document's
        // first slot, less a pixel all round, holds the reference's pixels, and every other
        // slot of the document holds them at most a pixel from its place.
        QImage around = page, aroundReference = reference;
        for (int slot = 0; slot < qly::slotsOfSize(c.size); ++slot) {
            const int document = SheetPages::kDocumentOfSlot[slot];
            const QRect box = boxOf(c.size, slot);
            const int first = document >= 0 ? SheetPages::firstSlotOf(document) : -1;
            if (first == slot) {
                const QRect inner = box.adjusted(1, 1, -1, -1);
                EXPECT_TRUE(samePixels(page, inner.topLeft(), reference, inner)) << "slot " << slot;
            } else if (first >= 0) {
                const QRect drawn = boxOf(c.size, first).adjusted(1, 1, -1, -1);
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy) {
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = samePixels(page, box.topLeft() + QPoint(1 + dx, 1 + dy), reference, drawn);
                }
                EXPECT_TRUE(found) << "slot " << slot;
            }
            for (QImage* image : {&around, &aroundReference}) {
                for (int y = box.top() - 1; y <= box.bottom() + 1; ++y) {
                    for (int x = box.left() - 1; x <= box.right() + 1; ++x)
                        image->setPixel(x, y, 0xFFFFFFFF);
                }
            }
        }
        EXPECT_TRUE(around == aroundReference);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SheetPages,
                         ::testing::Values(PagesCase{qly::kSize225, "sheet-225-144dpi.png", true},
                                           PagesCase{qly::kSize300, "sheet-300-144dpi.png", false},
                                           PagesCase{qly::kSize125, "sheet-125-144dpi.png", false}),
                         [](const auto& info) { return std::string(info.param.reference).substr(0, 9).replace(5, 1, "_"); });

} // namespace
