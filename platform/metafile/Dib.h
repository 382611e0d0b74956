#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>

// Device-independent bitmaps as metafile records carry them: an info header (the 12-byte core
// header or the 40-byte-and-longer info header), a colour table and the pixel rows.
namespace metafile {

struct DibResult {
    enum Status { Ok, Unsupported, Broken };
    Status status = Broken;
    QImage image;       // top row first, when Ok
    bool bottomUp = true;
};

// Decodes the bitmap in bytes. Broken: the header or the rows do not fit the bytes or make no
// sense; Unsupported: a consistent bitmap in a form we do not draw (compressed rows, palette
// indices into the device's palette). pixelBudget is how many pixels may still be decoded;
// it is lowered by the image's size.
DibResult decodeDib(const QByteArray& bytes, bool paletteIndices, int64_t& pixelBudget);

} // namespace metafile
