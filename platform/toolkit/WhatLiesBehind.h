#pragma once

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>

class QPainter;
class QWidget;

namespace toolkit {

// A widget that holds controls and can draw its own face (its back and its own drawing, none
// of its children) without a render of the widget: a render of any widget first walks every
// widget of its window, which a face of thousands of controls cannot afford for each control.
class ControlContainer {
public:
    virtual ~ControlContainer() = default;
    // Draws the face through painter (container pixels) exactly as it shows under the children.
    virtual void drawOwnFace(QPainter& painter) const = 0;
    // Whether child shows in the copies of what lies behind the controls in front of it; a
    // helper shown over the face (the marks of a selection) does not.
    virtual bool showsBehindControls(const QWidget& /*child*/) const { return true; }

protected:
    ControlContainer() = default;
    ControlContainer(const ControlContainer&) = default;
    ControlContainer& operator=(const ControlContainer&) = default;
};

// What shows of control's container inside area (container pixels) with control and everything
// in front of it taken away: the container's face and the shown children below control in the
// stacking that the container shows behind controls, each as it shows on screen. Only the
// children that reach into area are drawn, from the nearest down until the area is covered, so
// a copy costs the neighbourhood, not the face. Pixels outside the container are black; an
// area wholly outside gives a null image.
QImage whatLiesBehind(const QWidget& control, const QRect& area);

// The area of its container (pixels) that a control with the box left, top, width, height
// (twips) copies what lies behind it from: measured at a fixed 15 twips a pixel, whatever the
// screen's scale.
QRect placeBehind(double left, double top, double width, double height);

// While one lives, copies of what lies behind the children of its container keep what their
// walk down the stacking found, and a later copy for a child above takes it from there rather
// than walking the same children again: children repainted from the back to the front then
// cost each copy its own neighbourhood, however many children are stacked below it. The
// children may change meanwhile: a child that moves, is resized, shown or hidden, or changes
// the pixels it shows in (a surface's mask) makes copies above it walk again, and a restack or
// a child added or removed makes every copy walk again. The pixels drawn are the same as
// without it, so long as a child that is no surface moves or resizes only while its window is
// shown, or before the repaint. A null container, or one that already has a repaint going on,
// changes nothing.
class RepaintFromTheBack {
public:
    explicit RepaintFromTheBack(QWidget* container);
    ~RepaintFromTheBack();
    RepaintFromTheBack(const RepaintFromTheBack&) = delete;
    RepaintFromTheBack& operator=(const RepaintFromTheBack&) = delete;

    // What the copies found, and the events that make it stale; the toolkit's own.
    class Walks;

private:
    std::unique_ptr<Walks> walks_;
};

// Tells the repaints going on that widget now shows in other pixels of its container than
// before: a new mask, which no event says, or a new place or size, which no event says
// while its window is hidden.
void shownAreaChanged(const QWidget& widget);

// The work of one copy: the children looked at on the way down, and the pixels drawn into the
// copy (the face's and the children's together).
struct BehindWork {
    qint64 childrenVisited = 0;
    qint64 pixelsDrawn = 0;
};
// Called with the work of each copy; tests count it.
using BehindWorkProbe = std::function<void(const BehindWork&)>;
void setBehindWorkProbe(BehindWorkProbe probe);

} // namespace toolkit
