#pragma once

#include "ElementControl.h"
#include "objects/ObjectServer.h"

namespace lumpack {

// The element control that shows a picture on a button face.
class lumImage : public frame::ElementControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    explicit lumImage(QWidget* parent = nullptr);

protected:
    void paint() override;
    void print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter, float& sngScaleFactorX,
               float& sngScaleFactorY) override;
};

inline constexpr objects::ClassIdentity kLumImageIdentity{
    "lumImage", "Lumetra.lumImage", "{F3FAFF02-0A4D-4E04-9666-9B4D68A9DF3E}",
    {"_lumImage", "{1199FE4D-DBFA-45BA-B4BF-D8DF3DC4AB96}"},
    {"__lumImage", "{EBEC9B91-3B73-4714-98E8-F5F5A32F6AD7}"},
    {
     {"Refresh", 0x60030020},
     {"subPrint", 0x60030021},
     {"ErrClear", 0x60030024},
     {"ErrLineNumber", 0x68030004},
     {"ErrFunction", 0x68030003},
     {"hdc", 0x68030001},
     {"ZIndex", 0x6803000A},
     {"PrinterTop", 0x68030009},
     {"PrinterHeight", 0x68030008},
     {"PrinterLeft", 0x68030007},
     {"PrinterWidth", 0x68030006},
     {"Enabled", 0x68030011}},
    {{"MouseDown", 1}, {"MouseUp", 2}, {"MouseMove", 3}, {"KeyDown", 4}, {"KeyPress", 5}, {"KeyUp", 6},
     {"DblClick", 7}, {"Click", 8}, {"Initialize", 9}}};

} // namespace lumpack
