#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>

// Device-independent bitmaps as metafile records carry them: an info header (the 12-byte core
// header or the 40-byte-and-longer info header), a colour table and the pixel rows.
namespace metafile {

struct DibResult {
    enum Status { Ok, Unsupported, Broken, OverBudget };
    Status status = Broken;
    QImage image;       // top row first, when Ok
    bool bottomUp = true;
};

// Decodes the bitmap in bytes. Broken: the header or the rows do not fit the bytes or make no
// sense; Unsupported: a consistent bitmap in a form we do not draw (compressed rows, palette
// indices into the device's palette); OverBudget: a consistent bitmap of more pixels than
// pixelBudget, which is how many pixels may still be decoded (nothing is allocated for it). An
// image decoded lowers the budget by its size.
DibResult decodeDib(const QByteArray& bytes, bool paletteIndices, int64_t& pixelBudget);

} // namespace metafile
