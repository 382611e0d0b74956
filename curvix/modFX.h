#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "EnvelopeWarp.h"
#include "GuideCurves.h"
#include "gdi/Dc.h"

// The art-text drawing module: text outlines bent between two guides, and text set letter by
// letter along a half circle. It has nothing in common with the other library's module of the
// same name.
namespace curvix {

// What the envelope effects draw and where.
struct EnvelopeText {
    const std::vector<PathPoint>& top;
    const std::vector<PathPoint>& bottom;
    QString text;
    bool outlineOnly = false;
    int32_t outlineWidth = 0; // device pixels; 0 strokes one pixel wide
    int32_t xOffset = 0;      // device pixels the warped outline moves by
    int32_t yOffset = 0;
    gdi::Color colour = 0;
};

// Takes the outline of the text in the font selected into dc, warps it between the guides and
// fills or strokes it on the same context. A failing step is passed over and leaves no error
// behind: the text draws as far as it can.
void ScreenTextEffect(gdi::Dc& dc, const EnvelopeText& t);

// The same with the outline taken on outlineDc (in its selected font) and drawn on drawDc.
void PrinterTextEffect(gdi::Dc& outlineDc, gdi::Dc& drawDc, const EnvelopeText& t);

// Moves the outline by the offsets, rebuilds it as dc's path and strokes it with a solid pen
// of the width or fills it, in the colour. The pen and brush selected before are selected
// again, also on failure.
void RenderPathPoints(gdi::Dc& dc, Outline& outline, bool outlineOnly, int32_t outlineWidth, int32_t xOffset,
                      int32_t yOffset, gdi::Color colour);

// Strokes dc's path with a solid pen of the width (0: one pixel) or fills it, in the colour;
// the pen or brush selected before is selected again, also on failure.
void drawPath(gdi::Dc& dc, bool outlineOnly, int32_t outlineWidth, gdi::Color colour);

// Opens a path on a context for the drawing in between; a path left open by a failure is
// dropped, so later drawing on the context is not swallowed into it.
class PathBracket {
public:
    explicit PathBracket(gdi::Dc& dc) : dc_(dc) { dc_.beginPath(); }
    ~PathBracket()
    {
        if (dc_.inPathBracket())
            dc_.abortPath();
    }
    PathBracket(const PathBracket&) = delete;
    PathBracket& operator=(const PathBracket&) = delete;
    void close() { dc_.endPath(); }

private:
    gdi::Dc& dc_;
};


// What circle text is set in and where.
struct CircleText {
    QString text;
    float centreX = 0;
    float centreY = 0;
    int32_t letterHeight = 0; // the cell height of the letters, device pixels
    bool bold = false;
    bool italic = false;
    QString faceName;
    int32_t shape = vbShapeCircleTopHalf;
};

// Draws the letters into dc's open path, each turned to follow the circle. radius is reduced
// by the letter height in place. A zero reduced radius fails before any letter is drawn; the
// font selected before is selected again in every case.
void CircleTextEffect(gdi::Dc& dc, const CircleText& t, float& radius);

} // namespace curvix
