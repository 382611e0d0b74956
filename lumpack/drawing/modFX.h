#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "DrawingTypes.h"
#include "gdi/Dc.h"
#include "gdi/Region.h"

// The library's drawing procedures on a device context: shapes and their regions, wrapped
// text as a path, and the translucency screens. Lengths come in twips and are drawn in the
// device pixels of the context given. Each procedure follows the library's error convention
// (source "modFX") and puts back the pen, brush and fill mode it changed, also on failure.
namespace lumpack::modFX {

// Fills the shape in colour with no outline. Codes outside 0 to 15 draw nothing.
void DrawShapeToDC(gdi::Dc& dc, const RECT& rect, int32_t shape, const lumTwipsPerPixelType& tpp,
                   gdi::Color colour);

// The shape as a region (winding fill: the star holds its inner pentagon); none for codes
// outside 0 to 15. Nothing is drawn; a path held by dc is used up.
std::optional<gdi::Region> CreateRegionFromShape(gdi::Dc& dc, const RECT& rect, int32_t shape,
                                                 const lumTwipsPerPixelType& tpp);

// Wraps text to the rectangle's width in dc's font and lays it out with the alignment
// (lumAlignmentType). With noPath false the text is left as dc's closed path, not painted.
void PrintText(gdi::Dc& dc, bool noPath, const QString& text, const RECT& rect, int32_t format,
               const lumTwipsPerPixelType& tpp);

// The lines PrintText lays text out in: wrapped in dc's font and placed by the alignment.
std::vector<gdi::Dc::TextLine> TextLines(gdi::Dc& dc, const QString& text, const RECT& rect, int32_t format,
                                         const lumTwipsPerPixelType& tpp);

// Paints dc's current path in colour and uses it up: its outline only, or filled (winding)
// with a one-pixel outline in the same colour.
void PathToDC(gdi::Dc& dc, bool outlineOnly, gdi::Color colour);

// Leaves in dc a path of one-pixel strips every 2 x step pixels over the rectangle; made a
// region it is a checkerboard (step 1) or a grid with open crossings.
void ApplyTranslucencyToPath(gdi::Dc& dc, const RECT& rect, const lumTwipsPerPixelType& tpp, int16_t step);

// Draws one-pixel grid lines every 6 pixels over the rectangle in colour.
void ApplyTranslucencyToDC(gdi::Dc& dc, const RECT& rect, const lumTwipsPerPixelType& tpp, gdi::Color colour);

} // namespace lumpack::modFX
