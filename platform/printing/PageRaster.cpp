#include "PageRaster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace printing {
namespace {

// Large pages are 2 MB on the machines this runs on; the buffer is aligned to them so that
// the system can back all of it with them.
constexpr size_t kLargePage = size_t(2) << 20;

// Below this a single thread paints faster than threads start.
constexpr size_t kBytesPerThread = size_t(16) << 20;
constexpr unsigned kMaxThreads = 4;

void adviseLargePages([[maybe_unused]] void* buffer, [[maybe_unused]] size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without large pages the buffer is the same, only slower to touch first.
    madvise(buffer, bytes, MADV_HUGEPAGE);
#endif
}

// Every byte 0xFF: white with the unused top byte set, as QImage::fill(Qt::white) leaves it.
void paintWhite(uchar* bytes, size_t size)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::clamp<size_t>(size / kBytesPerThread, 1, std::min(cores, kMaxThreads));
    if (threads == 1) {
        std::memset(bytes, 0xFF, size);
        return;
    }
    std::vector<std::thread> painters;
    painters.reserve(threads - 1);
    const auto part = [&](size_t i) {
        const size_t from = size * i / threads;
        std::memset(bytes + from, 0xFF, size * (i + 1) / threads - from);
    };
    for (size_t i = 1; i < threads; ++i) {
        try {
            painters.emplace_back(part, i);
        } catch (const std::system_error&) { // no thread to be had: this one paints that part too
            part(i);
        }
    }
    part(0);
    for (std::thread& painter : painters)
        painter.join();
}

} // namespace

QImage whitePage(QSize pixels)
{
    if (pixels.isEmpty())
        return {};
    const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(pixels.height());
    const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* buffer = std::aligned_alloc(kLargePage, rounded);
    if (!buffer)
        return {};
    adviseLargePages(buffer, rounded);
    QImage page(
        static_cast<uchar*>(buffer), pixels.width(), pixels.height(), bytesPerLine, QImage::Format_RGB32,
        [](void* owned) { std::free(owned); }, buffer);
    if (page.isNull()) {
        std::free(buffer);
        return {};
    }
    paintWhite(static_cast<uchar*>(buffer), bytes);
    return page;
}

void whiten(QImage& page)
{
    Q_ASSERT(page.depth() == 32);
    uchar* bits = page.bits();
    if (!bits)
        return;
    paintWhite(bits, size_t(page.sizeInBytes()));
}

} // namespace printing
