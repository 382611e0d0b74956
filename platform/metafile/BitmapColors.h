#pragma once

#include <QRgb>

#include <vector>

#include "MetafileRecords.h"

namespace metafile {

// The colours of a bitmap record's 8-bit indices as the context stands when it is drawn: for
// a monochrome device bitmap the text colour (0 bits) and the back colour (1 bits); for one
// whose colours are palette entries, the entries of the selected palette (the default palette
// when none is selected; an index past the palette's end wraps round, as the platform's GDI
// does). Nothing for a bitmap of colours of its own.
std::vector<QRgb> bitmapColors(const Blit& blit, gdi::Color textColor, gdi::Color bkColor,
                               const std::vector<gdi::Color>* palette);

} // namespace metafile
