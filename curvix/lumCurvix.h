#pragma once

#include "ElementControl.h"
#include "objects/ObjectServer.h"

namespace curvix {

// The element control that shows a line of art text on a button face.
class lumCurvix : public frame::ElementControl {
    Q_OBJECT
    // The printer box of this control is Single, not Long.
    Q_PROPERTY(float PrinterTop READ PrinterTop WRITE setPrinterTop)
    Q_PROPERTY(float PrinterHeight READ PrinterHeight WRITE setPrinterHeight)
    Q_PROPERTY(float PrinterLeft READ PrinterLeft WRITE setPrinterLeft)
    Q_PROPERTY(float PrinterWidth READ PrinterWidth WRITE setPrinterWidth)

public:
    explicit lumCurvix(QWidget* parent = nullptr);

    float PrinterTop() const { return printerTop_; }
    float PrinterHeight() const { return printerHeight_; }
    float PrinterLeft() const { return printerLeft_; }
    float PrinterWidth() const { return printerWidth_; }
    void setPrinterTop(float v) { printerTop_ = v; }
    void setPrinterHeight(float v) { printerHeight_ = v; }
    void setPrinterLeft(float v) { printerLeft_ = v; }
    void setPrinterWidth(float v) { printerWidth_ = v; }

protected:
    void paint() override;
    void print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter, float& sngScaleFactorX,
               float& sngScaleFactorY) override;
    // This control raises no Click.
    void onClick() override {}

private:
    float printerTop_ = 0;
    float printerHeight_ = 0;
    float printerLeft_ = 0;
    float printerWidth_ = 0;
};

// KeyUp is numbered before KeyPress here; there is no Click, Initialize or Enabled.
inline constexpr objects::ClassIdentity kLumCurvixIdentity{
    "lumCurvix", "Curvix.lumCurvix", "{02F6BF4C-A848-45C3-A383-41D2FC3F9371}",
    {"_lumCurvix", "{C0EB83B7-9CC5-486C-93C8-F231C998445D}"},
    {"__lumCurvix", "{C411AE4B-7AF6-4203-ABA4-F545EECC48C8}"},
    {{"Refresh", 0x6003001D},
     {"subPrint", 0x6003001E},
     {"ErrClear", 0x60030024},
     {"ErrLineNumber", 0x68030002},
     {"ErrFunction", 0x68030001},
     {"hdc", 0x68030000},
     {"ZIndex", 0x6803000A},
     {"PrinterTop", 0x68030009},
     {"PrinterHeight", 0x68030008},
     {"PrinterLeft", 0x68030007},
     {"PrinterWidth", 0x68030006}},
    {{"MouseDown", 1}, {"MouseUp", 2}, {"MouseMove", 3}, {"KeyDown", 4}, {"KeyPress", 6}, {"KeyUp", 5},
     {"DblClick", 7}}};

} // namespace curvix
