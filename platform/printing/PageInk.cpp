#include "PageInk.h"

#include <algorithm>
#include <optional>

namespace printing {
namespace {

constexpr QRgb kColourBits = 0x00FFFFFF;

bool white(QRgb pixel)
{
    return (pixel & kColourBits) == kColourBits;
}

// The first and last inked column of a row, if any.
std::optional<std::pair<int, int>> rowInk(const QImage& page, int y)
{
    const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    const QRgb* end = line + page.width();
    const QRgb* first = std::find_if_not(line, end, white);
    if (first == end)
        return std::nullopt;
    const auto last = std::find_if_not(std::make_reverse_iterator(end), std::make_reverse_iterator(first), white);
    return std::pair{int(first - line), int(last.base() - 1 - line)};
}

} // namespace

std::vector<QRect> inkedBands(const QImage& page, qint64 maxPixels)
{
    Q_ASSERT(page.depth() == 32);
    std::vector<QRect> bands;
    std::optional<QRect> open;
    const auto close = [&] {
        if (open)
            bands.push_back(*open);
        open.reset();
    };
    for (int y = 0; y < page.height(); ++y) {
        const auto ink = rowInk(page, y);
        if (!ink) {
            close();
            continue;
        }
        const QRect row(QPoint(ink->first, y), QPoint(ink->second, y));
        if (open) {
            const QRect grown = open->united(row);
            if (qint64(grown.width()) * grown.height() <= maxPixels) {
                open = grown;
                continue;
            }
            close();
        }
        open = row;
    }
    close();
    return bands;
}

} // namespace printing
