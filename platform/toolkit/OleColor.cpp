#include "OleColor.h"

#include <array>

#include "runtime/RuntimeError.h"

namespace toolkit {
namespace {

// The classic desktop scheme, indexed by system colour number, as 0x00BBGGRR.
constexpr std::array<gdi::Color, 25> kSystemColors = {
    gdi::rgb(200, 200, 200), // 0 scroll bar
    gdi::rgb(0, 0, 0),       // 1 desktop
    gdi::rgb(153, 180, 209), // 2 active caption
    gdi::rgb(191, 205, 219), // 3 inactive caption
    gdi::rgb(240, 240, 240), // 4 menu
    gdi::rgb(255, 255, 255), // 5 window
    gdi::rgb(100, 100, 100), // 6 window frame
    gdi::rgb(0, 0, 0),       // 7 menu text
    gdi::rgb(0, 0, 0),       // 8 window text
    gdi::rgb(0, 0, 0),       // 9 caption text
    gdi::rgb(180, 180, 180), // 10 active border
    gdi::rgb(244, 247, 252), // 11 inactive border
    gdi::rgb(171, 171, 171), // 12 application workspace
    gdi::rgb(51, 153, 255),  // 13 highlight
    gdi::rgb(255, 255, 255), // 14 highlight text
    gdi::rgb(240, 240, 240), // 15 button face
    gdi::rgb(160, 160, 160), // 16 button shadow
    gdi::rgb(109, 109, 109), // 17 grey text
    gdi::rgb(0, 0, 0),       // 18 button text
    gdi::rgb(67, 78, 84),    // 19 inactive caption text
    gdi::rgb(255, 255, 255), // 20 button highlight
    gdi::rgb(105, 105, 105), // 21 3D dark shadow
    gdi::rgb(227, 227, 227), // 22 3D light
    gdi::rgb(0, 0, 0),       // 23 tooltip text
    gdi::rgb(255, 255, 225), // 24 tooltip back
};

} // namespace

gdi::Color translateColor(OLE_COLOR c)
{
    if (!isSystemColor(c))
        return c & 0x00FFFFFFu;
    const uint32_t index = c & 0x00FFFFFFu;
    if (index >= kSystemColors.size())
        vb::raise(vb::kInvalidProcedureCall);
    return kSystemColors[index];
}

QRgb toQRgb(OLE_COLOR c)
{
    return gdi::toQRgb(translateColor(c));
}

QColor toQColor(OLE_COLOR c)
{
    return QColor(toQRgb(c));
}

OLE_COLOR fromQRgb(QRgb rgb)
{
    return gdi::fromQRgb(rgb);
}

OLE_COLOR fromQColor(const QColor& color)
{
    return gdi::rgb(color.red(), color.green(), color.blue());
}

} // namespace toolkit
