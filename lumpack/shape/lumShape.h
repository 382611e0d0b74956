#pragma once

#include "ElementControl.h"
#include "objects/ObjectServer.h"

namespace lumpack {

// The element control that shows a geometric shape on a button face.
class lumShape : public frame::ElementControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    explicit lumShape(QWidget* parent = nullptr);

protected:
    void paint() override;
    void print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter, float& sngScaleFactorX,
               float& sngScaleFactorY) override;
};

inline constexpr objects::ClassIdentity kLumShapeIdentity{
    "lumShape", "Lumetra.lumShape", "{75195476-E25F-4D3A-8DC3-DD20AB1093E9}",
    {"_lumShape", "{EBA67657-47F7-4D05-9C29-AC054D98CCE5}"},
    {"__lumShape", "{BD2496F6-63A8-4A4A-A6D3-7DDD9E3F4BCE}"},
    {
     {"Refresh", 0x60030012},
     {"subPrint", 0x60030015},
     {"ErrClear", 0x60030027},
     {"ErrLineNumber", 0x68030002},
     {"ErrFunction", 0x68030001},
     {"hdc", 0x68030000},
     {"ZIndex", 0x68030007},
     {"PrinterTop", 0x68030006},
     {"PrinterHeight", 0x68030005},
     {"PrinterLeft", 0x68030004},
     {"PrinterWidth", 0x68030003},
     {"Enabled", 0x68030011}},
    {{"MouseDown", 1}, {"MouseUp", 2}, {"MouseMove", 3}, {"KeyDown", 4}, {"KeyPress", 5}, {"KeyUp", 6},
     {"DblClick", 7}, {"Click", 8}, {"Initialize", 9}}};

} // namespace lumpack
