#pragma once

#include "runtime/RuntimeError.h"

namespace lumpack::testsupport {

// The number of the run-time error that f raises, 0 when it raises none.
int errorOf(auto&& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace lumpack::testsupport
