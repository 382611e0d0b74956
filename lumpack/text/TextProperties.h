#pragma once

#include <QString>

#include <cstdint>

#include "drawing/DrawingTypes.h"
#include "toolkit/OleColor.h"

namespace lumpack {

// The 3D effect of styled text; what each value draws is in TextEffects.h.
enum lum3DType : int32_t {
    lum3DNone = 0,
    lum3DRaisedLight = 1,
    lum3DRaisedHeavy = 2,
    lum3DInsetLight = 3,
    lum3DInsetHeavy = 4,
    lum3DDropShadow = 5,
    lum3DBlockShadow = 6,
    lum3DOutlineShadow = 7,
    lum3DOutlineDrop = 8,
};

// What a styled text element stores, with the values a new element starts from. The setters
// store any value unchanged; the drawing code decides what a value outside its list draws.
// Colours are plain RGB values and are used as they stand.
struct TextProperties {
    QString Text = QStringLiteral("Lumetra Text Control");
    int32_t Alignment = lumAlignLeft;
    int32_t ForeFillStyle = lumFillSolid;
    int32_t BackFillStyle = lumFillTransparent;
    int32_t ForeGradientStyle = lumGradientBottomToTop;
    toolkit::OLE_COLOR ForeGradientColor1 = 0x00FFFFFF;
    toolkit::OLE_COLOR ForeGradientColor2 = 0x00000000;
    int32_t BackGradientStyle = lumGradientTopToBottom;
    toolkit::OLE_COLOR BackGradientColor1 = 0x00FFFFFF;
    toolkit::OLE_COLOR BackGradientColor2 = 0x00000000;
    toolkit::OLE_COLOR ForeColor = 0x00000000;
    toolkit::OLE_COLOR BackColor = 0x00FFFFFF;
    int32_t Fore3DStyle = lum3DNone;
    toolkit::OLE_COLOR Fore3DColor1 = 0x00FFFFFF;
    toolkit::OLE_COLOR Fore3DColor2 = 0x000000FF;
    toolkit::OLE_COLOR ForeOutlineColor = 0x00FF0000;
    toolkit::OLE_COLOR ForeShadowColor = 0x00000000;
};

} // namespace lumpack
