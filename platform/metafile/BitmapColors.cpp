/*
 * Turns the state of the drawing context into a colour table computed afresh at each call, so one
 * decoded bitmap can be drawn again after the text colour, back colour or palette has changed.
 */
#include "BitmapColors.h"

#include <array>

namespace metafile {

namespace {

// The palette a context starts with: the twenty colours every display keeps.
constexpr std::array<gdi::Color, 20> kDefaultPalette = {
    gdi::rgb(0x00, 0x00, 0x00), gdi::rgb(0x80, 0x00, 0x00), gdi::rgb(0x00, 0x80, 0x00), gdi::rgb(0x80, 0x80, 0x00),
    gdi::rgb(0x00, 0x00, 0x80), gdi::rgb(0x80, 0x00, 0x80), gdi::rgb(0x00, 0x80, 0x80), gdi::rgb(0xC0, 0xC0, 0xC0),
    gdi::rgb(0xC0, 0xDC, 0xC0), gdi::rgb(0xA6, 0xCA, 0xF0), gdi::rgb(0xFF, 0xFB, 0xF0), gdi::rgb(0xA0, 0xA0, 0xA4),
    gdi::rgb(0x80, 0x80, 0x80), gdi::rgb(0xFF, 0x00, 0x00), gdi::rgb(0x00, 0xFF, 0x00), gdi::rgb(0xFF, 0xFF, 0x00),
    gdi::rgb(0x00, 0x00, 0xFF), gdi::rgb(0xFF, 0x00, 0xFF), gdi::rgb(0x00, 0xFF, 0xFF), gdi::rgb(0xFF, 0xFF, 0xFF),
};

} // namespace

std::vector<QRgb> bitmapColors(const Blit& blit, gdi::Color textColor, gdi::Color bkColor,
                               const std::vector<gdi::Color>* palette)
{
    switch (blit.colors) {
    case Blit::Own: return {};
    case Blit::TextAndBack: return {gdi::toQRgb(textColor), gdi::toQRgb(bkColor)};
    case Blit::Palette: break;
    }
    const gdi::Color* entries = palette && !palette->empty() ? palette->data() : kDefaultPalette.data();
    // The same test as for entries keeps pointer and length in step, and as an empty palette falls
    // back to the default one, count is never zero for the modulo below.
    const size_t count = palette && !palette->empty() ? palette->size() : kDefaultPalette.size();
    std::vector<QRgb> colors;
    colors.reserve(blit.paletteIndices.size());
    // With the 20 default colours, index 23 takes entry 3.
    for (uint16_t index : blit.paletteIndices)
        colors.push_back(gdi::toQRgb(entries[index % count]));
    return colors;
}

} // namespace metafile
