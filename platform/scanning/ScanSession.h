#pragma once

// One scan from the first local scanner, from SANE's start to its end, as the scanning
// helper runs it in a process of its own: a driver that hangs or crashes takes only that
// process with it (see Scanner). The outcome is handed over before the scan is cancelled
// and the driver closed and unloaded, the calls that hang in drivers whose reader thread is
// stopped at the wrong moment.
//
// The outcome travels to the program as one line, "picture <width> <height>" followed by
// the picture's RGB888 bytes as QImage lays them out, or "failed <code>".

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace scanning {

struct SaneApi;

// The scanning outcomes beyond SANE's own statuses (which are all below 100).
inline constexpr int kNoDevice = 100;
inline constexpr int kNoPicture = 101;
inline constexpr int kSaveFailed = 102;
inline constexpr int kBusy = 103;
// The helper could not be started or ended without telling how the scan went.
inline constexpr int kHelperFailed = 104;

// How long a helper told to stop may take to cancel, close its device and leave SANE
// before it is ended.
inline constexpr int kHelperGraceMilliseconds = 5000;

// The entry points of the library file, or null when it cannot be loaded or lacks one.
std::shared_ptr<const SaneApi> loadSane(const QString& libraryName);

class ScanSession {
public:
    // status is SANE_STATUS_GOOD with the picture, or the failure without one.
    using Outcome = std::function<void(int status, const QImage& picture)>;

    // cancelled may be set from another thread at any time; the scan then ends as cancelled.
    ScanSession(const SaneApi& api, const std::atomic<bool>& cancelled) : api_(api), cancelled_(cancelled) {}

    // Opens the first local scanner, transfers every frame of one scan, reports the outcome,
    // then ends the scan with one cancel, closes the device and leaves SANE.
    void run(const Outcome& outcome);

private:
    int transfer(void* handle, QImage& picture);
    int readFrame(void* handle, QByteArray& frame, int64_t& total);

    const SaneApi& api_;
    const std::atomic<bool>& cancelled_;
};

// The outcome as the helper sends it: the header line, then the picture's bytes if any.
QByteArray outcomeHeader(int status, const QImage& picture);

// What a header line announces: a failure code, or the size of the picture that follows.
struct OutcomeHeader {
    int status = 0;
    QSize size;
};
std::optional<OutcomeHeader> parseOutcomeHeader(const QByteArray& line);

} // namespace scanning
