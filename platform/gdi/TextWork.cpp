/*
 * Keeps one set of counters per thread, so counting needs no lock.
 */
#include "TextWork.h"

namespace gdi {

TextWork& textWork()
{
    thread_local TextWork work;
    return work;
}

} // namespace gdi
