#pragma once

// The entry points of libsane a scan uses, resolved from the library file at run time
// (loadSane); tests name a library of their own instead (Scanner::setLibraryName) to make a
// driver fail on demand.

#include <sane/sane.h>

namespace scanning {

struct SaneApi {
    decltype(&::sane_init) init = nullptr;
    decltype(&::sane_exit) exit = nullptr;
    decltype(&::sane_get_devices) getDevices = nullptr;
    decltype(&::sane_open) open = nullptr;
    decltype(&::sane_close) close = nullptr;
    decltype(&::sane_start) start = nullptr;
    decltype(&::sane_get_parameters) getParameters = nullptr;
    decltype(&::sane_read) read = nullptr;
    decltype(&::sane_cancel) cancel = nullptr;
};

} // namespace scanning
