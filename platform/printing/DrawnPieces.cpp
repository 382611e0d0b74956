#include "DrawnPieces.h"

#include <QHash>

#include <cstring>

namespace printing {

QImage DrawnPieces::imageFor(const QImage& piece)
{
    const size_t key = hashOf(piece);
    const auto [from, to] = drawn_.equal_range(key);
    for (auto it = from; it != to; ++it) {
        if (samePixels(it->second.image, piece))
            return it->second.image;
    }
    const qsizetype bytes = qsizetype(piece.width()) * piece.height() * 4;
    // The copy, not the piece, goes to the writer: it is the image a later page finds.
    QImage kept = bytes <= keepBytes_ ? piece.copy() : QImage();
    if (kept.isNull()) // over the budget, or no memory for the copy
        return drawn_.emplace(key, Drawn{piece, true})->second.image;
    keepBytes_ -= bytes;
    return drawn_.emplace(key, Drawn{std::move(kept), false})->second.image;
}

void DrawnPieces::pageDone()
{
    std::erase_if(drawn_, [](const auto& entry) { return entry.second.view; });
}

size_t DrawnPieces::hashOf(const QImage& piece)
{
    size_t hash = qHashMulti(0, piece.width(), piece.height());
    for (int y = 0; y < piece.height(); ++y)
        hash = qHashBits(piece.constScanLine(y), size_t(piece.width()) * 4, hash);
    return hash;
}

bool DrawnPieces::samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

} // namespace printing
