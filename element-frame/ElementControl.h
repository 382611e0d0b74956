#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <cstdint>

#include "ErrorRecord.h"
#include "PrintPlacement.h"
#include "toolkit/ControlSurface.h"

namespace printing {
class PegPrinter;
class PrinterObject;
} // namespace printing

namespace frame {

// What every element control shares: the members the host calls on all of them, the
// place and size the host gives them (in twips, held here as set), the library error
// record, the private position in twips, and the events raised from the user's input.
//
// Assignments only store; `Refresh` repaints (each control's `paint`); the surface's
// paintEvent only shows the persistent picture. Members that a control lacks, or whose
// type differs (lumCurvix's printer box is Single), are declared by the control itself.
class ElementControl : public toolkit::ControlSurface {
    Q_OBJECT
    // Place, size and visibility as the hosting window sees the element.
    Q_PROPERTY(float Left READ Left WRITE setLeft)
    Q_PROPERTY(float Top READ Top WRITE setTop)
    Q_PROPERTY(float Width READ Width WRITE setWidth)
    Q_PROPERTY(float Height READ Height WRITE setHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    // Members every control offers.
    Q_PROPERTY(short ZIndex READ ZIndex WRITE setZIndex)
    Q_PROPERTY(qint32 PrinterTop READ PrinterTop WRITE setPrinterTop)
    Q_PROPERTY(qint32 PrinterHeight READ PrinterHeight WRITE setPrinterHeight)
    Q_PROPERTY(qint32 PrinterLeft READ PrinterLeft WRITE setPrinterLeft)
    Q_PROPERTY(qint32 PrinterWidth READ PrinterWidth WRITE setPrinterWidth)
    Q_PROPERTY(qint32 ErrLineNumber READ ErrLineNumber)
    Q_PROPERTY(QString ErrFunction READ ErrFunction)
    Q_PROPERTY(qint32 hdc READ hdc)

public:
    ElementControl(ErrorRecord& record, QWidget* parent);

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    // Place and size in one step (twips), as a host's Move does.
    void Move(float left, float top, float width, float height);
    bool Visible() const { return !isHidden(); }
    void setVisible(bool visible) override;

    short ZIndex() const { return zIndex_; }
    void setZIndex(short z) { zIndex_ = z; }
    qint32 PrinterTop() const { return printerTop_; }
    qint32 PrinterHeight() const { return printerHeight_; }
    qint32 PrinterLeft() const { return printerLeft_; }
    qint32 PrinterWidth() const { return printerWidth_; }
    void setPrinterTop(qint32 v) { printerTop_ = v; }
    void setPrinterHeight(qint32 v) { printerHeight_ = v; }
    void setPrinterLeft(qint32 v) { printerLeft_ = v; }
    void setPrinterWidth(qint32 v) { printerWidth_ = v; }

    qint32 ErrLineNumber() const { return record_.LastErrLine; }
    QString ErrFunction() const { return record_.LastErrFunction; }
    Q_INVOKABLE void ErrClear() { record_.clear(); }

    // A device context of what the control shows (the surface unless a control says else).
    virtual qint32 hdc();

    // Repaints the control completely.
    Q_INVOKABLE void Refresh();
    // Prints the element into the current cell of the page (see PlaceInCell).
    Q_INVOKABLE void subPrint(QObject* objPEGPrinter, QObject* objPrinter, float& sngScaleFactorX,
                              float& sngScaleFactorY);

signals:
    void MouseDown(short& Button, short& Shift, float& x, float& y);
    void MouseUp(short& Button, short& Shift, float& x, float& y);
    void MouseMove(short& Button, short& Shift, float& x, float& y);
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void DblClick();
    void Click();
    void Initialize();

protected:
    ErrorRecord& record() { return record_; }

    // The control's own paint and print, each under the library's error convention.
    virtual void paint() = 0;
    virtual void print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter,
                       float& sngScaleFactorX, float& sngScaleFactorY) = 0;
    // Whether a failed print, a wrong printing object included, is recorded under "subPrint".
    virtual bool recordsPrintFailures() const { return true; }

    // The element's position on the face in twips when the face is measured in twips, else 0.
    int32_t TwipLeft() const;
    int32_t TwipTop() const;
    // The printed box of this element for the current printer box and scale factors.
    PrintBox printBox(float sngScaleFactorX, float sngScaleFactorY) const;

    // Input from the surface becomes the control's events.
    void onMouseDown(short Button, short Shift, float x, float y) override;
    void onMouseMove(short Button, short Shift, float x, float y) override;
    void onMouseUp(short Button, short Shift, float x, float y) override;
    void onClick() override;
    void onDblClick() override;
    void onKeyDown(short KeyCode, short Shift) override;
    void onKeyUp(short KeyCode, short Shift) override;
    void onKeyPress(short KeyAscii) override;

private:
    bool containerScaleIsTwips() const;
    QByteArray sourceName() const;
    void placeWidget();

    ErrorRecord& record_;
    float left_ = 0;
    float top_ = 0;
    float width_ = 0;
    float height_ = 0;
    short zIndex_ = 0;
    qint32 printerTop_ = 0;
    qint32 printerHeight_ = 0;
    qint32 printerLeft_ = 0;
    qint32 printerWidth_ = 0;
};

// The printing objects a control is handed, checked: a wrong object is a type mismatch (13).
printing::PegPrinter& asPegPrinter(QObject* object);
printing::PrinterObject& asPrinterObject(QObject* object);

// The property the hosting window sets to tell its scale units; a window that sets none is
// measured in twips.
inline constexpr const char* kScaleUnitsProperty = "ScaleUnits";

} // namespace frame
