#pragma once

#include <QImage>
#include <QRect>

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

protected:
    ControlContainer() = default;
    ControlContainer(const ControlContainer&) = default;
    ControlContainer& operator=(const ControlContainer&) = default;
};

// What shows of control's container inside area (container pixels) with control and everything
// in front of it taken away: the container's face and the shown children below control in the
// stacking, each as it shows on screen. Only the children that reach into area are drawn, from
// the nearest down until the area is covered, so a copy costs the neighbourhood, not the face.
// Pixels outside the container are black; an area wholly outside gives a null image.
QImage whatLiesBehind(const QWidget& control, const QRect& area);

} // namespace toolkit
