#pragma once

// A scanner driver made of plain functions that play a script of frames, for the failures
// and the order of calls of one scan session (scanning::ScanSession), which is handed the
// fake's api(). One at a time; a session may call it from any thread.

#include "scanning/SaneApi.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace qlytest {

// One frame of 8-bit samples: its parameters, the data reads hand over, and what the read
// after the data answers.
struct FakeFrame {
    SANE_Frame format = SANE_FRAME_GRAY;
    int pixelsPerLine = 2;
    int lines = 1;
    QByteArray data = QByteArray(2, '\x40');
    SANE_Status startStatus = SANE_STATUS_GOOD;
    SANE_Status endStatus = SANE_STATUS_EOF;
    // How long sane_start takes, so a test can act while the scan is starting.
    int startMilliseconds = 0;
};

class FakeSane {
public:
    explicit FakeSane(std::vector<FakeFrame> frames) : frames_(std::move(frames)) { active_ = this; }
    ~FakeSane() { active_ = nullptr; }
    FakeSane(const FakeSane&) = delete;
    FakeSane& operator=(const FakeSane&) = delete;

    // The scanning calls so far, in order: "start", "read", "cancel", "close", "exit".
    QStringList calls() const
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    bool started() const { return started_; }
    const scanning::SaneApi& api() const { return api_; }

private:
    static SANE_Status init(SANE_Int* version, SANE_Auth_Callback)
    {
        *version = SANE_VERSION_CODE(1, 0, 0);
        return SANE_STATUS_GOOD;
    }
    static void exit() { log("exit"); }
    static SANE_Status getDevices(const SANE_Device*** list, SANE_Bool)
    {
        static const SANE_Device device{"fake:0", "Fake", "Scanner", "flatbed scanner"};
        static const SANE_Device* devices[] = {&device, nullptr};
        *list = devices;
        return SANE_STATUS_GOOD;
    }
    static SANE_Status open(SANE_String_Const, SANE_Handle* handle)
    {
        *handle = active_;
        return active_ ? SANE_STATUS_GOOD : SANE_STATUS_INVAL;
    }
    static void close(SANE_Handle) { log("close"); }
    static SANE_Status start(SANE_Handle)
    {
        if (!log("start"))
            return SANE_STATUS_INVAL;
        FakeSane& fake = *active_;
        fake.started_ = true;
        if (++fake.frame_ >= int(fake.frames_.size()))
            return SANE_STATUS_INVAL;
        fake.sent_ = 0;
        const FakeFrame& frame = fake.frames_[fake.frame_];
        std::this_thread::sleep_for(std::chrono::milliseconds(frame.startMilliseconds));
        return frame.startStatus;
    }
    static SANE_Status getParameters(SANE_Handle, SANE_Parameters* parameters)
    {
        const FakeFrame* frame = current();
        if (!frame)
            return SANE_STATUS_INVAL;
        const int channels = frame->format == SANE_FRAME_RGB ? 3 : 1;
        *parameters = {frame->format, active_->frame_ + 1 == int(active_->frames_.size()),
                       frame->pixelsPerLine * channels, frame->pixelsPerLine, frame->lines, 8};
        return SANE_STATUS_GOOD;
    }
    static SANE_Status read(SANE_Handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)
    {
        *length = 0;
        log("read");
        const FakeFrame* frame = current();
        if (!frame)
            return SANE_STATUS_INVAL;
        FakeSane& fake = *active_;
        const int count = std::min<int>(maxLength, int(frame->data.size()) - fake.sent_);
        if (count <= 0)
            return frame->endStatus;
        std::memcpy(data, frame->data.constData() + fake.sent_, size_t(count));
        fake.sent_ += count;
        *length = count;
        return SANE_STATUS_GOOD;
    }
    static void cancel(SANE_Handle)
    {
        if (log("cancel"))
            active_->frame_ = -1;
    }

    static const FakeFrame* current()
    {
        const FakeSane* fake = active_;
        if (!fake || fake->frame_ < 0 || fake->frame_ >= int(fake->frames_.size()))
            return nullptr;
        return &fake->frames_[size_t(fake->frame_)];
    }
    // Records a call; false when no fake is there to take it.
    static bool log(const char* call)
    {
        FakeSane* fake = active_;
        if (!fake)
            return false;
        std::lock_guard lock(fake->mutex_);
        fake->calls_ << QString::fromLatin1(call);
        return true;
    }

    inline static FakeSane* active_ = nullptr;
    const scanning::SaneApi api_{&init, &exit, &getDevices, &open, &close, &start, &getParameters, &read, &cancel};
    std::vector<FakeFrame> frames_;
    int frame_ = -1;
    int sent_ = 0;
    std::atomic<bool> started_{false};
    mutable std::mutex mutex_;
    QStringList calls_;
};

} // namespace qlytest
