#pragma once

// The entry points of libsane the scanning control uses. The control resolves them from the
// library at run time; tests hand it a table of their own functions instead
// (Scanner::setApi) to make a driver fail on demand.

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
