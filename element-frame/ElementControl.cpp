/*
 * Forms the common base of the element controls: it holds place and size in twips, checks the
 * printing objects and passes input on as signals. The float values kept here are the authority,
 * and the widget is fitted to them in whole pixels after each change. Refresh and subPrint lead
 * into the paint and print that a control supplies, and the print helpers combine the held box
 * with the printer box and the scale factors.
 */
#include "ElementControl.h"

#include <QVariant>

#include <utility>

#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "runtime/VbNumber.h"
#include "toolkit/Screen.h"
#include "toolkit/WhatLiesBehind.h"

namespace frame {

ElementControl::ElementControl(ErrorRecord& record, QWidget* parent)
    : toolkit::ControlSurface(parent), record_(record)
{
    // The surface's initial size is taken over so that a first setWidth passes on a real height,
    // and the other way round.
    width_ = ControlSurface::Width();
    height_ = ControlSurface::Height();
}

void ElementControl::setLeft(float twips)
{
    left_ = twips;
    placeWidget();
}

void ElementControl::setTop(float twips)
{
    top_ = twips;
    placeWidget();
}

void ElementControl::setWidth(float twips)
{
    width_ = twips;
    // Both held values are passed, so changing one side does not replace the other with a size
    // already rounded to pixels.
    setSizeTwips(width_, height_);
}

void ElementControl::setHeight(float twips)
{
    height_ = twips;
    setSizeTwips(width_, height_);
}

void ElementControl::Move(float left, float top, float width, float height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // All four values are stored first, because placeWidget computes its pixel box from the size
    // as well as the position.
    placeWidget();
    setSizeTwips(width_, height_);
}

void ElementControl::setVisible(bool visible)
{
    ControlSurface::setVisible(visible);
}

// The widget sits on the nearest whole pixel of the place held in twips.
void ElementControl::placeWidget()
{
    move(toolkit::Screen::pixelBox(left_, top_, width_, height_).topLeft());
    // A widget whose window is hidden gets its move event only when shown.
    toolkit::shownAreaChanged(*this);
}

qint32 ElementControl::hdc()
{
    return hDC().handle();
}

void ElementControl::Refresh()
{
    // Runs the control's paint at once, without waiting for a paint event.
    paint();
}

void ElementControl::subPrint(QObject* objPEGPrinter, QObject* objPrinter, float& sngScaleFactorX,
                              float& sngScaleFactorY)
{
    // The braces evaluate left to right, so when both objects are wrong the error is the one for
    // objPEGPrinter.
    auto checked = [&](Step&) { return std::pair{&asPegPrinter(objPEGPrinter), &asPrinterObject(objPrinter)}; };
    // The printing objects are checked under the control's error convention, so a wrong or
    // missing one is recorded under subPrint like any other failure of the print.
    const QByteArray source = sourceName();
    // Only fills the parameter the check expects. On this route a wrong object still raises, but
    // outside guarded and so without an entry under subPrint.
    Step unrecorded;
    const auto [pegPrinter, printer] = recordsPrintFailures()
                                           ? frame::guarded(record_, "subPrint", source.constData(), checked)
                                           : checked(unrecorded);
    print(*pegPrinter, *printer, sngScaleFactorX, sngScaleFactorY);
}

// The class name without its namespace, as the controls name themselves in their errors.
QByteArray ElementControl::sourceName() const
{
    // metaObject() is virtual, so this base code gets the name of the actual control:
    // "curvix::lumCurvix" has its last colons at 6, and the text from 8 on is "lumCurvix".
    const QByteArray name(metaObject()->className());
    const qsizetype colons = name.lastIndexOf("::");
    return colons < 0 ? name : name.mid(colons + 2);
}

bool ElementControl::containerScaleIsTwips() const
{
    const QWidget* container = parentWidget();
    // Twips are the default: a control without a parent, or one whose parent lacks the property,
    // counts as placed in twips.
    if (!container)
        return true;
    const QVariant units = container->property(kScaleUnitsProperty);
    // The comparison is case-sensitive: "twip" is not "Twip".
    return !units.isValid() || units.toString() == QLatin1String("Twip");
}

int32_t ElementControl::TwipLeft() const
{
    // In a container with another scale unit the held value cannot be read as twips, so the offset
    // counts as 0.
    return containerScaleIsTwips() ? vb::N(left_) : 0;
}

int32_t ElementControl::TwipTop() const
{
    return containerScaleIsTwips() ? vb::N(top_) : 0;
}

PrintBox ElementControl::printBox(float sngScaleFactorX, float sngScaleFactorY) const
{
    // The order must match the fields of PlaceInCell's input, since nothing here names them.
    return PlaceInCell({width_, height_, TwipLeft(), TwipTop(), printerLeft_, printerTop_, printerWidth_,
                        printerHeight_, sngScaleFactorX, sngScaleFactorY});
}

void ElementControl::onMouseDown(short Button, short Shift, float x, float y)
{
    emit MouseDown(Button, Shift, x, y);
}

void ElementControl::onMouseMove(short Button, short Shift, float x, float y)
{
    emit MouseMove(Button, Shift, x, y);
}

void ElementControl::onMouseUp(short Button, short Shift, float x, float y)
{
    emit MouseUp(Button, Shift, x, y);
}

void ElementControl::onClick()
{
    // A control that should stay silent overrides this with an empty body, as lumCurvix does.
    emit Click();
}

void ElementControl::onDblClick()
{
    emit DblClick();
}

void ElementControl::onKeyDown(short KeyCode, short Shift)
{
    emit KeyDown(KeyCode, Shift);
}

void ElementControl::onKeyUp(short KeyCode, short Shift)
{
    emit KeyUp(KeyCode, Shift);
}

void ElementControl::onKeyPress(short KeyAscii)
{
    emit KeyPress(KeyAscii);
}

printing::PegPrinter& asPegPrinter(QObject* object)
{
    // The cast gives null both for a missing object and for one of another class, so the original
    // pointer decides the error: null raises kObjectRequired, anything else kTypeMismatch.
    auto* printer = qobject_cast<printing::PegPrinter*>(object);
    if (!printer)
        vb::raise(object ? vb::kTypeMismatch : vb::kObjectRequired);
    return *printer;
}

printing::PrinterObject& asPrinterObject(QObject* object)
{
    auto* printer = qobject_cast<printing::PrinterObject*>(object);
    if (!printer)
        vb::raise(object ? vb::kTypeMismatch : vb::kObjectRequired);
    return *printer;
}

} // namespace frame
