// Reads arbitrary bytes as a button file; whatever it reads must write and read back the
// same. A failure of the file's content is a run-time error, never a crash.
#include "ButtonFile.h"

#include "runtime/RuntimeError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qly::ButtonFileContent content;
    try {
        if (!qly::decodeButtonFile(bytes, content))
            return 0;
    } catch (const vb::Error&) {
        return 0;
    }
    // A file that read to its end writes out and reads back to the same records.
    QByteArray written;
    try {
        written = qly::encodeButtonFile(content);
    } catch (const vb::Error&) {
        return 0; // a value beyond what its line can hold (a turn of 1e30 degrees)
    }
    qly::ButtonFileContent again;
    if (!qly::decodeButtonFile(written, again) || qly::encodeButtonFile(again) != written)
        std::abort();
    return 0;
}
