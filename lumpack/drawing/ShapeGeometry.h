#pragma once

#include <cstdint>
#include <vector>

#include "DrawingTypes.h"

// The sixteen shapes as plain geometry in device pixels: which primitive each one is and its
// corners or vertices. Drawing and region building differ by a pixel here and there, so every
// function takes the use it computes for.
namespace lumpack {

enum class OutlineUse { Draw, Region };

// The box converted to device pixels, with its size and middle.
struct ShapeBox {
    int32_t L = 0, T = 0, R = 0, B = 0;
    int16_t W = 0, H = 0;
    int32_t mx = 0, my = 0;
};

// The square centred in the box that the square-like shapes are drawn in; half is about half
// its side.
struct CentredSquare {
    int16_t half = 0;
    int32_t SL = 0, ST = 0, SR = 0, SB = 0;
};

// Star and pentagon: the vertical drop a of the side points, the inset b of the foot points
// and the apex column ax.
struct StarMeasures {
    int32_t a = 0, b = 0, ax = 0;
};

struct HexagonMeasures {
    int16_t Hx = 0;
    int32_t a6 = 0, b6 = 0, r6 = 0, cy = 0;
};

enum class OutlineKind { None, Rectangle, Ellipse, RoundRect, Polygon };

// One shape ready for the device context: a primitive over box (corners as given, in either
// order), with corner size C for rounded rectangles, or one closed figure whose last point
// repeats the first.
struct ShapeOutline {
    OutlineKind kind = OutlineKind::None;
    gdi::Rect box;
    int32_t corner = 0;
    std::vector<gdi::Point> points;
};

ShapeBox shapeBox(const RECT& twips, const lumTwipsPerPixelType& tpp);
bool drawnInCentredSquare(int32_t shape);
CentredSquare centredSquare(const ShapeBox& box, OutlineUse use);
StarMeasures starMeasures(const CentredSquare& sq);
int16_t octagonCut(const CentredSquare& sq);
HexagonMeasures hexagonMeasures(const CentredSquare& sq);

// The whole shape; kind None for a code outside 0 to 15. Raises Overflow (6) for a box beyond
// 16-bit pixel sizes and the division errors for a twips-per-pixel value of 0.
ShapeOutline shapeOutline(const RECT& twips, int32_t shape, const lumTwipsPerPixelType& tpp, OutlineUse use);

} // namespace lumpack
