#pragma once

#include <cstdint>
#include <optional>

#include "ElementControl.h"
#include "drawing/DrawingTypes.h"
#include "objects/ObjectServer.h"
#include "toolkit/OleColor.h"

namespace toolkit {
class PictureBuffer;
}

namespace lumpack {

// The element control that shows one of the sixteen shapes filling its box: in a solid
// colour, as a gradient, as a translucent screen over what lies behind it, or not at all.
// The shape is drawn in black into the hidden mask buffer Picture1 and the colours on the
// surface, so only the shape shows and takes input, whatever its colour.
class lumShape : public frame::ElementControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(qint32 Shape READ Shape WRITE setShape)
    Q_PROPERTY(short BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(uint ForeGradientColor1 READ ForeGradientColor1 WRITE setForeGradientColor1)
    Q_PROPERTY(uint ForeGradientColor2 READ ForeGradientColor2 WRITE setForeGradientColor2)
    Q_PROPERTY(qint32 ForeGradientStyle READ ForeGradientStyle WRITE setForeGradientStyle)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(qint32 ForeFillStyle READ ForeFillStyle WRITE setForeFillStyle)

public:
    explicit lumShape(QWidget* parent = nullptr);
    ~lumShape() override;

    // The lets only store; nothing shows until Refresh.
    int32_t Shape() const { return shape_; }
    void setShape(int32_t shape) { shape_ = shape; }
    // Kept for the host; no outline is ever drawn.
    short BorderWidth() const { return borderWidth_; }
    void setBorderWidth(short width) { borderWidth_ = width; }
    toolkit::OLE_COLOR ForeGradientColor1() const { return foreGradientColor1_; }
    void setForeGradientColor1(toolkit::OLE_COLOR c) { foreGradientColor1_ = c; }
    toolkit::OLE_COLOR ForeGradientColor2() const { return foreGradientColor2_; }
    void setForeGradientColor2(toolkit::OLE_COLOR c) { foreGradientColor2_ = c; }
    int32_t ForeGradientStyle() const { return foreGradientStyle_; }
    void setForeGradientStyle(int32_t style) { foreGradientStyle_ = style; }
    toolkit::OLE_COLOR ForeColor() const { return foreColor_; }
    void setForeColor(toolkit::OLE_COLOR c) { foreColor_ = c; }
    int32_t ForeFillStyle() const { return foreFillStyle_; }
    void setForeFillStyle(int32_t style) { foreFillStyle_ = style; }

    // The hidden buffers: the mask and the gradient picture that printing reuses.
    const toolkit::PictureBuffer& Picture1() const { return *picture1_; }
    const toolkit::PictureBuffer& picGradient() const { return *picGradient_; }

protected:
    void paint() override;
    void print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter, float& sngScaleFactorX,
               float& sngScaleFactorY) override;
    void onResize() override;

private:
    void initialize();
    RECT bufferRect() const;
    void markShape(const RECT& rect, const lumTwipsPerPixelType& tpp);
    void paintGradientPicture(const RECT& rect);
    void paintTranslucent(const RECT& rect, const lumTwipsPerPixelType& tpp);
    void copyWhatLiesBehind();
    void drawDiagonals();

    toolkit::PictureBuffer* picture1_;
    toolkit::PictureBuffer* picGradient_;
    int32_t shape_ = lumShapeCircle;
    short borderWidth_ = 1;
    toolkit::OLE_COLOR foreGradientColor1_ = 0x00FFFFFF;
    toolkit::OLE_COLOR foreGradientColor2_ = 0x00FF0000;
    int32_t foreGradientStyle_ = lumGradientBottomToTop;
    toolkit::OLE_COLOR foreColor_ = 0x000000FF;
    int32_t foreFillStyle_ = lumFillSolid;
};

inline constexpr objects::ClassIdentity kLumShapeIdentity{
    "lumShape", "Lumetra.lumShape", "{75195476-E25F-4D3A-8DC3-DD20AB1093E9}",
    {"_lumShape", "{EBA67657-47F7-4D05-9C29-AC054D98CCE5}"},
    {"__lumShape", "{BD2496F6-63A8-4A4A-A6D3-7DDD9E3F4BCE}"},
    {
     {"Refresh", 0x60030012},
     {"subPrint", 0x60030015},
     {"ErrClear", 0x60030027},
     {"Enabled", 0x68030011},
     {"Shape", 0x68030010},
     {"BorderWidth", 0x6803000F},
     {"ForeGradientColor1", 0x6803000E},
     {"ForeGradientColor2", 0x6803000D},
     {"ForeGradientStyle", 0x6803000C},
     {"ForeColor", 0x6803000B},
     {"ForeFillStyle", 0x6803000A},
     {"ZIndex", 0x68030007},
     {"PrinterTop", 0x68030006},
     {"PrinterHeight", 0x68030005},
     {"PrinterLeft", 0x68030004},
     {"PrinterWidth", 0x68030003},
     {"ErrLineNumber", 0x68030002},
     {"ErrFunction", 0x68030001},
     {"hdc", 0x68030000}},
    {{"MouseDown", 1}, {"MouseUp", 2}, {"MouseMove", 3}, {"KeyDown", 4}, {"KeyPress", 5}, {"KeyUp", 6},
     {"DblClick", 7}, {"Click", 8}, {"Initialize", 9}}};

} // namespace lumpack
