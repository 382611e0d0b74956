// The scanning control and its helper against SANE's test backend, configured by the tests
// themselves, and against drivers of the tests' own that never come back.

#include "scanning/Scanner.h"

#include "SaneTestConfig.h"
#include "StuckSane.h"
#include "runtime/RuntimeError.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sane/sane.h>

namespace scanning {
namespace {

// Acquires once and waits for the outcome; true when the transfer completed.
bool acquire(Scanner& scanner)
{
    QSignalSpy complete(&scanner, &Scanner::TransferComplete);
    QSignalSpy failed(&scanner, &Scanner::TransferFailed);
    scanner.OpenSource();
    EXPECT_EQ(scanner.ErrorCode(), 0);
    scanner.Acquire();
    EXPECT_EQ(scanner.ErrorCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return complete.count() + failed.count() > 0; }, 10000));
    return complete.count() == 1;
}

struct FormatCase {
    const char* name;
    QStringList settings;
    QSize size;
    QPoint at;
    QRgb colour;
};

void PrintTo(const FormatCase& row, std::ostream* os)
{
    *os << row.name;
}

class FrameFormats : public ::testing::TestWithParam<FormatCase> {};

// Every kind of frame the backend can send arrives as the picture it shows.
TEST_P(FrameFormats, ArriveAsTheBackendsPicture)
{
    const FormatCase& c = GetParam();
    qlytest::SaneTestConfig config(c.settings);
    std::unique_ptr<Scanner> scanner = Scanner::create();
    ASSERT_TRUE(acquire(*scanner));
    EXPECT_EQ(scanner->ErrorCode(), 0);
    const QImage& picture = scanner->Transferred();
    ASSERT_EQ(picture.size(), c.size);
    EXPECT_EQ(picture.pixel(c.at), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameFormats, ::testing::Values(
    FormatCase{"Grey8", {"mode Gray"}, {157, 196}, {100, 150}, qRgb(0x55, 0x55, 0x55)},
    FormatCase{"Colour8", {}, {157, 196}, {2, 26}, qRgb(0, 0, 255)},
    FormatCase{"Grey1", {"mode Gray", "depth 1"}, {157, 196}, {2, 26}, qRgb(0, 0, 0)},
    FormatCase{"Grey1White", {"mode Gray", "depth 1"}, {157, 196}, {2, 6}, qRgb(255, 255, 255)},
    FormatCase{"Colour16", {"depth 16"}, {157, 196}, {100, 150}, qRgb(0x60, 0, 0)},
    FormatCase{"ThreePass", {"three-pass true"}, {157, 196}, {2, 6}, qRgb(255, 0, 0)},
    FormatCase{"HandScanner", {"hand-scanner true"}, {216, 334}, {2, 26}, qRgb(0, 0, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scanner, SavesTheTransferAsA24BitBitmap)
{
    qlytest::SaneTestConfig config;
    QTemporaryDir dir;
    std::unique_ptr<Scanner> scanner = Scanner::create();
    ASSERT_TRUE(acquire(*scanner));
    const QString file = dir.filePath("scan.bmp");
    scanner->SaveFile(file);
    EXPECT_EQ(scanner->ErrorCode(), 0);

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray header = saved.read(30);
    EXPECT_TRUE(header.startsWith("BM"));
    EXPECT_EQ(uint8_t(header[28]), 24) << "bits per pixel";
    const QImage read(file);
    EXPECT_EQ(read.size(), QSize(157, 196));
    EXPECT_EQ(read.pixel(2, 6), qRgb(255, 0, 0));

    scanner->SaveFile(dir.filePath("no/such/folder/scan.bmp"));
    EXPECT_NE(scanner->ErrorCode(), 0);
}

TEST(Scanner, ASecondAcquireTransfersAgain)
{
    qlytest::SaneTestConfig config;
    std::unique_ptr<Scanner> scanner = Scanner::create();
    ASSERT_TRUE(acquire(*scanner));
    ASSERT_TRUE(acquire(*scanner));
    EXPECT_EQ(scanner->Transferred().size(), QSize(157, 196));
}

// Devices are looked for when the scan starts, so a missing one fails the transfer.
TEST(Scanner, WithoutADeviceTheTransferFailsAndNothingArrives)
{
    qlytest::SaneTestConfig config({}, false);
    std::unique_ptr<Scanner> scanner = Scanner::create();
    scanner->Acquire();
    EXPECT_EQ(scanner->ErrorCode(), Scanner::kNoDevice) << "not opened";
    EXPECT_FALSE(scanner->Transferring());
    EXPECT_FALSE(acquire(*scanner));
    EXPECT_EQ(scanner->ErrorCode(), Scanner::kNoDevice);
    EXPECT_FALSE(scanner->Transferring());
    scanner->SaveFile(QStringLiteral("/nonexistent/none.bmp"));
    EXPECT_EQ(scanner->ErrorCode(), Scanner::kNoPicture);
}

// SANE's test driver failing its first read: its reader thread is then stopped in
// sane_cancel, which now and then never returns (a few scans in a thousand). The
// outcome arrives all the same and closing the scanner never waits for the driver. Run with
// --gtest_repeat to try more scans.
TEST(Scanner, ReadErrorsOfTheTestDriverFailTheTransferWithoutHoldingUpTheProgram)
{
    qlytest::SaneTestConfig config({"read-status-code \"SANE_STATUS_IO_ERROR\""});
    for (int run = 0; run < 20; ++run) {
        std::unique_ptr<Scanner> scanner = Scanner::create();
        ASSERT_FALSE(acquire(*scanner)) << "run " << run;
        EXPECT_EQ(scanner->ErrorCode(), SANE_STATUS_IO_ERROR);
        EXPECT_FALSE(scanner->Transferring());
    }
}

// The transfer runs in a helper: the caller gets control back before the picture arrives,
// and the completion is delivered on the caller's thread.
TEST(Scanner, AcquireReturnsAtOnceAndCompletesOnTheCallersThread)
{
    qlytest::SaneTestConfig config({"read-delay true", "read-delay-duration 20000"});
    std::unique_ptr<Scanner> scanner = Scanner::create();
    QThread* completedOn = nullptr;
    QObject::connect(scanner.get(), &Scanner::TransferComplete, [&] { completedOn = QThread::currentThread(); });
    scanner->OpenSource();
    scanner->Acquire();
    EXPECT_TRUE(scanner->Transferring());
    QSignalSpy complete(scanner.get(), &Scanner::TransferComplete);
    ASSERT_TRUE(complete.wait(20000));
    EXPECT_EQ(completedOn, QThread::currentThread());
    EXPECT_FALSE(scanner->Transferring());
}

// The scanner closed mid-scan returns at once; its helper cancels the scan at the next
// read, closes the device, leaves SANE and ends by itself.
TEST(Scanner, DestroyingItDuringATransferCancelsTheTransfer)
{
    qlytest::StuckSane driver("endless");
    std::unique_ptr<Scanner> scanner = Scanner::create();
    scanner->OpenSource();
    scanner->Acquire();
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.calls().count("read") >= 2; }, 10000));
    ASSERT_TRUE(scanner->Transferring());
    scanner.reset();
    EXPECT_EQ(Scanner::LeftBehind(), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return Scanner::LeftBehind() == 0; }, 10000));
    const QStringList calls = driver.calls();
    EXPECT_EQ(calls.mid(calls.size() - 4), QStringList({"read", "cancel", "close", "exit"}));
}

struct StuckCase {
    const char* mode;
    // Whether the driver reported the failure before it stopped answering.
    bool outcome;
};

void PrintTo(const StuckCase& row, std::ostream* os)
{
    *os << row.mode;
}

class StuckDrivers : public ::testing::TestWithParam<StuckCase> {};

// A driver call that never returns holds up neither the outcome it already gave nor the
// scanner's close: the helper is left behind and killed once its grace has passed. The call
// freezes the whole helper, so that it cannot end itself: only the program's kill ends it.
TEST_P(StuckDrivers, HoldUpNothingAndTheirHelperIsKilled)
{
    qlytest::StuckSane driver(GetParam().mode, qlytest::StuckCall::FreezesTheHelper);
    std::unique_ptr<Scanner> scanner = Scanner::create();
    QSignalSpy failed(scanner.get(), &Scanner::TransferFailed);
    scanner->OpenSource();
    scanner->Acquire();
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.calls().contains(GetParam().mode); }, 10000));
    if (GetParam().outcome) {
        ASSERT_TRUE(failed.wait(10000));
        EXPECT_EQ(scanner->ErrorCode(), SANE_STATUS_IO_ERROR);
    }
    EXPECT_EQ(scanner->Transferring(), !GetParam().outcome);
    scanner.reset();
    EXPECT_EQ(Scanner::LeftBehind(), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return Scanner::LeftBehind() == 0; }, 15000));
    EXPECT_FALSE(driver.calls().contains("close"));
}

// The program's end closes the helper's input as a close does; a helper whose driver does
// not come back then ends by itself once its grace has passed, with or without a program
// left to kill it.
TEST(Scanner, AHelperWhoseProgramIsGoneEndsItself)
{
    qlytest::StuckSane driver("read");
    QProcess helper;
    helper.start(QCoreApplication::applicationDirPath() + "/quillory-scan", {qlytest::StuckSane::libraryPath()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.calls().contains("read"); }, 10000));
    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(15000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(helper.exitCode(), 0);
    EXPECT_FALSE(driver.calls().contains("close"));
}

INSTANTIATE_TEST_SUITE_P(Table, StuckDrivers, ::testing::Values(StuckCase{"read", false}, StuckCase{"cancel", true}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST(Scanner, WithoutTheLibraryTheControlIsNotInstalled)
{
    Scanner::setLibraryName(QStringLiteral("libquillory-no-such-sane.so.1"));
    try {
        Scanner::create();
        ADD_FAILURE() << "a scanner without its library";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), 339);
    }
    Scanner::setLibraryName(QStringLiteral("libsane.so.1"));
}

} // namespace
} // namespace scanning
