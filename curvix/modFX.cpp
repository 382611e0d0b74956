#include "modFX.h"

#include "CircleLayout.h"
#include "CurvixLibrary.h"
#include "runtime/VbNumber.h"

namespace curvix {

namespace {

constexpr const char* kSource = "modFX";

// Runs one step of an effect that must draw as far as it can: a failure is passed over and,
// since nobody will report it, a record the failure left in the library's error record is
// taken back, so it cannot be blamed on a later, unrelated failure.
template <typename Step>
void passOver(Step&& step)
{
    frame::ErrorRecord& record = errorRecord();
    const bool wasPending = record.pending();
    try {
        step();
    } catch (const vb::Error&) {
        if (!wasPending)
            record.clear();
    }
}

// The text's outline as dc builds it at (0, 0), warped between the guides.
Outline warpedOutline(gdi::Dc& dc, const EnvelopeText& t)
{
    Outline outline;
    gdi::BkModeGuard transparent(dc, gdi::BkMode::Transparent);
    passOver([&] {
        PathBracket bracket(dc);
        dc.textOut(0, 0, t.text);
        bracket.close();
    });
    passOver([&] { outline = outlineFromPath(dc.getPath()); });
    TextExtent extent;
    passOver([&] {
        const QSize size = dc.textExtent(t.text);
        extent = {size.width(), size.height()};
    });
    passOver([&] { extent = GetRealTextExtents(outline.points, extent); });
    passOver([&] { warpOutline(outline.points, extent, t.top, t.bottom); });
    return outline;
}

void buildPath(gdi::Dc& dc, const std::vector<gdi::PathPoint>& path)
{
    PathBracket bracket(dc);
    for (size_t i = 0; i < path.size(); ++i) {
        const gdi::PathPoint& p = path[i];
        switch (p.type & ~gdi::PT_CLOSEFIGURE) {
        case gdi::PT_MOVETO:
            dc.moveTo(p.point.x, p.point.y);
            break;
        case gdi::PT_LINETO:
            dc.lineTo(p.point.x, p.point.y);
            break;
        default: // a Bezier triple, whole by construction
            dc.polyBezierTo({path[i].point, path[i + 1].point, path[i + 2].point});
            i += 2;
            break;
        }
        if (path[i].type & gdi::PT_CLOSEFIGURE)
            dc.closeFigure();
    }
    bracket.close();
}

void drawLetter(gdi::Dc& dc, gdi::Font font, const CircleLetter& letter, const QString& character)
{
    font.escapement = letter.escapement;
    gdi::FontGuard turned(dc, font);
    dc.textOut(letter.x, letter.y, character);
}

} // namespace

void RenderPathPoints(gdi::Dc& dc, Outline& outline, bool outlineOnly, int32_t outlineWidth, int32_t xOffset,
                      int32_t yOffset, gdi::Color colour)
{
    frame::guarded(errorRecord(), "RenderPathPoints", kSource, [&](frame::Step& step) {
        step(1);
        offsetOutline(outline.points, xOffset, yOffset);
        step(2);
        buildPath(dc, drawablePath(outline));
        step(3);
        drawPath(dc, outlineOnly, outlineWidth, colour);
    });
}

void drawPath(gdi::Dc& dc, bool outlineOnly, int32_t outlineWidth, gdi::Color colour)
{
    if (outlineOnly) {
        gdi::PenGuard pen(dc, gdi::Pen{gdi::PenStyle::Solid, outlineWidth, colour});
        dc.strokePath();
    } else {
        gdi::BrushGuard brush(dc, gdi::Brush{gdi::BrushStyle::Solid, colour});
        dc.fillPath();
    }
}

void ScreenTextEffect(gdi::Dc& dc, const EnvelopeText& t)
{
    PrinterTextEffect(dc, dc, t);
}

void PrinterTextEffect(gdi::Dc& outlineDc, gdi::Dc& drawDc, const EnvelopeText& t)
{
    Outline outline = warpedOutline(outlineDc, t);
    passOver([&] {
        RenderPathPoints(drawDc, outline, t.outlineOnly, t.outlineWidth, t.xOffset, t.yOffset, t.colour);
    });
}

void CircleTextEffect(gdi::Dc& dc, const CircleText& t, float& radius)
{
    gdi::Font font;
    font.faceName = t.faceName;
    font.height = t.letterHeight; // positive: the cell height
    font.escapement = 3600;
    font.weight = t.bold ? 700 : 400;
    font.italic = t.italic;
    font.charset = 1;

    // Letters are code points, so a character outside the basic plane stays whole.
    const QList<uint> codePoints = t.text.toUcs4();
    std::vector<QString> letters;
    CircleTextInput in{{}, t.centreX, t.centreY, radius, t.letterHeight, t.shape == vbShapeCircleBottomHalf};
    {
        gdi::FontGuard measuring(dc, font);
        for (uint c : codePoints) {
            const char32_t cp = char32_t(c);
            letters.push_back(QString::fromUcs4(&cp, 1));
            in.advances.push_back(dc.textExtent(letters.back()).width());
        }
    }
    radius = in.radius - float(t.letterHeight);
    const CircleLayout layout = layoutCircleText(in);
    for (size_t i = 0; i < layout.letters.size(); ++i)
        drawLetter(dc, font, layout.letters[i], letters[i]);
}

} // namespace curvix
