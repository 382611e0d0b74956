#pragma once

#include <QImage>

#include <unordered_map>

namespace printing {

// The pieces of pages a job has handed to the PDF writer. Sheets mostly repeat one button, and
// the writer stores an image once however often it is drawn (it knows an image by
// QImage::cacheKey()): a piece whose pixels equal an earlier one's is drawn from that earlier
// image, so its pixels are compressed and stored once.
//
// Pieces are views of the page raster, which the next page paints over; copies of them are
// kept for later pages up to a budget of bytes, the rest is forgotten when the page is done.
class DrawnPieces {
public:
    explicit DrawnPieces(qsizetype keepBytes) : keepBytes_(keepBytes) {}

    // The image to draw for this piece of the current page: an earlier one with its pixels,
    // or else the piece itself (a copy of it while the budget lasts), remembered.
    QImage imageFor(const QImage& piece);
    // The current page's raster is about to change.
    void pageDone();

private:
    struct Drawn {
        QImage image;
        bool view; // of the current page's raster
    };

    static size_t hashOf(const QImage& piece);
    static bool samePixels(const QImage& a, const QImage& b);

    qsizetype keepBytes_;
    std::unordered_multimap<size_t, Drawn> drawn_;
};

} // namespace printing
