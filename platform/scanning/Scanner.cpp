#include "Scanner.h"

#include "SaneApi.h"
#include "ScanFrames.h"

#include "runtime/RuntimeError.h"

#include <QByteArray>
#include <QLibrary>
#include <QMetaObject>

#include <optional>

#include <pthread.h>
#include <signal.h>

namespace scanning {

namespace {

QString& libraryName()
{
    static QString name = QStringLiteral("libsane.so.1");
    return name;
}

std::shared_ptr<const SaneApi>& givenApi()
{
    static std::shared_ptr<const SaneApi> api;
    return api;
}

template <typename Function>
bool resolve(QLibrary& library, const char* symbol, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(symbol));
    return function != nullptr;
}

// The library stays loaded for the rest of the run once it was found: SANE's backends keep
// state in it between scans.
std::shared_ptr<const SaneApi> loadSane()
{
    QLibrary library(libraryName());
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

// The frame the parameters describe; none for a kind of frame this control does not know.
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

void Scanner::setLibraryName(const QString& fileName)
{
    libraryName() = fileName;
}

void Scanner::setApi(std::shared_ptr<const SaneApi> api)
{
    givenApi() = std::move(api);
}

std::unique_ptr<Scanner> Scanner::create()
{
    std::shared_ptr<const SaneApi> api = givenApi() ? givenApi() : loadSane();
    if (!api)
        vb::raise(vb::kComponentNotInstalled);
    return std::unique_ptr<Scanner>(new Scanner(std::move(api)));
}

Scanner::Scanner(std::shared_ptr<const SaneApi> api) : api_(std::move(api)) {}

Scanner::~Scanner()
{
    close();
}

void Scanner::close()
{
    if (worker_.joinable()) {
        // The worker cancels the scan itself when a read returns (see readFrame): backends
        // differ in how well they bear a cancel from another thread.
        cancelled_ = true;
        worker_.join();
    }
    if (handle_)
        api_->close(handle_);
    handle_ = nullptr;
    if (initialised_)
        api_->exit();
    initialised_ = false;
}

void Scanner::OpenSource()
{
    if (handle_) {
        errorCode_ = SANE_STATUS_GOOD;
        return;
    }
    if (!initialised_) {
        SANE_Int version = 0;
        errorCode_ = api_->init(&version, nullptr);
        if (errorCode_ != SANE_STATUS_GOOD)
            return;
        initialised_ = true;
    }
    const SANE_Device** devices = nullptr;
    errorCode_ = api_->getDevices(&devices, SANE_TRUE);
    if (errorCode_ != SANE_STATUS_GOOD)
        return;
    if (!devices || !devices[0]) {
        errorCode_ = kNoDevice;
        return;
    }
    SANE_Handle handle = nullptr;
    errorCode_ = api_->open(devices[0]->name, &handle);
    if (errorCode_ == SANE_STATUS_GOOD)
        handle_ = handle;
}

void Scanner::Acquire()
{
    if (!handle_) {
        errorCode_ = kNoDevice;
        return;
    }
    if (worker_.joinable()) {
        errorCode_ = kBusy;
        return;
    }
    errorCode_ = SANE_STATUS_GOOD;
    cancelled_ = false;
    worker_ = std::thread([this] { transfer(); });
}

// Runs on the worker: every frame of one scan, read to its end and put together.
void Scanner::transfer()
{
    // Backends hand data over through pipes from threads they start here, which inherit
    // this mask: a transfer cancelled while they still write must give them an error, not
    // end the program with SIGPIPE.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    ImageAssembler assembler;
    SANE_Status status = cancelled_ ? SANE_STATUS_CANCELLED : SANE_STATUS_GOOD;
    SANE_Parameters parameters{};
    int64_t total = 0;
    while (status == SANE_STATUS_GOOD) {
        status = api_->start(handle_);
        if (status == SANE_STATUS_GOOD)
            status = api_->getParameters(handle_, &parameters);
        std::optional<FrameFormat> format;
        if (status == SANE_STATUS_GOOD && !(format = formatOf(parameters)))
            status = SANE_STATUS_UNSUPPORTED;
        QByteArray frame;
        if (status == SANE_STATUS_GOOD)
            status = SANE_Status(readFrame(frame, total));
        if (status == SANE_STATUS_EOF)
            status = assembler.addFrame(*format, frame) ? SANE_STATUS_GOOD : SANE_STATUS_INVAL;
        if (status == SANE_STATUS_GOOD && parameters.last_frame)
            break;
    }
    // Every scan ends with a cancel, also one that failed or ran to its last frame.
    api_->cancel(handle_);
    QImage picture = status == SANE_STATUS_GOOD ? assembler.image() : QImage();
    QMetaObject::invokeMethod(
        this, [this, status, picture] { finish(status, picture); }, Qt::QueuedConnection);
}

// Reads one frame to its end (SANE_STATUS_EOF); total counts the bytes of the whole scan.
// A cancel is honoured only once the frame has answered a read: SANE's thread helper stops a
// backend's reader thread asynchronously in sane_cancel, and a reader stopped while it is
// still setting itself up (allocating its buffers) dies holding a C-library lock, so that
// sane_cancel never returns. Once the frame has answered, the reader is waiting on its device
// or its pipe, where stopping it is safe.
int Scanner::readFrame(QByteArray& frame, int64_t& total)
{
    SANE_Byte buffer[65536];
    for (bool answered = false; !(answered && cancelled_); answered = true) {
        SANE_Int length = 0;
        const SANE_Status status = api_->read(handle_, buffer, sizeof buffer, &length);
        if (status != SANE_STATUS_GOOD)
            return cancelled_ ? SANE_STATUS_CANCELLED : status;
        total += length;
        if (total > kMaxScanBytes)
            return SANE_STATUS_NO_MEM;
        frame.append(reinterpret_cast<const char*>(buffer), length);
    }
    return SANE_STATUS_CANCELLED;
}

void Scanner::finish(int status, QImage picture)
{
    if (worker_.joinable())
        worker_.join();
    errorCode_ = status;
    if (status != SANE_STATUS_GOOD)
        return Q_EMIT TransferFailed();
    transferred_ = std::move(picture);
    Q_EMIT TransferComplete();
}

void Scanner::SaveFile(const QString& path)
{
    if (transferred_.isNull()) {
        errorCode_ = kNoPicture;
        return;
    }
    errorCode_ = transferred_.save(path, "BMP") ? SANE_STATUS_GOOD : kSaveFailed;
}

} // namespace scanning
