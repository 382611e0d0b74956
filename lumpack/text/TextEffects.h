#pragma once

#include <cstdint>
#include <vector>

#include "drawing/DrawingTypes.h"
#include "TextProperties.h"
#include "gdi/Dc.h"

namespace printing {
class PegPrinter;
class PrinterObject;
} // namespace printing

namespace lumpack {
class TextRegions;
} // namespace lumpack

// The 3D effects of styled text. Every effect is made of marks: the part of a copy of the
// text, moved diagonally by a fixed number of twips, that the text itself does not cover,
// filled in one colour. A mark never paints inside the letters. The offsets are twips on
// screen and on paper alike, never scaled with the print.
namespace lumpack::textfx {

// The farthest a mark moves the text, in twips along each axis.
inline constexpr int16_t kLongestMove = 75;

enum class Effect { Raised, Inset, Drop, Shadow };

struct EffectCall {
    Effect effect;
    toolkit::OLE_COLOR colour;
};

// The effect calls of the element's Fore3DStyle, in drawing order with their colours; none
// for lum3DNone and for values outside the list.
std::vector<EffectCall> effectCalls(const TextProperties& element);
// Styles 7 and 8 stroke the text's outline after the effect.
bool hasOutline(int32_t style);
bool isKnownStyle(int32_t style);

// One mark on a screen device context: the element's text laid out in the box moved by
// offset, less the text in rect, filled in colour. Leaves hDC without a clip region.
void ScreenDrawTextOffset(gdi::Dc& hDC, const TextProperties& element, bool noPath, const RECT& rect,
                          int16_t offset, gdi::Color colour, const lumTwipsPerPixelType& tpp);

// One mark on the page: both text paths are built on the printer object, the mark is a box
// filled by the printing control through the mark's region. Leaves the page without a clip.
void PrinterDrawTextOffset(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter,
                           const TextProperties& element, bool noPath, const RECT& rect, int16_t offset,
                           gdi::Color colour, const lumTwipsPerPixelType& tpp);

// An effect (raised -30, inset +30, drop +75, block shadow +15 to +75) on a screen device
// context or on the page, each under its own procedure name. The text's regions come from
// regions, which the caller may share with its other drawing of the text (see TextRegions).
void ScreenDrawEffect(Effect effect, gdi::Dc& hDC, const TextProperties& element, bool noPath, const RECT& rect,
                      gdi::Color colour, const lumTwipsPerPixelType& tpp, TextRegions& regions);
void PrinterDrawEffect(Effect effect, printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter,
                       const TextProperties& element, bool noPath, const RECT& rect, gdi::Color colour,
                       const lumTwipsPerPixelType& tpp, TextRegions& regions);

} // namespace lumpack::textfx
