#include "FakeDocument.h"
#include "SheetJob.h"
#include "SheetPrinter.h"

#include "../AppTestSupport.h"
#include "../document/DocumentFixture.h"

#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using apptest::FakeDocument;
using apptest::RecordingContext;
using qly::ButtonSize;
using qly::kSize125;
using qly::kSize225;
using qly::kSize300;

// --- the sheet's geometry as the documents receive it ---

struct SheetRow {
    const char* name;
    ButtonSize size;
    int slot;
    float cutLeft, cutTop, cutSize;
    int16_t tick;
    qly::FaceBox face; // Height, Left, Top, Width
    float scale;
};

void PrintTo(const SheetRow& row, std::ostream* os)
{
    *os << row.name;
}

class SheetGeometryTable : public ::testing::TestWithParam<SheetRow> {};

TEST_P(SheetGeometryTable, EachSlotGetsItsCutBoxAndFaceBox)
{
    const SheetRow& row = GetParam();
    FakeDocument document(0x00FF00);
    qly::SheetSlots sheet;
    sheet[row.slot] = &document;
    RecordingContext context;
    qly::SheetPrinter(context).PrintSheet(row.size, sheet);

    ASSERT_EQ(context.circles.size(), 1);
    const RecordingContext::Circle& circle = context.circles.front();
    EXPECT_EQ(circle.colour, 0x00FF00u);
    EXPECT_FLOAT_EQ(circle.left, row.cutLeft);
    EXPECT_FLOAT_EQ(circle.top, row.cutTop);
    EXPECT_FLOAT_EQ(circle.width, row.cutSize);
    EXPECT_FLOAT_EQ(circle.height, row.cutSize);
    EXPECT_EQ(circle.tick, row.tick);
    ASSERT_EQ(context.buttons.size(), 1);
    const RecordingContext::Button& button = context.buttons.front();
    EXPECT_EQ(button.window, &document);
    EXPECT_EQ(button.face, row.face);
    EXPECT_EQ(button.scaleX, row.scale); // exactly the Single quotient
    EXPECT_EQ(button.scaleY, row.scale);
}

INSTANTIATE_TEST_SUITE_P(
    AppendixOfSheets, SheetGeometryTable,
    ::testing::Values(
        SheetRow{"s125_0", kSize125, 0, 1550, 2220, 2340, 1625, {2340, 930, 1600, 2340}, 0.5f},
        SheetRow{"s125_2", kSize125, 2, 11330, 2220, 2340, 1625, {2340, 10710, 1600, 2340}, 0.5f},
        SheetRow{"s125_4", kSize125, 4, 6440, 7125, 2340, 1625, {2340, 5820, 6505, 2340}, 0.5f},
        SheetRow{"s225_0", kSize225, 0, 720, 1440, 3960, 810, {3960, 300, 1020, 3960}, 1.0f},
        SheetRow{"s225_1", kSize225, 1, 5580, 1440, 3960, 810, {3960, 5160, 1020, 3960}, 1.0f},
        SheetRow{"s225_5", kSize225, 5, 10440, 6360, 3960, 810, {3960, 10020, 5940, 3960}, 1.0f},
        SheetRow{"s300_0", kSize300, 0, 1440, 360, 4860, 360, {4860, 1476, 380, 4860}, 4860.0f / 3960.0f},
        SheetRow{"s300_1", kSize300, 1, 8200, 360, 4860, 360, {4860, 8236, 380, 4860}, 4860.0f / 3960.0f},
        SheetRow{"s300_3", kSize300, 3, 8200, 6180, 4860, 360, {4860, 8236, 6200, 4860}, 4860.0f / 3960.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetPrinter, PrintsFilledSlotsInOrderAndSkipsTheRest)
{
    FakeDocument a(1), b(2);
    qly::SheetSlots sheet;
    sheet[4] = &a;
    sheet[1] = &b;
    sheet[5] = &a;
    RecordingContext context;
    qly::SheetPrinter(context).PrintSheet(kSize225, sheet);
    ASSERT_EQ(context.buttons.size(), 3);
    EXPECT_EQ(context.buttons[0].window, &b);
    EXPECT_EQ(context.buttons[1].window, &a);
    EXPECT_EQ(context.buttons[2].face.Left, 10020);

    // At 3 inches, slots 4 and 5 hold documents from another size and print nothing.
    RecordingContext threeInch;
    qly::SheetPrinter(threeInch).PrintSheet(kSize300, sheet);
    ASSERT_EQ(threeInch.buttons.size(), 1);
    EXPECT_EQ(threeInch.buttons[0].window, &b);
}

// --- the job's context: the document's PrintButton by name, Height first ---

// A job at 144 dpi: 10 twips per pixel, small pages.
class JobContext : public ::testing::Test {
protected:
    QRgb pixel(int x, int y) const { return peg.pageImage().pixel(x, y) & 0xFFFFFF; }

    apptest::SheetJob job;
    printing::PegPrinter& peg = job.peg;
    printing::PrinterObject& printer = job.printer();
    qly::JobPrintContext& context = job.context();
};

TEST_F(JobContext, HandsTheFaceBoxHeightFirstWithBothPrintingObjects)
{
    FakeDocument document;
    context.PrintButton(&document, qly::FaceBox{1, 2, 3, 4}, 0.5f, 0.25f);
    ASSERT_EQ(document.calls.size(), 1);
    const apptest::PrintButtonCall& call = document.calls.front();
    EXPECT_EQ(call.height, 1);
    EXPECT_EQ(call.left, 2);
    EXPECT_EQ(call.top, 3);
    EXPECT_EQ(call.width, 4);
    EXPECT_EQ(call.pegPrinter, &peg);
    EXPECT_EQ(call.printer, &printer);
    EXPECT_FLOAT_EQ(call.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(call.scaleY, 0.25f);
}

// A cut box of 600 twips at (1000, 1000) with 200-twip ticks: pixels 100..159, centre 130.
TEST_F(JobContext, DrawsTicksAndAFilledCircleAndLeavesTheCircleAsClip)
{
    context.DrawCutCircle(0x0000FF, 1000, 1000, 600, 600, 200);
    constexpr QRgb kRed = 0xFF0000, kBlack = 0, kWhite = 0xFFFFFF;
    EXPECT_EQ(pixel(130, 130), kRed);        // the colour as RGB: red in the low byte
    EXPECT_EQ(pixel(101, 101), kWhite);      // the box's corner lies outside the circle
    EXPECT_EQ(pixel(130, 80), kBlack);       // top tick starts 20 pixels above
    EXPECT_EQ(pixel(130, 99), kBlack);
    EXPECT_EQ(pixel(130, 79), kWhite);
    EXPECT_EQ(pixel(179, 130), kBlack);      // right tick: 160 to 180, LineTo's end left out
    EXPECT_EQ(pixel(180, 130), kBlack);      // ... whose end lies one further (181)
    EXPECT_EQ(pixel(181, 130), kWhite);
    EXPECT_EQ(pixel(82, 130), kBlack);       // left tick: 100 down to 82 (LineTo at 81)
    EXPECT_EQ(pixel(81, 130), kWhite);
    EXPECT_EQ(pixel(130, 180), kBlack);      // bottom tick
    EXPECT_EQ(pixel(100, 130), kBlack);      // the circle's outline in the pen
    EXPECT_EQ(pixel(131, 131), kRed);

    const std::optional<gdi::Region> clip = peg.hdc().clipRegion();
    ASSERT_TRUE(clip.has_value());
    EXPECT_TRUE(clip->contains(130, 130));
    EXPECT_TRUE(clip->contains(99, 130));    // one pixel larger than the circle
    EXPECT_FALSE(clip->contains(101, 101));

    // The next box is not cut by this one's circle.
    context.DrawCutCircle(0x00FF00, 2000, 1000, 600, 600, 200);
    EXPECT_EQ(pixel(190, 130), kBlack);      // its left tick, outside the first circle
    EXPECT_EQ(pixel(230, 130), 0x00FF00u);
}

// --- a real document: every element printed through the slot's circle ---

class DocumentOnSheet : public apptest::DocumentTest {
protected:
    // The window printed alone in slot 0 of a 2.25-inch sheet of the job.
    void printAloneOn(apptest::SheetJob& job)
    {
        qly::SheetSlots sheet;
        sheet[0] = window;
        job.printSheet(kSize225, sheet);
    }

    // The same in a job of its own: the one page, 10 twips a pixel.
    QImage printAlone()
    {
        apptest::SheetJob job;
        printAloneOn(job);
        const std::vector<QImage>& pages = job.end();
        return pages.size() == 1 ? pages.front() : QImage();
    }
};

TEST_F(DocumentOnSheet, TheCutCircleHoldsAcrossElements)
{
    // Two rectangles larger than the face: the shape element narrows the clip for its fill
    // and puts it back, so the second is still cut by the circle.
    for (float top : {0.0f, 2400.0f}) {
        qly::Element* shape = addElement(*window, qly::kShape, 0, top, 4800, 2400);
        shape->let("Shape", 0);
        shape->let("ForeColor", 0x000000FF);
    }
    apptest::SheetJob job;
    printAloneOn(job);
    ASSERT_TRUE(ui.reports.isEmpty()) << ui.reports.front().description.toStdString();
    EXPECT_FALSE(job.peg.hdc().clipRegion()->contains(80, 530));
    const std::vector<QImage>& pages = job.end();

    // 2.25-inch slot 0: cut box 72..467 pixels across, 144..539 down, centre (270, 342).
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages.front();
    auto rgb = [&](int x, int y) { return page.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(270, 200), 0xFF0000u);  // upper element inside the circle
    EXPECT_EQ(rgb(270, 480), 0xFF0000u);  // lower element inside the circle
    EXPECT_EQ(rgb(80, 150), 0xFFFFFFu);   // upper element's corner, outside the circle
    EXPECT_EQ(rgb(80, 530), 0xFFFFFFu);   // lower element's corner, outside the circle
}

// A picture at the back whose file went away fails to print: the failure is reported, and
// the window still shows the shape in front of the picture, as its stacking list has it.
TEST_F(DocumentOnSheet, AFailedPrintLeavesTheWindowStackedAsItsList)
{
    qly::Element* shape = addElement(*window, qly::kShape, 1200, 1200, 2400, 2400);
    makePicture(dir.filePath("gone.bmp"));
    qly::Element* picture = addPicture(*window, dir.path(), "gone.bmp", 420, 420, 3960, 3960);
    document().Refresh();
    ASSERT_TRUE(QFile::remove(dir.filePath("gone.bmp")));

    printAlone();
    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(ui.reports.front().function, "PrintButton");

    const QObjectList stacked = shape->control()->parentWidget()->children(); // bottom first
    EXPECT_LT(stacked.indexOf(picture->control()), stacked.indexOf(shape->control()));
}

TEST_F(DocumentOnSheet, ASeeThroughPictureLeavesTheElementsInFrontOfItOpaque)
{
    // In front: a text's solid back and a shape's gradient, both red, the colour that the
    // picture at the back leaves unprinted.
    qly::Element* text = addElement(*window, qly::kText, 1200, 2000, 1200, 600);
    text->let("Text", QString());
    text->let("BackFillStyle", 0);
    text->let("BackColor", 0x000000FF);
    qly::Element* shape = addElement(*window, qly::kShape, 2600, 2000, 1200, 600);
    shape->let("Shape", 0);
    shape->let("ForeFillStyle", 1);
    shape->let("ForeGradientColor1", 0x000000FF);
    shape->let("ForeGradientColor2", 0x000000FF);
    makePicture(dir.filePath("red.bmp"));
    qly::Element* picture = addPicture(*window, dir.path(), "red.bmp", 1500, 3000, 1800, 600);
    picture->let("Transparent", true);
    picture->let("TransparentColor", 0x000000FF);
    document().Refresh(); // the gradient is painted on the screen first, as the window shows it

    const QImage page = printAlone();
    ASSERT_TRUE(ui.reports.isEmpty()) << ui.reports.front().description.toStdString();
    ASSERT_FALSE(page.isNull());
    // A place x, y on the face prints at pixel ((x + 300) / 10, (y + 1020) / 10).
    auto rgb = [&](int x, int y) { return page.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(270, 432), 0xFFFFFFu) << "the picture is see-through";
    EXPECT_EQ(rgb(210, 332), 0xFF0000u) << "the text's back";
    EXPECT_EQ(rgb(350, 332), 0xFF0000u) << "the shape's gradient";
}

} // namespace
