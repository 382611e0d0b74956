#pragma once

// Lowers the process's file size limit while it lives, as "prlimit --fsize" would: a write
// beyond it then fails with EFBIG instead of sending SIGXFSZ. Root is held by it too, which
// makes it a fault that tests running as root can inject.

#include <csignal>

#include <sys/resource.h>

namespace qlytest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit lowered{bytes, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*signal_)(int);
};

} // namespace qlytest
