/*
 * Draws shapes, wrapped text and translucency screens on a device context, or turns shapes into
 * regions. Each procedure runs its body inside the shared error guard and works out its geometry
 * before it changes the context, then selects pens, brushes and fill mode through guards that
 * restore them on leaving the scope. The context's current path links some of the calls: PrintText
 * and ApplyTranslucencyToPath can leave one behind, and PathToDC paints and consumes whatever path
 * is there.
 */
#include "modFX.h"

#include <vector>

#include "ErrorRecord.h"
#include "LumpackLibrary.h"
#include "ScreenFigures.h"
#include "ShapeGeometry.h"
#include "TextWrap.h"
#include "runtime/VbNumber.h"

namespace lumpack::modFX {

namespace {

constexpr const char* kSource = "modFX";

// Gives every procedure the same error record and source, and passes the body's result through, so
// the ones returning a region or lines need no separate wrapper.
template <typename Body>
decltype(auto) procedure(const char* name, Body&& body)
{
    return frame::guarded(errorRecord(), name, kSource, std::forward<Body>(body));
}

// Adds one open figure to whatever path is being recorded, or draws it directly if none is. The
// first point is read unchecked, so the list must not be empty.
void addFigure(gdi::Dc& dc, const std::vector<gdi::Point>& points)
{
    dc.moveTo(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        dc.lineTo(points[i].x, points[i].y);
}

void recordFigure(gdi::Dc& dc, const std::vector<gdi::Point>& points)
{
    // The bracket holds exactly one figure, so the fill or region made next covers this outline
    // alone.
    dc.beginPath();
    addFigure(dc, points);
    dc.endPath();
}

void drawOutline(gdi::Dc& dc, const ShapeOutline& o)
{
    const gdi::Rect& b = o.box;
    switch (o.kind) {
    case OutlineKind::Rectangle:
        dc.rectangle(b.Left, b.Top, b.Right, b.Bottom);
        break;
    case OutlineKind::Ellipse:
        dc.ellipse(b.Left, b.Top, b.Right, b.Bottom);
        break;
    case OutlineKind::RoundRect:
        dc.roundRect(b.Left, b.Top, b.Right, b.Bottom, o.corner, o.corner);
        break;
    case OutlineKind::Polygon:
        recordFigure(dc, o.points);
        dc.strokeAndFillPath();
        break;
    case OutlineKind::None:
        break;
    }
}

// Just the polygon needs dc, whose path is turned into the region; the primitives are built
// straight from the box. An outline of kind None falls through to the empty result.
std::optional<gdi::Region> regionOf(gdi::Dc& dc, const ShapeOutline& o)
{
    const gdi::Rect& b = o.box;
    switch (o.kind) {
    case OutlineKind::Rectangle:
        return gdi::Region::rect(b.Left, b.Top, b.Right, b.Bottom);
    case OutlineKind::Ellipse:
        return gdi::Region::ellipse(b.Left, b.Top, b.Right, b.Bottom);
    case OutlineKind::RoundRect:
        return gdi::Region::roundRect(b.Left, b.Top, b.Right, b.Bottom, o.corner, o.corner);
    case OutlineKind::Polygon:
        recordFigure(dc, o.points);
        return dc.pathToRegion();
    case OutlineKind::None:
        break;
    }
    return std::nullopt;
}

} // namespace

void DrawShapeToDC(gdi::Dc& dc, const RECT& rect, int32_t shape, const lumTwipsPerPixelType& tpp,
                   gdi::Color colour)
{
    procedure("DrawShapeToDC", [&](frame::Step& step) {
        // Computed before any guard is set, so an overflow here leaves dc untouched.
        const ShapeOutline outline = shapeOutline(rect, shape, tpp, OutlineUse::Draw);
        step(2);
        // Winding decides the self-crossing star: its inner pentagon is filled.
        gdi::FillModeGuard fillMode(dc, gdi::PolyFillMode::Winding);
        step(3);
        gdi::BrushGuard brush(dc, gdi::Brush{gdi::BrushStyle::Solid, colour});
        // The null pen suppresses the outline, so the shape is covered by the brush alone; the
        // width and colour given here have no visible effect.
        gdi::PenGuard pen(dc, gdi::Pen{gdi::PenStyle::Null, 1, colour});
        step(4);
        drawOutline(dc, outline);
    });
}

std::optional<gdi::Region> CreateRegionFromShape(gdi::Dc& dc, const RECT& rect, int32_t shape,
                                                 const lumTwipsPerPixelType& tpp)
{
    return procedure("CreateRegionFromShape", [&](frame::Step& step) {
        const ShapeOutline outline = shapeOutline(rect, shape, tpp, OutlineUse::Region);
        step(2);
        // The path becomes a region under the fill mode in force at that moment, so the guard has
        // to stay alive until regionOf has returned.
        gdi::FillModeGuard fillMode(dc, gdi::PolyFillMode::Winding);
        step(3);
        return regionOf(dc, outline);
    });
}

namespace {

// The text broken into lines no wider than the rectangle in dc's font.
QString wrapToWidth(gdi::Dc& dc, const QString& text, const gdi::Rect& px, frame::Step& step)
{
    // A line must stay strictly narrower than this: at 30 pixels and 10 per character, two
    // characters fit and the third starts a new line. If even the first character is too wide, the
    // result begins with an empty line.
    const int32_t width = vb::sub32(px.Right, px.Left);
    step(2);
    return WrapText(text, width, [&](const QString& line) { return dc.textExtent(line).width(); });
}

} // namespace

void PrintText(gdi::Dc& dc, bool noPath, const QString& text, const RECT& rect, int32_t format,
               const lumTwipsPerPixelType& tpp)
{
    procedure("PrintText", [&](frame::Step& step) {
        const gdi::Rect px = toPixelRect(rect, tpp);
        // Wrapping comes before the path is opened, so a failure while measuring leaves no path
        // begun. It looks at the width alone; format matters first in drawText.
        const QString wrapped = wrapToWidth(dc, text, px, step);
        step(3);
        if (!noPath)
            dc.beginPath();
        step(4);
        dc.drawText(wrapped, px, uint32_t(format));
        step(5);
        if (!noPath)
            dc.endPath();
    });
}

std::vector<gdi::Dc::TextLine> TextLines(gdi::Dc& dc, const QString& text, const RECT& rect, int32_t format,
                                         const lumTwipsPerPixelType& tpp)
{
    // Runs under PrintText's name and skips step 3, since there is no path to open; step 4 stands
    // for the layout in both.
    return procedure("PrintText", [&](frame::Step& step) {
        const gdi::Rect px = toPixelRect(rect, tpp);
        const QString wrapped = wrapToWidth(dc, text, px, step);
        step(4);
        return dc.textLines(wrapped, px, uint32_t(format));
    });
}

void PathToDC(gdi::Dc& dc, bool outlineOnly, gdi::Color colour)
{
    procedure("PathToDC", [&](frame::Step& step) {
        const gdi::Pen pen{gdi::PenStyle::Solid, 1, colour};
        // The outline needs neither brush nor fill mode, so this branch returns before they are
        // selected.
        if (outlineOnly) {
            gdi::PenGuard stroke(dc, pen);
            dc.strokePath();
            return;
        }
        step(2);
        gdi::FillModeGuard fillMode(dc, gdi::PolyFillMode::Winding);
        gdi::BrushGuard brush(dc, gdi::Brush{gdi::BrushStyle::Solid, colour});
        gdi::PenGuard stroke(dc, pen);
        step(3);
        dc.strokeAndFillPath();
    });
}

void ApplyTranslucencyToPath(gdi::Dc& dc, const RECT& rect, const lumTwipsPerPixelType& tpp, int16_t step)
{
    // The progress marker is called line here because step already names the strip spacing.
    procedure("ApplyTranslucencyToPath", [&](frame::Step& line) {
        // Worked out before the bracket opens, so a failure leaves no half-built path.
        const auto figures = ScreenStripFigures(toPixelRect(rect, tpp), step);
        line(2);
        dc.beginPath();
        // All strips go into one bracket, so they form a single path; the move that starts each
        // figure keeps it separate from the one before.
        for (const auto& figure : figures)
            addFigure(dc, figure);
        dc.endPath();
    });
}

void ApplyTranslucencyToDC(gdi::Dc& dc, const RECT& rect, const lumTwipsPerPixelType& tpp, gdi::Color colour)
{
    procedure("ApplyTranslucencyToDC", [&](frame::Step& step) {
        const auto lines = ScreenGridLines(toPixelRect(rect, tpp));
        step(2);
        gdi::PenGuard pen(dc, gdi::Pen{gdi::PenStyle::Solid, 1, colour});
        for (const PixelLine& l : lines) {
            dc.moveTo(l.from.x, l.from.y);
            dc.lineTo(l.to.x, l.to.y);
        }
    });
}

} // namespace lumpack::modFX
