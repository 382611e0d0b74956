// The scanning control against SANE's test backend, configured by the tests themselves, and
// against a driver of the tests' own for the failures a driver reports.

#include "scanning/Scanner.h"

#include "FakeSane.h"
#include "SaneTestConfig.h"
#include "runtime/RuntimeError.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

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

TEST(Scanner, ASecondAcquireTransfersAgainOnTheSameConnection)
{
    qlytest::SaneTestConfig config;
    std::unique_ptr<Scanner> scanner = Scanner::create();
    ASSERT_TRUE(acquire(*scanner));
    ASSERT_TRUE(acquire(*scanner));
    EXPECT_EQ(scanner->Transferred().size(), QSize(157, 196));
}

TEST(Scanner, NoDeviceShowsInTheErrorCodeAndNothingStarts)
{
    qlytest::SaneTestConfig config({}, false);
    std::unique_ptr<Scanner> scanner = Scanner::create();
    scanner->OpenSource();
    EXPECT_NE(scanner->ErrorCode(), 0);
    scanner->Acquire();
    EXPECT_NE(scanner->ErrorCode(), 0);
    EXPECT_FALSE(scanner->Transferring());
    scanner->SaveFile(QStringLiteral("/nonexistent/none.bmp"));
    EXPECT_EQ(scanner->ErrorCode(), Scanner::kNoPicture);
}

// Failures a driver reports while it scans, from a driver of the tests' own: SANE's test
// driver fails its first read before its reader thread is set up, and cancelling that
// reader can hang the process.
struct DriverFailureCase {
    const char* name;
    std::vector<qlytest::FakeFrame> frames;
    int errorCode;
};

void PrintTo(const DriverFailureCase& row, std::ostream* os)
{
    *os << row.name;
}

class DriverFailures : public ::testing::TestWithParam<DriverFailureCase> {};

// The transfer fails with the driver's status and no picture, and the scan is still ended
// with one cancel, as SANE asks of every scan.
TEST_P(DriverFailures, FailTheTransferAndEndTheScan)
{
    qlytest::FakeSane fake(GetParam().frames);
    std::unique_ptr<Scanner> scanner = Scanner::create();
    QSignalSpy failed(scanner.get(), &Scanner::TransferFailed);
    EXPECT_FALSE(acquire(*scanner));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(scanner->ErrorCode(), GetParam().errorCode);
    EXPECT_TRUE(scanner->Transferred().isNull());
    EXPECT_EQ(fake.calls().count("cancel"), 1);
    EXPECT_EQ(fake.calls().last(), "cancel");
    scanner.reset();
    EXPECT_EQ(fake.calls().mid(fake.calls().size() - 2), QStringList({"close", "exit"}));
}

qlytest::FakeFrame pass(SANE_Frame format, SANE_Status endStatus = SANE_STATUS_EOF)
{
    qlytest::FakeFrame frame;
    frame.format = format;
    frame.endStatus = endStatus;
    return frame;
}

qlytest::FakeFrame failedStart(SANE_Status status)
{
    qlytest::FakeFrame frame;
    frame.startStatus = status;
    return frame;
}

qlytest::FakeFrame shortFrame()
{
    qlytest::FakeFrame frame;
    frame.lines = 2;
    return frame;
}

INSTANTIATE_TEST_SUITE_P(Table, DriverFailures, ::testing::Values(
    DriverFailureCase{"IoErrorWhileSending", {pass(SANE_FRAME_GRAY, SANE_STATUS_IO_ERROR)}, SANE_STATUS_IO_ERROR},
    DriverFailureCase{"JammedAtStart", {failedStart(SANE_STATUS_JAMMED)}, SANE_STATUS_JAMMED},
    DriverFailureCase{"UnknownFrameFormat", {pass(SANE_Frame(5))}, SANE_STATUS_UNSUPPORTED},
    DriverFailureCase{"FewerLinesThanAnnounced", {shortFrame()}, SANE_STATUS_INVAL},
    // Two good passes make no picture when the third fails.
    DriverFailureCase{"LastPassFailsWhileSending",
                      {pass(SANE_FRAME_RED), pass(SANE_FRAME_GREEN), pass(SANE_FRAME_BLUE, SANE_STATUS_IO_ERROR)},
                      SANE_STATUS_IO_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

// A scan closed while it starts is cancelled only after the driver has answered a read: SANE
// drivers stop their reader thread in sane_cancel in a way that hangs when the reader is
// still setting itself up.
TEST(Scanner, AScanClosedWhileItStartsIsCancelledAfterItsFirstRead)
{
    qlytest::FakeFrame slowStart;
    slowStart.startMilliseconds = 100;
    qlytest::FakeSane fake({slowStart});
    std::unique_ptr<Scanner> scanner = Scanner::create();
    scanner->OpenSource();
    scanner->Acquire();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.started(); }, 10000));
    scanner.reset();
    EXPECT_EQ(fake.calls(), QStringList({"start", "read", "cancel", "close", "exit"}));
}

// The transfer runs on a worker: the caller gets control back before the picture arrives,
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

TEST(Scanner, DestroyingItDuringATransferCancelsTheTransfer)
{
    qlytest::SaneTestConfig config({"read-delay true", "read-delay-duration 100000"});
    std::unique_ptr<Scanner> scanner = Scanner::create();
    scanner->OpenSource();
    scanner->Acquire();
    ASSERT_TRUE(scanner->Transferring());
    scanner.reset();
}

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
