#pragma once

#include <QImage>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <optional>

#include "OleColor.h"
#include "PersistentPicture.h"
#include "runtime/VbNumber.h"

class QPainter;

namespace toolkit {

class StdFont;

// A picture buffer of an element control (`Picture1`, `picGradient`, `picTemp`): a child
// widget, hidden by default, with its own persistent picture. Place and size are in twips
// of its container (the widget follows at once, also while hidden). When shown it covers
// its part of the control and hands its input to the control (a ControlSurface parent) as
// the control's own.
//
// The graphics members (Line, Circle, PaintPicture) take coordinates in the buffer's
// ScaleMode: 1 twips (the default, converted with the screen's scale) or 3 pixels.
// DrawWidth is always pixels. Only DrawMode 13 (copy pen) is drawn; other values are kept.
class PictureBuffer : public QWidget {
    Q_OBJECT

public:
    explicit PictureBuffer(QWidget* parent = nullptr);
    ~PictureBuffer() override;

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    float ScaleWidth() const;  // in ScaleMode units
    float ScaleHeight() const;

    bool Visible() const { return !isHidden(); }
    void setVisible(bool visible) override;

    OLE_COLOR BackColor() const { return picture_.backColor(); }
    void setBackColor(OLE_COLOR color); // clears to the colour
    void Cls();
    gdi::Dc& hDC() { return picture_.dc(); }
    // The persistent picture: what has been drawn.
    const QImage& Image() const { return picture_.image(); }
    // The background picture, put back by every Cls; a null image removes it.
    const QImage& Picture() const { return picture_.background(); }
    void setPicture(const QImage& picture);
    StdFont& Font() { return *font_; }
    const StdFont& Font() const { return *font_; }
    void assignFont(const StdFont& font);

    int ScaleMode() const { return scaleMode_; }
    void setScaleMode(int mode); // 1 twips, 3 pixels
    int FillStyle() const { return fillStyle_; } // 0 solid, 1 transparent (default)
    void setFillStyle(int style) { fillStyle_ = style; }
    OLE_COLOR FillColor() const { return fillColor_; }
    void setFillColor(OLE_COLOR color) { fillColor_ = color; }
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels);
    int DrawMode() const { return drawMode_; }
    void setDrawMode(int mode) { drawMode_ = mode; }

    // A line from (x1, y1) to (x2, y2), the end point left out, or with box the outline of
    // the rectangle with those corners (filled in FillColor when FillStyle is 0).
    void Line(float x1, float y1, float x2, float y2, OLE_COLOR color, bool box = false);
    // One axis of the pixel mapping below: v units to the nearest pixel, ties to even, as
    // v / unitsPerPixel.
    class PixelScale {
    public:
        explicit PixelScale(double unitsPerPixel)
            : unitsPerPixel_(unitsPerPixel), pixelsPerUnit_(1.0 / unitsPerPixel),
              wholeUnits_(unitsPerPixel >= 1 && unitsPerPixel <= kMostWholeUnits && unitsPerPixel == std::floor(unitsPerPixel)
                              ? int32_t(unitsPerPixel)
                              : 0)
        {
        }
        // Multiplying by the reciprocal misses the quotient by far less than a millionth of a
        // pixel, which can only change the answer next to a half pixel: there it divides.
        int pixel(float v) const
        {
            const double t = v * pixelsPerUnit_, nearest = vb::nearestEven(t);
            if (std::fabs(t) < 1e6 && std::fabs(t - nearest) < 0.4999)
                return int(nearest);
            return int(vb::nearestEven(v / unitsPerPixel_));
        }
        struct Run {
            int pixel;
            int32_t last;
        };
        // v's pixel, and the last whole unit from v up that lands on it, as far as the scale's
        // guess checks out (at least v): for code stepping through units, many to a pixel.
        // Units per pixel are positive, so the mapping never falls as units grow: the units
        // that land on a pixel are one run, and any unit between v and one that lands on v's
        // pixel lands there. Inline: a sweep asks for hundreds of runs in a row.
        Run runFrom(int32_t v) const
        {
            if (inWholeReach(v))
                return wholeRun(wholePixel(v));
            constexpr int kMostChecks = 4;
            const int p = pixel(float(v));
            const double edge = (p + 0.5) * unitsPerPixel_;
            if (!(edge > v && edge <= 2147483647.0))
                return {p, v};
            // Whole units up to the pixel's far edge (cut towards zero, one too far below
            // zero: the check steps back).
            const auto guess = int32_t(edge);
            // Clear of the edge, the guess lands on the pixel for certain: the edge is worked
            // out to far better than a thousandth of a unit.
            if (edge >= 0 && edge - guess >= 1e-3)
                return {p, guess};
            for (int32_t end = guess; end > v && guess - end < kMostChecks; --end)
                if (pixel(float(end)) == p)
                    return {p, end};
            return {p, v};
        }
        // The run after run: runFrom(run.last + 1). The pixel after run's is tried first, so
        // that a sweep stepping from run to run waits only on the pixels' count, not on
        // mapping each run's first unit.
        Run runAfter(Run run) const
        {
            const int32_t v = run.last + 1;
            if (inWholeReach(v)) {
                if (run.last == wholeRun(run.pixel).last)
                    return wholeRun(run.pixel + 1);
            } else {
                const int p = run.pixel + 1;
                const double edge = (p + 0.5) * unitsPerPixel_;
                if (edge > v && edge >= 0 && edge <= 2147483647.0 && pixel(float(v)) == p) {
                    const auto guess = int32_t(edge);
                    if (edge - guess >= 1e-3)
                        return {p, guess};
                }
            }
            return runFrom(v);
        }
        double unitsPerPixel() const { return unitsPerPixel_; }

    private:
        // At whole units per pixel (15 twips on a 96-dpi screen) the runs are worked out in
        // whole numbers: pixel p takes the units within half a pixel of p * units, and a unit
        // half way between two pixels goes to the even one. Units stay within float's whole
        // numbers, which the graphics members map exactly, with a run to spare either side.
        static constexpr int32_t kMostWholeUnits = 1 << 16;
        static constexpr int32_t kWholeReach = (1 << 24) - 2 * kMostWholeUnits;
        bool inWholeReach(int32_t v) const { return wholeUnits_ != 0 && v > -kWholeReach && v < kWholeReach; }
        int wholePixel(int32_t v) const
        {
            // v / units + 1/2, cut down to a whole number, is the nearest pixel with halves up.
            const int32_t shifted = 2 * v + wholeUnits_, twiceUnits = 2 * wholeUnits_;
            int32_t nearest = shifted / twiceUnits;
            const int32_t rest = shifted % twiceUnits;
            if (rest < 0)
                --nearest; // division cuts towards zero
            // Nothing left over only on a half, which goes to the even side.
            if (rest == 0 && (nearest & 1) != 0)
                --nearest;
            return nearest;
        }
        Run wholeRun(int p) const
        {
            const int32_t half = wholeUnits_ / 2;
            // With an even count, the half on each side goes to the even pixel.
            const bool oddPixelLosesHalves = wholeUnits_ % 2 == 0 && (p & 1) != 0;
            return {p, p * wholeUnits_ + half - (oddPixelLosesHalves ? 1 : 0)};
        }

        double unitsPerPixel_, pixelsPerUnit_;
        int32_t wholeUnits_;
    };
    // The pixel that the graphics members take a point (ScaleMode units) to, as a value for
    // code that maps many points while neither the ScaleMode nor the screen changes.
    struct PixelMapping {
        PixelScale x, y;
        QPoint at(float px, float py) const { return QPoint(x.pixel(px), y.pixel(py)); }
        // The outline that Circle draws, the radius taken in the horizontal unit.
        EllipseOutline circle(float cx, float cy, float r, float aspect) const;
    };
    PixelMapping pixelMapping() const;
    // The outline of the ellipse about (cx, cy); aspect is height / width. Radius r is the
    // longer semi-axis: horizontal (vertical r * aspect) for aspect <= 1, else vertical
    // (horizontal r / aspect).
    void Circle(float cx, float cy, float r, OLE_COLOR color, float aspect = 1.0f);
    // As ControlSurface::PaintPicture, in ScaleMode units.
    void PaintPicture(const QImage& picture, float x, float y, std::optional<float> width = std::nullopt,
                      std::optional<float> height = std::nullopt, std::optional<float> sourceX = std::nullopt,
                      std::optional<float> sourceY = std::nullopt, std::optional<float> sourceWidth = std::nullopt,
                      std::optional<float> sourceHeight = std::nullopt);

    // Draws what the buffer shows through painter (buffer pixels): its picture. The paint
    // event draws this and nothing else.
    void drawPicture(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) final;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void place();
    double toPixelsX(double v) const;
    double toPixelsY(double v) const;
    void forwardMouse(QMouseEvent* event);
    void notifyContainer();

    PersistentPicture picture_;
    StdFont* font_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int scaleMode_ = 1;
    int fillStyle_ = 1;
    OLE_COLOR fillColor_ = 0;
    int drawWidth_ = 1;
    int drawMode_ = 13;
};

} // namespace toolkit
