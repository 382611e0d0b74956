#pragma once

#include "ElementControl.h"
#include "objects/ObjectServer.h"

namespace lumpack {

// The element control that shows styled text on a button face.
class lumText : public frame::ElementControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    explicit lumText(QWidget* parent = nullptr);

protected:
    void paint() override;
    void print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter, float& sngScaleFactorX,
               float& sngScaleFactorY) override;
};

inline constexpr objects::ClassIdentity kLumTextIdentity{
    "lumText", "Lumetra.lumText", "{9C0D6D7E-4906-4029-B35A-11A4974721D0}",
    {"_lumText", "{C15B9B8A-6656-4C5A-ABBA-F41432261605}"},
    {"__lumText", "{A1F5953D-2347-4B0C-BEAC-38A35BC148DB}"},
    {
     {"Refresh", 0x6003001F},
     {"subPrint", 0x60030020},
     {"ErrClear", 0x60030050},
     {"ErrLineNumber", 0x68030002},
     {"ErrFunction", 0x68030001},
     {"hdc", 0x68030000},
     {"ZIndex", 0x68030007},
     {"PrinterTop", 0x68030006},
     {"PrinterHeight", 0x68030005},
     {"PrinterLeft", 0x68030004},
     {"PrinterWidth", 0x68030003},
     {"Enabled", 0x68030019}},
    {{"MouseDown", 1}, {"MouseUp", 2}, {"MouseMove", 3}, {"KeyDown", 4}, {"KeyPress", 5}, {"KeyUp", 6},
     {"DblClick", 7}, {"Click", 8}, {"Initialize", 9}}};

} // namespace lumpack
