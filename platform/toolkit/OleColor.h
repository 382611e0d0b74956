#pragma once

#include <QColor>
#include <QRgb>

#include <cstdint>

#include "gdi/GdiTypes.h"

namespace toolkit {

// A colour as the controls' members carry it: 0x00BBGGRR, or a system colour (high byte
// 0x80, the system colour index in the low byte).
using OLE_COLOR = uint32_t;

constexpr bool isSystemColor(OLE_COLOR c) { return (c & 0xFF000000u) == 0x80000000u; }

// The colour that reaches pixels: system colours through a fixed table (the classic
// desktop scheme, so drawing does not depend on the user's theme), anything else by its low
// three bytes. An index outside the table raises error 5.
gdi::Color translateColor(OLE_COLOR c);

QRgb toQRgb(OLE_COLOR c);
QColor toQColor(OLE_COLOR c);
OLE_COLOR fromQRgb(QRgb rgb);
OLE_COLOR fromQColor(const QColor& color);

} // namespace toolkit
