#include "ScanSession.h"

#include "SaneApi.h"
#include "ScanFrames.h"

#include <QLibrary>

namespace scanning {

namespace {

template <typename Function>
bool resolve(QLibrary& library, const char* symbol, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(symbol));
    return function != nullptr;
}

// The frame the parameters describe; none for a kind of frame a scan cannot be made of.
std::optional<FrameFormat> formatOf(const SANE_Parameters& parameters)
{
    FrameFormat format;
    switch (parameters.format) {
    case SANE_FRAME_GRAY: format.kind = FrameKind::Gray; break;
    case SANE_FRAME_RGB: format.kind = FrameKind::Rgb; break;
    case SANE_FRAME_RED: format.kind = FrameKind::Red; break;
    case SANE_FRAME_GREEN: format.kind = FrameKind::Green; break;
    case SANE_FRAME_BLUE: format.kind = FrameKind::Blue; break;
    default: return std::nullopt;
    }
    format.bytesPerLine = parameters.bytes_per_line;
    format.pixelsPerLine = parameters.pixels_per_line;
    format.lines = parameters.lines;
    format.depth = parameters.depth;
    return format;
}

} // namespace

// The library stays loaded while its process lives: SANE's backends are unloaded by
// sane_exit, not by closing the library.
std::shared_ptr<const SaneApi> loadSane(const QString& libraryName)
{
    QLibrary library(libraryName);
    if (!library.load())
        return nullptr;
    auto api = std::make_shared<SaneApi>();
    const bool complete = resolve(library, "sane_init", api->init) && resolve(library, "sane_exit", api->exit) &&
                          resolve(library, "sane_get_devices", api->getDevices) &&
                          resolve(library, "sane_open", api->open) && resolve(library, "sane_close", api->close) &&
                          resolve(library, "sane_start", api->start) &&
                          resolve(library, "sane_get_parameters", api->getParameters) &&
                          resolve(library, "sane_read", api->read) && resolve(library, "sane_cancel", api->cancel);
    return complete ? api : nullptr;
}

void ScanSession::run(const Outcome& outcome)
{
    SANE_Int version = 0;
    const SANE_Status initialised = api_.init(&version, nullptr);
    if (initialised != SANE_STATUS_GOOD)
        return outcome(initialised, QImage());
    const SANE_Device** devices = nullptr;
    SANE_Handle handle = nullptr;
    int status = api_.getDevices(&devices, SANE_TRUE);
    if (status == SANE_STATUS_GOOD && (!devices || !devices[0]))
        status = kNoDevice;
    if (status == SANE_STATUS_GOOD)
        status = api_.open(devices[0]->name, &handle);
    if (status == SANE_STATUS_GOOD) {
        QImage picture;
        status = transfer(handle, picture);
        outcome(status, picture);
        // Every scan ends with a cancel, also one that failed or ran to its last frame.
        api_.cancel(handle);
        api_.close(handle);
    } else {
        outcome(status, QImage());
    }
    api_.exit();
}

// Every frame of one scan, read to its end and put together.
int ScanSession::transfer(void* handle, QImage& picture)
{
    ImageAssembler assembler;
    int status = cancelled_ ? SANE_STATUS_CANCELLED : SANE_STATUS_GOOD;
    SANE_Parameters parameters{};
    int64_t total = 0;
    while (status == SANE_STATUS_GOOD) {
        status = api_.start(handle);
        if (status == SANE_STATUS_GOOD)
            status = api_.getParameters(handle, &parameters);
        std::optional<FrameFormat> format;
        if (status == SANE_STATUS_GOOD && !(format = formatOf(parameters)))
            status = SANE_STATUS_UNSUPPORTED;
        QByteArray frame;
        if (status == SANE_STATUS_GOOD)
            status = readFrame(handle, frame, total);
        if (status == SANE_STATUS_EOF)
            status = assembler.addFrame(*format, frame) ? SANE_STATUS_GOOD : SANE_STATUS_INVAL;
        if (status == SANE_STATUS_GOOD && parameters.last_frame)
            break;
    }
    if (status == SANE_STATUS_GOOD)
        picture = assembler.image();
    return status;
}

// Reads one frame to its end (SANE_STATUS_EOF); total counts the bytes of the whole scan.
// A cancel is honoured only once the frame has answered a read: SANE's thread helper stops a
// backend's reader thread asynchronously in sane_cancel, and a reader stopped while it is
// still setting itself up dies holding a C-library lock, so that sane_cancel never returns.
// Once the frame has answered, the reader is waiting on its device or its pipe, where
// stopping it is safe.
int ScanSession::readFrame(void* handle, QByteArray& frame, int64_t& total)
{
    SANE_Byte buffer[65536];
    for (bool answered = false; !(answered && cancelled_); answered = true) {
        SANE_Int length = 0;
        const SANE_Status status = api_.read(handle, buffer, sizeof buffer, &length);
        if (status != SANE_STATUS_GOOD)
            return cancelled_ ? SANE_STATUS_CANCELLED : status;
        total += length;
        if (total > kMaxScanBytes)
            return SANE_STATUS_NO_MEM;
        frame.append(reinterpret_cast<const char*>(buffer), length);
    }
    return SANE_STATUS_CANCELLED;
}

QByteArray outcomeHeader(int status, const QImage& picture)
{
    if (status != SANE_STATUS_GOOD || picture.isNull())
        return "failed " + QByteArray::number(status == SANE_STATUS_GOOD ? kNoPicture : status) + '\n';
    return "picture " + QByteArray::number(picture.width()) + ' ' + QByteArray::number(picture.height()) + '\n';
}

std::optional<OutcomeHeader> parseOutcomeHeader(const QByteArray& line)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    bool ok = words.size() == 2 && words[0] == "failed";
    if (ok) {
        OutcomeHeader header{words[1].toInt(&ok), {}};
        if (ok && header.status != SANE_STATUS_GOOD)
            return header;
        return std::nullopt;
    }
    if (words.size() != 3 || words[0] != "picture")
        return std::nullopt;
    bool wide = false;
    bool high = false;
    const QSize size(words[1].toInt(&wide), words[2].toInt(&high));
    if (!wide || !high || size.isEmpty() || int64_t(size.width()) * size.height() > kMaxScanPixels)
        return std::nullopt;
    return OutcomeHeader{SANE_STATUS_GOOD, size};
}

} // namespace scanning
