#pragma once

#include <QString>

#include <cstdint>

#include "drawing/DrawingTypes.h"
#include "ElementControl.h"
#include "TextProperties.h"
#include "objects/ObjectServer.h"
#include "toolkit/StdFont.h"
#include "toolkit/TextBudget.h"

namespace toolkit {
class PictureBuffer;
} // namespace toolkit

namespace lumpack {

// The element control that shows styled text on a button face: wrapped text filled solid,
// as a gradient, transparent or translucent, over a back filled in one of five ways, with a
// 3D effect.
//
// Opaque backs under solid, gradient or translucent text are drawn on Picture1, shown as
// the canvas over the whole control. Every other pair draws its marks in black into the
// hidden Picture1 on the key colour and its colours onto the control's own surface;
// Picture1's picture then becomes the mask through which the surface shows.
class lumText : public frame::ElementControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(toolkit::StdFont* Font READ fontObject WRITE setFontObject)
    Q_PROPERTY(qint32 Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(uint ForeGradientColor1 READ ForeGradientColor1 WRITE setForeGradientColor1)
    Q_PROPERTY(uint ForeGradientColor2 READ ForeGradientColor2 WRITE setForeGradientColor2)
    Q_PROPERTY(qint32 ForeGradientStyle READ ForeGradientStyle WRITE setForeGradientStyle)
    Q_PROPERTY(uint BackGradientColor1 READ BackGradientColor1 WRITE setBackGradientColor1)
    Q_PROPERTY(uint BackGradientColor2 READ BackGradientColor2 WRITE setBackGradientColor2)
    Q_PROPERTY(qint32 BackGradientStyle READ BackGradientStyle WRITE setBackGradientStyle)
    Q_PROPERTY(qint32 ForeFillStyle READ ForeFillStyle WRITE setForeFillStyle)
    Q_PROPERTY(qint32 BackFillStyle READ BackFillStyle WRITE setBackFillStyle)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(qint32 Fore3DStyle READ Fore3DStyle WRITE setFore3DStyle)
    Q_PROPERTY(uint Fore3DColor1 READ Fore3DColor1 WRITE setFore3DColor1)
    Q_PROPERTY(uint Fore3DColor2 READ Fore3DColor2 WRITE setFore3DColor2)
    Q_PROPERTY(uint ForeOutlineColor READ ForeOutlineColor WRITE setForeOutlineColor)
    Q_PROPERTY(uint ForeShadowColor READ ForeShadowColor WRITE setForeShadowColor)
    // The element's back colour, not the surface's.
    Q_PROPERTY(uint BackColor READ ElementBackColor WRITE setElementBackColor)

public:
    explicit lumText(QWidget* parent = nullptr);

    QString Text() const { return p_.Text; }
    // A longer text is cut: laying it out would cost more than a text may.
    void setText(const QString& strText) { p_.Text = strText.left(toolkit::kMaxTextLength); }
    // Picture1's own font object: a change made through it is the element's font at the next
    // Refresh, when the surface takes it over.
    toolkit::StdFont* fontObject() const;
    // Picture1's font, then the surface's, take the values of fFont.
    void setFontObject(toolkit::StdFont* fFont);
    qint32 Alignment() const { return p_.Alignment; }
    void setAlignment(qint32 intAlignment) { p_.Alignment = intAlignment; }
    uint ForeGradientColor1() const { return p_.ForeGradientColor1; }
    void setForeGradientColor1(uint lngColor) { p_.ForeGradientColor1 = lngColor; }
    uint ForeGradientColor2() const { return p_.ForeGradientColor2; }
    void setForeGradientColor2(uint lngColor) { p_.ForeGradientColor2 = lngColor; }
    qint32 ForeGradientStyle() const { return p_.ForeGradientStyle; }
    void setForeGradientStyle(qint32 intStyle) { p_.ForeGradientStyle = intStyle; }
    uint BackGradientColor1() const { return p_.BackGradientColor1; }
    void setBackGradientColor1(uint lngColor) { p_.BackGradientColor1 = lngColor; }
    uint BackGradientColor2() const { return p_.BackGradientColor2; }
    void setBackGradientColor2(uint lngColor) { p_.BackGradientColor2 = lngColor; }
    qint32 BackGradientStyle() const { return p_.BackGradientStyle; }
    void setBackGradientStyle(qint32 intType) { p_.BackGradientStyle = intType; }
    qint32 ForeFillStyle() const { return p_.ForeFillStyle; }
    void setForeFillStyle(qint32 intStyle);
    qint32 BackFillStyle() const { return p_.BackFillStyle; }
    void setBackFillStyle(qint32 intStyle);
    uint ForeColor() const { return p_.ForeColor; }
    void setForeColor(uint lngColor) { p_.ForeColor = lngColor; }
    qint32 Fore3DStyle() const { return p_.Fore3DStyle; }
    void setFore3DStyle(qint32 int3DStyle) { p_.Fore3DStyle = int3DStyle; }
    uint Fore3DColor1() const { return p_.Fore3DColor1; }
    void setFore3DColor1(uint lngColor) { p_.Fore3DColor1 = lngColor; }
    uint Fore3DColor2() const { return p_.Fore3DColor2; }
    void setFore3DColor2(uint lngColor) { p_.Fore3DColor2 = lngColor; }
    uint ForeOutlineColor() const { return p_.ForeOutlineColor; }
    void setForeOutlineColor(uint lngColor) { p_.ForeOutlineColor = lngColor; }
    uint ForeShadowColor() const { return p_.ForeShadowColor; }
    void setForeShadowColor(uint lngColor) { p_.ForeShadowColor = lngColor; }
    uint ElementBackColor() const { return p_.BackColor; }
    void setElementBackColor(uint lngColor) { p_.BackColor = lngColor; }

    // Picture1's device context while it is shown as the canvas, else the surface's.
    qint32 hdc() override;

    // The drawing buffers, for the element's own drawing code and for inspection.
    toolkit::PictureBuffer& Picture1() const { return *picture1_; }
    toolkit::PictureBuffer& picGradient() const { return *picGradient_; }

protected:
    // Refresh: the surface takes Picture1's font, then the element is painted.
    void paint() override;
    void print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter, float& sngScaleFactorX,
               float& sngScaleFactorY) override;
    void onResize() override;

private:
    void UserControl_Paint();
    void paintOpaqueBack(const RECT& rect, const lumTwipsPerPixelType& tpp);
    void paintSeeThroughBack(const RECT& rect, const lumTwipsPerPixelType& tpp);
    void render(const RECT& rect, const lumTwipsPerPixelType& tpp);
    void placeBuffer();
    void usePrintingFont(toolkit::StdFont& font, float sngScaleFactorX) const;

    toolkit::PictureBuffer* picture1_;
    toolkit::PictureBuffer* picGradient_;
    TextProperties p_;
};

inline constexpr objects::ClassIdentity kLumTextIdentity{
    "lumText", "Lumetra.lumText", "{9C0D6D7E-4906-4029-B35A-11A4974721D0}",
    {"_lumText", "{C15B9B8A-6656-4C5A-ABBA-F41432261605}"},
    {"__lumText", "{A1F5953D-2347-4B0C-BEAC-38A35BC148DB}"},
    {
     {"Refresh", 0x6003001F},
     {"subPrint", 0x60030020},
     {"Text", 0x6803001C},
     {"Font", 0x6803001B},
     {"Alignment", 0x6803001A},
     {"Enabled", 0x68030019},
     {"ForeGradientColor1", 0x68030018},
     {"ForeGradientColor2", 0x68030017},
     {"ForeGradientStyle", 0x68030016},
     {"BackGradientColor1", 0x68030015},
     {"BackGradientColor2", 0x68030014},
     {"BackGradientStyle", 0x68030013},
     {"ForeFillStyle", 0x68030012},
     {"BackFillStyle", 0x68030011},
     {"ForeColor", 0x68030010},
     {"Fore3DStyle", 0x6803000F},
     {"Fore3DColor1", 0x6803000E},
     {"Fore3DColor2", 0x6803000D},
     {"ForeOutlineColor", 0x6803000C},
     {"ForeShadowColor", 0x6803000B},
     {"BackColor", 0x6803000A},
     {"ZIndex", 0x68030007},
     {"PrinterTop", 0x68030006},
     {"PrinterHeight", 0x68030005},
     {"PrinterLeft", 0x68030004},
     {"PrinterWidth", 0x68030003},
     {"ErrLineNumber", 0x68030002},
     {"ErrFunction", 0x68030001},
     {"ErrClear", 0x60030050},
     {"hdc", 0x68030000}},
    {{"MouseDown", 1}, {"MouseUp", 2}, {"MouseMove", 3}, {"KeyDown", 4}, {"KeyPress", 5}, {"KeyUp", 6},
     {"DblClick", 7}, {"Click", 8}, {"Initialize", 9}}};

} // namespace lumpack
