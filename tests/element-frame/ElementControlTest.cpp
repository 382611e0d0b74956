/*
 * Exercises the frame's base element through a do-nothing subclass: where it sits in twips and
 * pixels, the box it would print into, and how a failed print is recorded. A shared fixture places
 * one element on a window and gives it a printer cell, and the tests read results back through the
 * element. The error record belongs to the fixture and is passed in by reference, so a test can
 * write it directly and see the change through the element.
 */
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "ElementControl.h"

namespace {

// The smallest element: it paints nothing and shows what the frame works out.
class ProbeControl : public frame::ElementControl {
public:
    explicit ProbeControl(frame::ErrorRecord& record, QWidget* parent) : frame::ElementControl(record, parent) {}
    using frame::ElementControl::printBox;
    using frame::ElementControl::TwipLeft;

protected:
    // Both hooks stay empty, so whatever the tests observe comes from the frame and not from
    // drawing.
    void paint() override {}
    void print(printing::PegPrinter&, printing::PrinterObject&, float&, float&) override {}
};

struct Face {
    QWidget window;
    frame::ErrorRecord record;
    ProbeControl* element = new ProbeControl(record, &window);

    Face()
    {
        // 1501 is deliberately no multiple of 15 twips per pixel: a width read back from the
        // 100-pixel widget would give 1500.
        element->Move(1200, 600, 1501, 900);
        element->setPrinterLeft(300);
        element->setPrinterTop(1020);
        element->setPrinterWidth(3960);
        element->setPrinterHeight(3960);
    }
};

TEST(ElementControl, KeepsItsPlaceInTwipsAsSet)
{
    Face face;
    EXPECT_FLOAT_EQ(face.element->Width(), 1501.0f) << "never read back from the widget's pixels";
    EXPECT_EQ(face.element->width(), 100);
    EXPECT_EQ(face.element->pos(), QPoint(80, 40));
    // Left is 300 + 1200 and top 1020 + 600; the box is 1500 wide, the 100 whole pixels times 15,
    // not 1501.
    EXPECT_EQ(face.element->printBox(1, 1), (frame::PrintBox{1500, 1620, 3000, 2520}));
}

TEST(ElementControl, PositionCountsOnlyOnAFaceMeasuredInTwips)
{
    Face face;
    face.window.setProperty(frame::kScaleUnitsProperty, "twip"); // the comparison has case
    EXPECT_EQ(face.element->TwipLeft(), 0);
    // With the position counted as 0, the box starts at the printer corner itself, while its size
    // stays 1500 by 900.
    EXPECT_EQ(face.element->printBox(1, 1), (frame::PrintBox{300, 1020, 1800, 1920}));
    face.window.setProperty(frame::kScaleUnitsProperty, "Twip");
    EXPECT_EQ(face.element->TwipLeft(), 1200);
}

TEST(ElementControl, ErrClearResetsTheLibraryRecord)
{
    Face face;
    face.record.LastErrLine = 4;
    face.record.LastErrFunction = "Paint";
    EXPECT_EQ(face.element->ErrLineNumber(), 4);
    EXPECT_EQ(face.element->ErrFunction(), "Paint");
    face.element->ErrClear();
    EXPECT_EQ(face.element->ErrLineNumber(), 0);
    EXPECT_EQ(face.element->ErrFunction(), "");
}

// A wrong printing object is a type mismatch, a missing one an object required; either is
// recorded under subPrint as the print's first statement, and names the control.
struct WrongPrinters {
    const char* name;
    bool pegPrinterGiven;
    int32_t number;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the row type's namespace.
void PrintTo(const WrongPrinters& row, std::ostream* os)
{
    *os << row.name;
}

class WrongPrintingObjects : public ::testing::TestWithParam<WrongPrinters> {};

TEST_P(WrongPrintingObjects, AreRecordedUnderSubPrint)
{
    Face face;
    QObject notAPrinter;
    float sx = 1, sy = 1;
    try {
        face.element->subPrint(GetParam().pegPrinterGiven ? &notAPrinter : nullptr, &notAPrinter, sx, sy);
        FAIL() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), GetParam().number);
        EXPECT_EQ(e.source(), "ElementControl");
    }
    EXPECT_EQ(face.element->ErrLineNumber(), 1);
    EXPECT_EQ(face.element->ErrFunction(), "subPrint");
}

INSTANTIATE_TEST_SUITE_P(Table, WrongPrintingObjects,
                         ::testing::Values(WrongPrinters{"WrongObject", true, vb::kTypeMismatch},
                                           WrongPrinters{"NoObject", false, vb::kObjectRequired}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
