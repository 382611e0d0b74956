// A SANE library of the tests' own for drivers that never come back, loaded by the scanning
// helper in place of libsane (Scanner::setLibraryName). QUILLORY_STUCK_SANE picks the
// driver:
//   "endless": every read answers with a line of data a little later, and the data never ends;
//   "read": the first read never answers;
//   "cancel": the first read fails with an I/O error and sane_cancel never returns.
// With QUILLORY_STUCK_SANE_FROZEN set, the call that never returns stops the whole helper
// (SIGSTOP) as well: nothing in it runs again, not even its own end after the grace, so only
// a kill from outside ends it.
// Each call is appended as a line to the file QUILLORY_STUCK_SANE_LOG names.

#include <sane/sane.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <unistd.h>

namespace {

bool mode(const char* name)
{
    const char* chosen = std::getenv("QUILLORY_STUCK_SANE");
    return chosen && std::strcmp(chosen, name) == 0;
}

void log(const char* call)
{
    if (const char* path = std::getenv("QUILLORY_STUCK_SANE_LOG")) {
        if (FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s\n", call);
            std::fclose(file);
        }
    }
}

[[noreturn]] void never()
{
    if (std::getenv("QUILLORY_STUCK_SANE_FROZEN"))
        ::kill(::getpid(), SIGSTOP);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) SANE_Status sane_init(SANE_Int* version, SANE_Auth_Callback)
{
    *version = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}

__attribute__((visibility("default"))) void sane_exit()
{
    log("exit");
}

__attribute__((visibility("default"))) SANE_Status sane_get_devices(const SANE_Device*** list, SANE_Bool)
{
    static const SANE_Device device{"stuck:0", "Stuck", "Scanner", "flatbed scanner"};
    static const SANE_Device* devices[] = {&device, nullptr};
    *list = devices;
    return SANE_STATUS_GOOD;
}

__attribute__((visibility("default"))) SANE_Status sane_open(SANE_String_Const, SANE_Handle* handle)
{
    static int device = 0;
    *handle = &device;
    return SANE_STATUS_GOOD;
}

__attribute__((visibility("default"))) void sane_close(SANE_Handle)
{
    log("close");
}

__attribute__((visibility("default"))) SANE_Status sane_start(SANE_Handle)
{
    log("start");
    return SANE_STATUS_GOOD;
}

__attribute__((visibility("default"))) SANE_Status sane_get_parameters(SANE_Handle, SANE_Parameters* parameters)
{
    *parameters = {SANE_FRAME_GRAY, SANE_TRUE, 2, 2, -1, 8};
    return SANE_STATUS_GOOD;
}

__attribute__((visibility("default"))) SANE_Status sane_read(SANE_Handle, SANE_Byte* data, SANE_Int, SANE_Int* length)
{
    log("read");
    *length = 0;
    if (mode("read"))
        never();
    if (mode("cancel"))
        return SANE_STATUS_IO_ERROR;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    data[0] = data[1] = 0x40;
    *length = 2;
    return SANE_STATUS_GOOD;
}

__attribute__((visibility("default"))) void sane_cancel(SANE_Handle)
{
    log("cancel");
    if (mode("cancel"))
        never();
}

} // extern "C"
