#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

#include "MetafileRecords.h"

// Bitmaps as metafile records carry them: device-independent bitmaps (an info header, the
// 12-byte core header or the 40-byte-and-longer info header, a colour table and the pixel
// rows) and the device-dependent bitmaps of the oldest bitmap records.
namespace metafile {

struct DibResult {
    enum Status { Ok, Unsupported, Broken, OverBudget };
    Status status = Broken;
    QImage image;       // top row first, when Ok: 32-bit colours, or 8-bit indices (below)
    bool bottomUp = true;
    Blit::Colors colors = Blit::Own;
    std::vector<uint16_t> paletteIndices; // Blit::Palette: the palette entry of each index
};

// How a bitmap's colour table is read: as colours, or as indices into the selected palette.
// (DIB_PAL_INDICES, 2, names the device's own palette: such bitmaps are Unsupported.)
constexpr uint16_t kDibRgbColors = 0;
constexpr uint16_t kDibPalColors = 1;

// Decodes the bitmap in bytes, its colour table read as colorUse says. Broken: the header or
// the rows do not fit the bytes or make no sense; Unsupported: a consistent bitmap in a form
// we do not draw (compressed rows, indices into the device's palette); OverBudget: a
// consistent bitmap of more pixels than pixelBudget, which is how many pixels may still be
// decoded (nothing is allocated for it). An image decoded lowers the budget by its size.
DibResult decodeDib(const QByteArray& bytes, uint16_t colorUse, int64_t& pixelBudget);

// Decodes a device-dependent bitmap (a Bitmap16: type, width, height, bytes a row, planes and
// bits a pixel, then the rows top first, each a whole number of words). Monochrome ones (1
// bit) take the context's text and back colours when drawn; 24 and 32-bit ones are blue,
// green, red. Bitmaps in several planes or of 4, 8 or 16 bits hold the colours of the device
// that made them and are Unsupported; OverBudget as for decodeDib.
DibResult decodeBitmap16(const QByteArray& bytes, int64_t& pixelBudget);

} // namespace metafile
