#include "PageRaster.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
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
    // A blank page made white as a whole is touched all over: large pages make that faster.
    const auto start = reinterpret_cast<uintptr_t>(bits);
    const uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
    const uintptr_t end = start + size_t(page.sizeInBytes());
    if (end > aligned + kLargePage)
        adviseLargePages(reinterpret_cast<void*>(aligned), (end - aligned) / kLargePage * kLargePage);
    paintWhite(bits, size_t(page.sizeInBytes()));
}

#if defined(__linux__)

namespace {

struct Mapping {
    void* address;
    size_t bytes;
};

size_t systemPage()
{
    static const size_t bytes = size_t(sysconf(_SC_PAGESIZE));
    return bytes;
}

// The start of the system page that holds an address, and the end of that page.
uintptr_t pageStart(uintptr_t address)
{
    return address / systemPage() * systemPage();
}

uintptr_t pageEnd(uintptr_t address)
{
    return pageStart(address + systemPage() - 1);
}

void keepSmallPages([[maybe_unused]] void* address, [[maybe_unused]] size_t bytes)
{
#if defined(MADV_NOHUGEPAGE)
    // A large page would take memory for 2 MB around every few pixels drawn.
    madvise(address, bytes, MADV_NOHUGEPAGE);
#endif
}

// An RGB32 image whose pixels start at first, inside a mapping that the image unmaps when it
// goes; a null image, the mapping unmapped, when there is no memory for the image.
QImage mappedImage(void* address, size_t bytes, uchar* first, QSize pixels, qsizetype bytesPerLine)
{
    auto* mapping = new Mapping{address, bytes};
    QImage image(
        first, pixels.width(), pixels.height(), bytesPerLine, QImage::Format_RGB32,
        [](void* owned) {
            auto* mapped = static_cast<Mapping*>(owned);
            munmap(mapped->address, mapped->bytes);
            delete mapped;
        },
        mapping);
    if (image.isNull()) {
        munmap(address, bytes);
        delete mapping;
    }
    return image;
}

} // namespace

QImage blankPage(QSize pixels)
{
    if (pixels.isEmpty())
        return {};
    const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(pixels.height());
    void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (address == MAP_FAILED)
        return {};
    keepSmallPages(address, bytes);
    return mappedImage(address, bytes, static_cast<uchar*>(address), pixels, bytesPerLine);
}

void forgetRows(QImage& page, int top, int bottom)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, page.height() - 1);
    if (top > bottom)
        return;
    // The call works on whole system pages: the rows' bytes rounded out to them, which the
    // rows next to these share; those hold nothing wanted either.
    const auto base = reinterpret_cast<uintptr_t>(page.constBits());
    const size_t stride = size_t(page.bytesPerLine());
    const uintptr_t from = pageStart(base + size_t(top) * stride);
    const uintptr_t to = std::min(base + size_t(page.sizeInBytes()), pageEnd(base + size_t(bottom + 1) * stride));
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

QImage takeArea(QImage& page, const QRect& area)
{
    const QRect inside = area & page.rect();
    if (inside.isEmpty())
        return {};
    // The system pages that hold the area's rows move, unchanged, to an address of their own:
    // no pixel is copied, and only the pages drawn on hold memory. The rows next to these
    // that share their pages go with them (and hold nothing wanted either).
    const size_t stride = size_t(page.bytesPerLine());
    const auto base = reinterpret_cast<uintptr_t>(page.constBits());
    const uintptr_t first = base + size_t(inside.top()) * stride;
    const uintptr_t from = pageStart(first);
    const uintptr_t to = pageEnd(base + size_t(inside.bottom() + 1) * stride);
    const uintptr_t end = pageEnd(base + size_t(page.sizeInBytes()));
    if (from < base || to > end) // not a page from blankPage()
        return page.copy(inside);
    const size_t bytes = to - from;
    // Pages only move to a given address (asked to stay the same size, they stay put).
    void* place = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (place == MAP_FAILED)
        return page.copy(inside);
    void* moved = mremap(reinterpret_cast<void*>(from), bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, place);
    if (moved == MAP_FAILED) {
        munmap(place, bytes);
        return page.copy(inside);
    }
    // The page gets blank rows in their place; without them it cannot go on.
    void* hole = mmap(reinterpret_cast<void*>(from), bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
    if (hole == MAP_FAILED) {
        mremap(moved, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(from));
        return page.copy(inside);
    }
    keepSmallPages(hole, bytes);
    uchar* pixels = static_cast<uchar*>(moved) + (first - from) + size_t(inside.left()) * 4;
    return mappedImage(moved, bytes, pixels, inside.size(), qsizetype(stride));
}

#else

QImage blankPage(QSize pixels)
{
    return whitePage(pixels);
}

void forgetRows(QImage&, int, int) {}

QImage takeArea(QImage& page, const QRect& area)
{
    const QImage pixels = page.copy(area & page.rect());
    forgetRows(page, area.top(), area.bottom());
    return pixels;
}

#endif

void whitenArea(QImage& page, const QRect& area)
{
    Q_ASSERT(page.depth() == 32);
    const QRect inside = area & page.rect();
    if (inside.isEmpty())
        return;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        std::memset(page.scanLine(y) + size_t(inside.left()) * 4, 0xFF, size_t(inside.width()) * 4);
}

} // namespace printing
