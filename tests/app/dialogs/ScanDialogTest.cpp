// "Scan Image" against SANE's test backend: a scan that arrives, no scanner, a scanner that
// fails while it sends, one that never answers, and what OK, Cancel and the close box leave
// behind.

#include "PictureDialogFixture.h"

#include "MessageBox.h"
#include "ProgramPaths.h"
#include "SaneTestConfig.h"
#include "StuckSane.h"
#include "frmImageScan.h"

#include "runtime/RuntimeError.h"
#include "scanning/Scanner.h"

#include <QDir>
#include <QFile>
#include <QPushButton>


namespace dialogtest {
namespace {

using qly::Element;
using qly::frmImageScan;

class ScanDialogTest : public PictureDialogTest<frmImageScan> {
protected:
    void SetUp() override
    {
        PictureDialogTest::SetUp();
        QFile::remove(frmImageScan::ScanFile());
    }

    // Presses Acquire and waits until the scan has arrived or the dialog has closed.
    void acquire()
    {
        QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->cmdChoice[1]->isEnabled() || !dialog->isVisible(); }, 10000));
    }
};

TEST_F(ScanDialogTest, AScanIsSavedPreviewedAndCommittedAtItsOwnSize)
{
    qlytest::SaneTestConfig config;
    open();
    EXPECT_EQ(dialog->windowTitle(), "Scan Image");
    EXPECT_FALSE(dialog->cmdChoice[1]->isEnabled());
    acquire();

    const QImage saved(frmImageScan::ScanFile());
    EXPECT_EQ(saved.size(), QSize(157, 196));
    EXPECT_EQ(saved.pixel(2, 6), qRgb(255, 0, 0));
    EXPECT_TRUE(dialog->lumImagePreview->Visible());
    EXPECT_EQ(dialog->lumImagePreview->get("FileName").toString(), "quillory.bmp");
    EXPECT_TRUE(dialog->cmdChoice[1]->isEnabled());
    EXPECT_TRUE(dialog->cmdChoice[0]->isEnabled());

    QTest::mouseClick(dialog->cmdChoice[1], Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(parent.copies.size(), 1);
    EXPECT_EQ(parent.copies[0], (CopyCall{dialog->lumImagePreview, image, false, false, true}));
    ASSERT_TRUE(image);
    EXPECT_EQ(pictures(), image->Index());
    EXPECT_FALSE(image->get("DrawToControlSize").toBool());
    EXPECT_EQ(image->get("FilePath").toString(), qly::ProgramPaths::workingFolder() + "/");
    EXPECT_NE(image->get("FileName").toString(), "quillory.bmp") << "a working copy of its own";
    EXPECT_TRUE(ui.reports.isEmpty());
}

// With the keys alone: Enter on Acquire scans, and the next Enter takes the scan, not Cancel.
TEST_F(ScanDialogTest, EnterAfterAScanTakenWithEnterInsertsIt)
{
    qlytest::SaneTestConfig config;
    open();
    dialog->activateWindow();
    dialog->cmdChoice[0]->setFocus();
    QTest::keyClick(dialog->cmdChoice[0], Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cmdChoice[1]->isEnabled() || !dialog->isVisible(); }, 10000));
    ASSERT_TRUE(dialog->isVisible());
    QWidget* focused = dialog->focusWidget();
    ASSERT_TRUE(focused);
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(parent.copies.size(), 1) << "the scan is inserted";
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(ScanDialogTest, ASecondAcquireWritesTheScanFileAgain)
{
    qlytest::SaneTestConfig config;
    open();
    acquire();
    ASSERT_TRUE(QFile::remove(frmImageScan::ScanFile()));
    dialog->lumImagePreview->setVisible(false);
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);
    EXPECT_FALSE(dialog->cmdChoice[0]->isEnabled()) << "one transfer at a time";
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->cmdChoice[0]->isEnabled(); }, 10000));
    EXPECT_TRUE(QFile::exists(frmImageScan::ScanFile()));
    EXPECT_TRUE(dialog->lumImagePreview->Visible());
    EXPECT_TRUE(dialog->isVisible());
}

// Without a driver SANE's own configuration lists no scanner; the test driver fails its
// reads when told to.
struct FailureCase {
    const char* name;
    bool withBackend;
    QStringList settings;
};

void PrintTo(const FailureCase& row, std::ostream* os)
{
    *os << row.name;
}

class ScannerFailures : public ScanDialogTest, public ::testing::WithParamInterface<FailureCase> {};

// The message, then the dialog is gone and so is the element made for it.
TEST_P(ScannerFailures, ReportTheScannerCloseTheDialogAndRemoveTheElement)
{
    qlytest::SaneTestConfig config(GetParam().settings, GetParam().withBackend);
    open();
    const int16_t before = pictures();
    acquire();

    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts[0].text, "Either a scanner wasn't found or the software is installed incorrectly.");
    EXPECT_EQ(ui.prompts[0].title, "Quillory");
    EXPECT_EQ(ui.prompts[0].style, qly::vbOKOnly | qly::vbCritical);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(pictures(), before - 1);
    EXPECT_TRUE(parent.copies.isEmpty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ScannerFailures, ::testing::Values(
    FailureCase{"NoDevice", false, {}},
    FailureCase{"IoErrorWhileSending", true, {"read-status-code \"SANE_STATUS_IO_ERROR\""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanDialogTest, CancelOrTheCloseBoxAfterATransferRemoveTheElementAndKeepTheScanFile)
{
    qlytest::SaneTestConfig config;
    for (bool closeBox : {false, true}) {
        open();
        const int16_t before = pictures();
        acquire();
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->cmdChoice[2], Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(pictures(), before - 1) << (closeBox ? "close box" : "Cancel");
        EXPECT_TRUE(QFile::exists(frmImageScan::ScanFile()));
        EXPECT_TRUE(parent.copies.isEmpty());
    }
}

// Cancel while the scanner has not answered closes the dialog at once and leaves the
// driver to the scanning helper, which is left behind.
TEST_F(ScanDialogTest, CancelWhileTheScannerDoesNotAnswerClosesTheDialogAtOnce)
{
    qlytest::StuckSane driver("read");
    open();
    const int16_t before = pictures();
    QTest::mouseClick(dialog->cmdChoice[0], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.calls().contains("read"); }, 10000));
    QTest::mouseClick(dialog->cmdChoice[2], Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    EXPECT_EQ(pictures(), before - 1);
    EXPECT_TRUE(parent.copies.isEmpty());
    EXPECT_EQ(scanning::Scanner::LeftBehind(), 1);
}

TEST_F(ScanDialogTest, TheProgramOpensTheDialogThroughTheDialogSeam)
{
    qlytest::SaneTestConfig config;
    const qly::ElementDialogRequest request = newPictureRequest(qly::ElementDialogKind::Scan);
    const int16_t index = request.element->Index();
    runDialog<frmImageScan>(request, [](frmImageScan& shown) {
        QTest::mouseClick(shown.cmdChoice[2], Qt::LeftButton);
    });
    EXPECT_FALSE(qly::ElementSurvived(window->array(qly::kPicture), index));
}

// The scan command tells the user the software is missing when it meets error 339.
TEST_F(ScanDialogTest, WithoutTheScannerSoftwareTheDialogCannotBeCreated)
{
    scanning::Scanner::setLibraryName(QStringLiteral("libquillory-no-such-sane.so.1"));
    try {
        qly::ShowElementDialog(newPictureRequest(qly::ElementDialogKind::Scan));
        ADD_FAILURE() << "the dialog opened";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 339);
    }
    scanning::Scanner::setLibraryName(QStringLiteral("libsane.so.1"));
}

} // namespace
} // namespace dialogtest
