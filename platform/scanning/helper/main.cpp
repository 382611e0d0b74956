// quillory-scan: runs one scan for the program and ends. The program starts it beside
// itself with the SANE library's file name, reads the outcome from its standard output and
// closes its standard input to cancel. Driver calls that never return then hold up only
// this process, which the program abandons and kills (see scanning::Scanner).

#include "scanning/SaneApi.h"
#include "scanning/ScanSession.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <unistd.h>

namespace {

bool writeAll(const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

void send(int status, const QImage& picture)
{
    const QByteArray header = scanning::outcomeHeader(status, picture);
    if (writeAll(header.constData(), header.size()) && header.startsWith("picture"))
        writeAll(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    // The program may stop waiting for the driver from here on.
    ::close(STDOUT_FILENO);
}

} // namespace

int main(int argc, char** argv)
{
    // A program that went away must not end this process before it has closed the device,
    // and backends hand data over through pipes of their own.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc != 2)
        return 2;
    const std::shared_ptr<const scanning::SaneApi> api = scanning::loadSane(QString::fromLocal8Bit(argv[1]));
    if (!api) {
        send(scanning::kHelperFailed, QImage());
        return 1;
    }
    // Standard input carries nothing: its end, when the program closes it or ends, cancels,
    // and a driver that has not finished within the grace the program gives it ends with
    // this process, also when the program itself is gone.
    static std::atomic<bool> cancelled{false};
    std::thread([] {
        char byte = 0;
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
            if (got == 0 || (got < 0 && errno != EINTR))
                break;
        }
        cancelled = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(scanning::kHelperGraceMilliseconds));
        std::_Exit(3);
    }).detach();
    scanning::ScanSession(*api, cancelled).run(send);
    // The watcher may still wait on standard input: end without running destructors.
    std::_Exit(0);
}
