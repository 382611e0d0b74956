#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRgb>

#include <vector>

class QPainter;

namespace toolkit {

// An ellipse outline as the graphics members draw it: about the middle of the pixel centre,
// with radii in pixels.
struct EllipseOutline {
    QPoint centre;
    double radiusX = 0, radiusY = 0;
    bool operator==(const EllipseOutline&) const = default;
};

// Sets the painter up the way the graphics members outline an ellipse: aliased, a pen of the
// colour and width (at least one pixel) with flat caps and mitred joins, no brush.
void setUpOutlinePainter(QPainter& painter, QColor colour, int width);
void drawEllipseOutline(QPainter& painter, const EllipseOutline& outline);

// Outlines of one pen width, each in its own colour (concentric rings of a gradient), held and
// drawn together on an RGB32 picture without a clip: exactly the pixels of drawing each in
// turn with a painter set up as above. Qt fills each outline only once, into a picture of
// which outline last covers each pixel; the colours are then looked up pixel by pixel. That
// picture is kept for the next draw on the same thread of the same outlines on a picture of
// the same size, which then costs only the look-up: a refresh with new colours or the same
// shape in several cells.
class EllipseRings {
public:
    void add(const EllipseOutline& outline, QRgb colour);
    bool empty() const { return outlines_.empty(); }
    // Draws the held outlines in the order they were added and forgets them. Pixels that no
    // outline covers keep what they show.
    void draw(QImage& image, int penWidth);

    // Drops what this thread keeps from earlier draws, so the next draw fills its outlines
    // again (for measuring a first draw).
    static void forgetKeptCoverage();

private:
    std::vector<EllipseOutline> outlines_;
    std::vector<QRgb> colours_;
};

} // namespace toolkit
