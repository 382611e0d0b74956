#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "ArtPrintPlacement.h"
#include "ElementControl.h"
#include "GuideCurves.h"
#include "objects/ObjectServer.h"
#include "toolkit/StdFont.h"
#include "toolkit/TextBudget.h"

namespace toolkit {
class PictureBuffer;
} // namespace toolkit

namespace curvix {

enum lumBorderStyleType : int32_t { lumBorderNone = 0, lumBorderFixedSingle = 1 };

// The element control that shows a line of art text on a button face: bent between two guide
// curves or set along half a circle, filled or as an outline, in FillColor.
//
// The text is drawn in black into the hidden buffer Picture1 (white back) and the buffer
// becomes the surface's mask picture, keyed on white: the surface shows its back colour,
// FillColor, exactly where the text is. On paper it draws in FillColor on the page itself.
class lumCurvix : public frame::ElementControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(qint32 Shape READ Shape WRITE setShape)
    Q_PROPERTY(toolkit::StdFont* Font READ fontObject WRITE setFontObject)
    Q_PROPERTY(bool TextOutlineOnly READ TextOutlineOnly WRITE setTextOutlineOnly)
    Q_PROPERTY(short TextOutlineWidth READ TextOutlineWidth WRITE setTextOutlineWidth)
    Q_PROPERTY(uint FillColor READ FillColor WRITE setFillColor)
    Q_PROPERTY(qint32 FillStyle READ FillStyle WRITE setFillStyle)
    Q_PROPERTY(qint32 hWnd READ hWnd)
    Q_PROPERTY(qint32 hDCPrinter READ hDCPrinter WRITE sethDCPrinter)
    // The printer box of this control is Single, not Long.
    Q_PROPERTY(float PrinterTop READ PrinterTop WRITE setPrinterTop)
    Q_PROPERTY(float PrinterHeight READ PrinterHeight WRITE setPrinterHeight)
    Q_PROPERTY(float PrinterLeft READ PrinterLeft WRITE setPrinterLeft)
    Q_PROPERTY(float PrinterWidth READ PrinterWidth WRITE setPrinterWidth)
    Q_PROPERTY(qint32 BorderStyle READ BorderStyle WRITE letBorderStyle)

public:
    explicit lumCurvix(QWidget* parent = nullptr);

    QString Text() const { return text_; }
    // A longer text is cut: laying it out would cost more than a text may.
    void setText(const QString& sText) { text_ = sText.left(toolkit::kMaxTextLength); }
    qint32 Shape() const { return shape_; }
    void setShape(qint32 vbShape) { shape_ = vbShape; }
    // The buffer's own font object: a change made through it changes the element's font.
    toolkit::StdFont* fontObject() const;
    // Takes size, name, bold, italic, strikethrough and underline; weight and character set
    // stay the element's own.
    void setFontObject(toolkit::StdFont* fFont);
    bool TextOutlineOnly() const { return outlineOnly_; }
    void setTextOutlineOnly(bool bValue) { outlineOnly_ = bValue; }
    short TextOutlineWidth() const { return outlineWidth_; }
    void setTextOutlineWidth(short iValue) { outlineWidth_ = iValue; }
    uint FillColor() const { return BackColor(); }
    void setFillColor(uint color) { setBackColor(color); }
    qint32 FillStyle() const;
    void setFillStyle(qint32 style);
    qint32 hWnd() const { return windowHandle_; }
    qint32 hDCPrinter() const { return hDCPrinter_; }
    void sethDCPrinter(qint32 value) { hDCPrinter_ = value; }
    float PrinterTop() const { return printerTop_; }
    float PrinterHeight() const { return printerHeight_; }
    float PrinterLeft() const { return printerLeft_; }
    float PrinterWidth() const { return printerWidth_; }
    void setPrinterTop(float v) { printerTop_ = v; }
    void setPrinterHeight(float v) { printerHeight_ = v; }
    void setPrinterLeft(float v) { printerLeft_ = v; }
    void setPrinterWidth(float v) { printerWidth_ = v; }
    void letBorderStyle(qint32 intStyle);

    toolkit::PictureBuffer& Picture1() const { return *picture1_; }

protected:
    void paint() override;
    void print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter, float& sngScaleFactorX,
               float& sngScaleFactorY) override;
    void onResize() override;
    void onShow() override;
    // This control raises no Click.
    void onClick() override {}

private:
    // The guides of the current shape for the screen buffer (no printer) or for the page.
    std::optional<Guides> PopulatePointArrays(const printing::PegPrinter* objPEGPrinter, float sngScaleFactorX,
                                              float sngScaleFactorY);
    bool paintEnvelope();
    void paintCircle();
    void printEnvelope(printing::PegPrinter& printer, float sngScaleFactorX, float sngScaleFactorY);
    void printCircle(printing::PegPrinter& printer, float sngScaleFactorX, float sngScaleFactorY);
    ArtPlacementInput placement(float sngScaleFactorX, float sngScaleFactorY) const;
    void placeBuffer();

    toolkit::PictureBuffer* picture1_;
    qint32 shape_ = vbShapeRegular;
    QString text_;
    bool outlineOnly_ = false;
    qint32 hDCPrinter_ = 0;
    short outlineWidth_ = 0;
    float printerTop_ = 0;
    float printerHeight_ = 0;
    float printerLeft_ = 0;
    float printerWidth_ = 0;
    qint32 windowHandle_;
};

// KeyUp is numbered before KeyPress here; there is no Click, Initialize or Enabled.
inline constexpr objects::ClassIdentity kLumCurvixIdentity{
    "lumCurvix", "Curvix.lumCurvix", "{02F6BF4C-A848-45C3-A383-41D2FC3F9371}",
    {"_lumCurvix", "{C0EB83B7-9CC5-486C-93C8-F231C998445D}"},
    {"__lumCurvix", "{C411AE4B-7AF6-4203-ABA4-F545EECC48C8}"},
    {{"Text", 0x68030013},
     {"Shape", 0x68030012},
     {"Font", 0x68030011},
     {"TextOutlineOnly", 0x68030010},
     {"TextOutlineWidth", 0x6803000F},
     {"FillColor", 0x6803000E},
     {"FillStyle", 0x6803000D},
     {"hWnd", 0x6803000C},
     {"hDCPrinter", 0x6803000B},
     {"Refresh", 0x6003001D},
     {"subPrint", 0x6003001E},
     {"ZIndex", 0x6803000A},
     {"PrinterTop", 0x68030009},
     {"PrinterHeight", 0x68030008},
     {"PrinterLeft", 0x68030007},
     {"PrinterWidth", 0x68030006},
     {"BorderStyle", 0x68030005},
     {"ErrLineNumber", 0x68030002},
     {"ErrFunction", 0x68030001},
     {"ErrClear", 0x60030024},
     {"hdc", 0x68030000}},
    {{"MouseDown", 1}, {"MouseUp", 2}, {"MouseMove", 3}, {"KeyDown", 4}, {"KeyUp", 5}, {"KeyPress", 6},
     {"DblClick", 7}}};

} // namespace curvix
