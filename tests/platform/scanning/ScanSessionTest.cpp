// One scan session against a driver of the tests' own: what it reports for the failures a
// driver gives, and the order in which it ends the scan.

#include "scanning/ScanSession.h"

#include "FakeSane.h"

#include <QImage>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace scanning {
namespace {

struct Outcome {
    int status = -1;
    QImage picture;
    // The driver's calls when the outcome was reported.
    QStringList callsBefore;
};

Outcome runSession(const qlytest::FakeSane& fake, const std::atomic<bool>& cancelled)
{
    Outcome outcome;
    ScanSession(fake.api(), cancelled).run([&](int status, const QImage& picture) {
        outcome = {status, picture, fake.calls()};
    });
    return outcome;
}

struct DriverFailureCase {
    const char* name;
    std::vector<qlytest::FakeFrame> frames;
    int status;
};

void PrintTo(const DriverFailureCase& row, std::ostream* os)
{
    *os << row.name;
}

class DriverFailures : public ::testing::TestWithParam<DriverFailureCase> {};

// The driver's status comes without a picture, and only then is the scan ended with one
// cancel, as SANE asks of every scan, and the device closed: those are the calls that hang
// in some drivers, and the program has its answer by then.
TEST_P(DriverFailures, AreReportedBeforeTheScanIsEnded)
{
    qlytest::FakeSane fake(GetParam().frames);
    const std::atomic<bool> cancelled{false};
    const Outcome outcome = runSession(fake, cancelled);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_TRUE(outcome.picture.isNull());
    EXPECT_FALSE(outcome.callsBefore.contains("cancel"));
    const QStringList calls = fake.calls();
    EXPECT_EQ(calls.count("cancel"), 1);
    EXPECT_EQ(calls.mid(calls.size() - 3), QStringList({"cancel", "close", "exit"}));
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

TEST(ScanSession, AGoodScanIsReportedWithItsPictureBeforeTheScanIsEnded)
{
    qlytest::FakeSane fake({qlytest::FakeFrame()});
    const std::atomic<bool> cancelled{false};
    const Outcome outcome = runSession(fake, cancelled);
    EXPECT_EQ(outcome.status, SANE_STATUS_GOOD);
    ASSERT_EQ(outcome.picture.size(), QSize(2, 1));
    EXPECT_EQ(outcome.picture.pixel(1, 0), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(outcome.callsBefore, QStringList({"start", "read", "read"}));
    EXPECT_EQ(fake.calls(), QStringList({"start", "read", "read", "cancel", "close", "exit"}));
}

// A scan cancelled while it starts is cancelled only after the driver has answered a read:
// SANE drivers stop their reader thread in sane_cancel in a way that hangs when the reader
// is still setting itself up.
TEST(ScanSession, AScanCancelledWhileItStartsIsEndedAfterItsFirstRead)
{
    qlytest::FakeFrame slowStart;
    slowStart.startMilliseconds = 100;
    qlytest::FakeSane fake({slowStart});
    std::atomic<bool> cancelled{false};
    std::thread canceller([&] {
        while (!fake.started())
            std::this_thread::yield();
        cancelled = true;
    });
    const Outcome outcome = runSession(fake, cancelled);
    canceller.join();
    EXPECT_EQ(outcome.status, SANE_STATUS_CANCELLED);
    EXPECT_EQ(fake.calls(), QStringList({"start", "read", "cancel", "close", "exit"}));
}

// The outcome line and what the program makes of it, including lines no helper sends.
TEST(ScanSession, TheOutcomeHeaderReadsBackAsItWasSent)
{
    QImage picture(3, 2, QImage::Format_RGB888);
    std::optional<OutcomeHeader> header = parseOutcomeHeader(outcomeHeader(SANE_STATUS_GOOD, picture));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->status, SANE_STATUS_GOOD);
    EXPECT_EQ(header->size, QSize(3, 2));
    header = parseOutcomeHeader(outcomeHeader(SANE_STATUS_JAMMED, QImage()));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->status, SANE_STATUS_JAMMED);
    for (const char* line : {"failed 0\n", "picture 0 5\n", "picture 70000 70000\n", "picture 3\n", "done\n", ""})
        EXPECT_FALSE(parseOutcomeHeader(line)) << line;
}

} // namespace
} // namespace scanning
