/*
 * Turns a twips rectangle and a shape code into an outline in device pixels, without touching a
 * device context. shapeOutline converts the rectangle to a ShapeBox, turns away unknown codes, and
 * then either fits a centred square for squareShape or gives the whole box to wholeBoxShape.
 * Rectangles, ellipses and rounded rectangles come out as a primitive over a box, the other shapes
 * as closed point lists. Values are rounded at each stage, so reordering the sums can shift a
 * vertex by a pixel.
 */
#include "ShapeGeometry.h"

#include <cmath>

#include "runtime/VbNumber.h"

namespace lumpack {

namespace {

// The value of pi the angles are converted with; shapes drawn before depend on it.
constexpr double kPi = 3.14159265;

double radians(double degrees) { return degrees * kPi / 180.0; }

int32_t toPixels(int32_t twips, float tpp) { return vb::N(vb::divide(twips, tpp)); }

using gdi::Point;
using vb::add32;
using vb::sub32;

// A fifteenth of width plus height: a box 100 by 50 pixels gives 150 / 15 = 10. The differences
// are signed, so a box with both pairs of edges reversed gets a negative size.
int16_t cornerSize(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return vb::N16(add32(sub32(r, l), sub32(b, t)) / 15.0);
}

ShapeOutline primitive(OutlineKind kind, int32_t l, int32_t t, int32_t r, int32_t b, int32_t corner = 0)
{
    return ShapeOutline{kind, gdi::Rect{l, t, r, b}, corner, {}};
}

ShapeOutline figure(std::vector<Point> points)
{
    return ShapeOutline{OutlineKind::Polygon, {}, 0, std::move(points)};
}

ShapeOutline octagon(const CentredSquare& s)
{
    // The cut is a third of the side, so t and t2 split each edge roughly into thirds. Columns
    // count from the left and rows from the bottom, which leaves any rounding remainder at the
    // right and the top.
    const int32_t t = octagonCut(s);
    const int32_t t2 = vb::mul16(2, t);
    return figure({{add32(s.SL, t), s.SB}, {add32(s.SL, t2), s.SB}, {s.SR, sub32(s.SB, t)},
                   {s.SR, sub32(s.SB, t2)}, {add32(s.SL, t2), s.ST}, {add32(s.SL, t), s.ST},
                   {s.SL, sub32(s.SB, t2)}, {s.SL, sub32(s.SB, t)}, {add32(s.SL, t), s.SB}});
}

// The drawn star keeps its lower right point a pixel higher than the lower left one.
ShapeOutline star(const CentredSquare& s, OutlineUse use)
{
    const StarMeasures m = starMeasures(s);
    const int32_t lowerRight = use == OutlineUse::Draw ? sub32(s.SB, 1) : s.SB;
    const Point apex{m.ax, s.ST};
    // The path goes to every second tip, so its sides cross and enclose a middle pentagon. Listing
    // the tips in order round the rim would give the plain pentagon instead.
    return figure({apex, {sub32(s.SR, m.b), lowerRight}, {s.SL, add32(s.ST, m.a)}, {s.SR, add32(s.ST, m.a)},
                   {add32(s.SL, m.b), s.SB}, apex});
}

ShapeOutline pentagon(const CentredSquare& s, OutlineUse use)
{
    const StarMeasures m = starMeasures(s);
    // Both feet move up together here, which keeps the base level; the star raises just its right
    // one.
    const int32_t foot = use == OutlineUse::Draw ? sub32(s.SB, 1) : s.SB;
    const Point apex{m.ax, s.ST};
    return figure({apex, {s.SL, add32(s.ST, m.a)}, {add32(s.SL, m.b), foot}, {sub32(s.SR, m.b), foot},
                   {s.SR, add32(s.ST, m.a)}, apex});
}

ShapeOutline hexagon(const CentredSquare& s)
{
    const HexagonMeasures m = hexagonMeasures(s);
    const int32_t top = sub32(m.cy, m.b6), bottom = add32(m.cy, m.b6);
    return figure({{s.SL, m.cy}, {add32(s.SL, m.a6), top}, {sub32(s.SR, m.a6), top}, {s.SR, m.cy},
                   {sub32(s.SR, m.a6), bottom}, {add32(s.SL, m.a6), bottom}, {s.SL, m.cy}});
}

ShapeOutline equilateral(const CentredSquare& s)
{
    return figure({{s.SL, s.SB}, {add32(s.SL, s.half), s.ST}, {s.SR, s.SB}, {s.SL, s.SB}});
}

// The triangles and the diamond fill the whole box; drawn, their far edges stay a pixel inside.
ShapeOutline boxFigure(int32_t shape, const ShapeBox& b, OutlineUse use)
{
    // Where the pixel comes off depends on the shape: the right triangle uses both r and bo, the
    // left one just r, the up and down ones just bo. The diamond uses neither, so it is the same
    // for both uses.
    const int32_t in = use == OutlineUse::Draw ? 1 : 0;
    const int32_t r = sub32(b.R, in), bo = sub32(b.B, in);
    switch (shape) {
    case lumShapeTriangleRight:
        return figure({{b.L, b.T}, {r, b.my}, {b.L, bo}, {b.L, b.T}});
    case lumShapeTriangleLeft:
        return figure({{r, b.B}, {r, b.T}, {b.L, b.my}, {r, b.B}});
    case lumShapeTriangleUp:
        return figure({{b.L, bo}, {b.mx, b.T}, {b.R, bo}, {b.L, bo}});
    case lumShapeTriangleDown:
        return figure({{b.L, b.T}, {b.R, b.T}, {b.mx, bo}, {b.L, b.T}});
    default:
        return figure({{b.mx, b.B}, {b.R, b.my}, {b.mx, b.T}, {b.L, b.my}, {b.mx, b.B}});
    }
}

ShapeOutline squareShape(int32_t shape, const CentredSquare& s, OutlineUse use)
{
    switch (shape) {
    case lumShapeSquare:
        return primitive(OutlineKind::Rectangle, s.SL, s.ST, s.SR, s.SB);
    case lumShapeCircle:
        return primitive(OutlineKind::Ellipse, s.SL, s.ST, s.SR, s.SB);
    case lumShapeRoundedSquare:
        return primitive(OutlineKind::RoundRect, s.SL, s.ST, s.SR, s.SB, cornerSize(s.SL, s.ST, s.SR, s.SB));
    case lumShapeOctagon:
        return octagon(s);
    case lumShapeStar:
        return star(s, use);
    case lumShapeTriangleEquilateral:
        return equilateral(s);
    case lumShapePentagon:
        return pentagon(s, use);
    default:
        return hexagon(s);
    }
}

ShapeOutline wholeBoxShape(int32_t shape, const ShapeBox& b, OutlineUse use)
{
    switch (shape) {
    case lumShapeRectangle:
        return primitive(OutlineKind::Rectangle, b.L, b.T, b.R, b.B);
    case lumShapeOval:
        return primitive(OutlineKind::Ellipse, b.L, b.T, b.R, b.B);
    case lumShapeRoundedRectangle:
        return primitive(OutlineKind::RoundRect, b.L, b.T, b.R, b.B, cornerSize(b.L, b.T, b.R, b.B));
    default:
        return boxFigure(shape, b, use);
    }
}

} // namespace

ShapeBox shapeBox(const RECT& twips, const lumTwipsPerPixelType& tpp)
{
    ShapeBox b;
    b.L = toPixels(twips.Left, tpp.x);
    b.T = toPixels(twips.Top, tpp.y);
    b.R = toPixels(twips.Right, tpp.x);
    b.B = toPixels(twips.Bottom, tpp.y);
    // Both edge pixels count: edges 0 and 99 give W = 100 and mx = 100 / 2 + 0 = 50. The middles
    // are taken from W and H, so those must be set first.
    b.W = vb::N16(add32(sub32(b.R, b.L), 1));
    b.H = vb::N16(add32(sub32(b.B, b.T), 1));
    b.mx = vb::N(b.W / 2.0 + b.L);
    b.my = vb::N(b.H / 2.0 + b.T);
    return b;
}

// Must agree with the cases of squareShape and wholeBoxShape, whose defaults catch whatever they
// don't name: a code added here alone would come out as a hexagon, one left out everywhere as a
// diamond.
bool drawnInCentredSquare(int32_t shape)
{
    switch (shape) {
    case lumShapeSquare:
    case lumShapeCircle:
    case lumShapeRoundedSquare:
    case lumShapeOctagon:
    case lumShapeStar:
    case lumShapeTriangleEquilateral:
    case lumShapePentagon:
    case lumShapeHexagon:
        return true;
    default:
        return false;
    }
}

// A wide box centres the square horizontally, the region a pixel further right than the
// drawing; a tall or square box centres it vertically, the same for both.
CentredSquare centredSquare(const ShapeBox& b, OutlineUse use)
{
    CentredSquare s;
    // With L = 0, W = 200 and H = 100, half is 50 and the drawing gets SL = 49 and SR = 149, the
    // region 50 and 150. With W = 100, H = 200 and T = 0, the other branch gives ST = 49, SB =
    // 148, SL = 0 and SR = 99.
    if (b.W > b.H) {
        s.half = vb::N16(b.H / 2.0);
        s.ST = b.T;
        s.SB = b.B;
        const double middle = use == OutlineUse::Draw ? b.W / 2.0 - 1 + b.L : b.W / 2.0 + b.L;
        s.SL = vb::N(middle - s.half);
        s.SR = vb::N(middle + s.half);
    } else {
        s.half = vb::N16(b.W / 2.0);
        const int32_t side = vb::mul16(2, s.half);
        s.ST = vb::N(b.H / 2.0 - 1 + b.T - s.half);
        s.SB = sub32(add32(s.ST, side), 1);
        s.SL = b.L;
        s.SR = sub32(add32(b.L, side), 1);
    }
    return s;
}

StarMeasures starMeasures(const CentredSquare& s)
{
    const int16_t w5 = vb::N16(add32(sub32(s.SR, s.SL), 1));
    const int16_t h5 = vb::N16(add32(sub32(s.SB, s.ST), 1));
    StarMeasures m;
    // For a square 100 pixels wide and high, a = 49 x tan 36 = 35.6, rounded to 36, and b = 49 /
    // tan 108 = -15.9, which fabs and rounding turn into 16. Without fabs the feet would land
    // outside the square.
    m.a = vb::N(std::fabs((w5 / 2.0 - 1) * std::tan(radians(36))));
    m.b = vb::N(std::fabs((h5 / 2.0 - 1) / std::tan(radians(108))));
    m.ax = vb::N(w5 / 2.0 - 1 + s.SL);
    return m;
}

int16_t octagonCut(const CentredSquare& s) { return vb::N16(vb::mul16(2, s.half) / 3.0); }

HexagonMeasures hexagonMeasures(const CentredSquare& s)
{
    HexagonMeasures m;
    // Plain difference of the edges, without the extra pixel starMeasures adds. Hx = 100 gives a6
    // = 25, b6 = 43 and cy = ST + 49, so the hexagon reaches 43 pixels above and below its middle
    // row and stays short of the square's top and bottom.
    m.Hx = vb::N16(sub32(s.SB, s.ST));
    m.a6 = vb::N(std::fabs(m.Hx / 2.0 * std::cos(radians(60))));
    m.b6 = vb::N(std::fabs(m.Hx / 2.0 * std::cos(radians(30))));
    m.r6 = vb::N(m.Hx / 2.0 - 1);
    m.cy = add32(s.ST, m.r6);
    return m;
}

ShapeOutline shapeOutline(const RECT& twips, int32_t shape, const lumTwipsPerPixelType& tpp, OutlineUse use)
{
    // Converted before the code is checked, so a rectangle that overflows raises its error even
    // for an unknown shape.
    const ShapeBox b = shapeBox(twips, tpp);
    if (shape < lumShapeRectangle || shape > lumShapeHexagon)
        return {};
    if (drawnInCentredSquare(shape))
        return squareShape(shape, centredSquare(b, use), use);
    return wholeBoxShape(shape, b, use);
}

} // namespace lumpack
