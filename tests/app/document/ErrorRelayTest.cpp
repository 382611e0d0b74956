#include "DocumentFixture.h"

#include "ErrorReport.h"

// A failure inside an element library reaches the error report with the library's own
// record (its function and line, the source it named), through the document controller's
// capture and the window's, with real elements whose paint fails.

namespace {

class ErrorRelay : public apptest::DocumentTest {
protected:
    void TearDown() override
    {
        if (shape)
            shape->ErrClear();
        apptest::DocumentTest::TearDown();
    }

    // A shape wider than the drawing arithmetic holds: its paint overflows (6) in modFX,
    // which records the failure in the library's record.
    qly::Element* failingShape()
    {
        shape = addElement(*window, qly::kShape, 90, 90, 600, 300);
        shape->Move(90, 90, 15.0f * 32769, 150);
        return shape;
    }

    QPointer<qly::Element> shape;
};

TEST_F(ErrorRelay, TheControllerRelaysTheSelectedElementsRecordAndLeavesItForTheWindow)
{
    document().setSelectedControl(failingShape());
    document().Refresh();

    ASSERT_EQ(ui.reports.size(), 1);
    const qly::ErrorReportData& report = ui.reports.front();
    EXPECT_EQ(report.number, vb::kOverflow);
    EXPECT_EQ(report.source, "modFX");
    EXPECT_EQ(report.function, "DrawShapeToDC");
    EXPECT_NE(report.line, 0);
    EXPECT_EQ(report.line, shape->ErrLineNumber()) << "the record is relayed, not cleared";
    EXPECT_EQ(shape->ErrFunction(), "DrawShapeToDC");
    EXPECT_EQ(qly::glngErrLine, 0);
}

TEST_F(ErrorRelay, TheControllerReportsItsOwnStepWhenTheFailingElementIsNotSelected)
{
    failingShape();
    document().Refresh();

    ASSERT_EQ(ui.reports.size(), 1);
    const qly::ErrorReportData& report = ui.reports.front();
    EXPECT_EQ(report.number, vb::kOverflow);
    EXPECT_EQ(report.source, "clsButton");
    EXPECT_EQ(report.function, "Refresh");
    EXPECT_EQ(report.line, 2);
}

TEST_F(ErrorRelay, TheWindowRelaysTheLibrarysRecordAndClearsIt)
{
    failingShape();
    std::exception_ptr failure;
    try {
        shape->Refresh();
    } catch (...) {
        failure = std::current_exception();
    }
    ASSERT_TRUE(failure);
    const int32_t recordedLine = shape->ErrLineNumber();
    ASSERT_NE(recordedLine, 0);

    window->ReportError(QStringLiteral("ProcessRefreshCommand"), 1, failure);

    ASSERT_EQ(ui.reports.size(), 1);
    const qly::ErrorReportData& report = ui.reports.front();
    EXPECT_EQ(report.source, "modFX");
    EXPECT_EQ(report.function, "DrawShapeToDC");
    EXPECT_EQ(report.line, recordedLine);
    EXPECT_EQ(shape->ErrLineNumber(), 0) << "the window clears the library's record";
    EXPECT_EQ(qly::glngErrLine, 0);
}

TEST_F(ErrorRelay, AFailedRedrawLeavesNoHourglassOnTheWindow)
{
    failingShape();
    window->ProcessRefreshCommand();

    EXPECT_EQ(ui.reports.size(), 1u);
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
}

} // namespace
