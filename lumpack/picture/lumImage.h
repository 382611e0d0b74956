#pragma once

#include <QString>

#include <optional>

#include "ElementControl.h"
#include "objects/ObjectServer.h"
#include "toolkit/PictureLoader.h"

namespace toolkit {
class PictureBuffer;
}

namespace lumpack {

class PictureView;

// The element control that shows a picture on a button face: a raster picture or a
// metafile, turned by quarter turns, stretched to the element's box or at its own size,
// optionally with one colour see-through.
//
// Two display modes, chosen at each Refresh from the imaging child's transparency: opaque,
// where the shown child covers the control; see-through, where the control paints the
// child's picture itself and hides every pixel of the transparent colour through its mask.
class lumImage : public frame::ElementControl {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(short RotationAngle READ RotationAngle WRITE setRotationAngle)
    Q_PROPERTY(bool TRANSPARENT READ TRANSPARENT WRITE setTRANSPARENT)
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
    Q_PROPERTY(uint TransparentColor READ TransparentColor WRITE setTransparentColor)
    Q_PROPERTY(qint32 PrinterTop READ PrinterTop WRITE setPrinterTop)
    Q_PROPERTY(qint32 PrinterHeight READ PrinterHeight WRITE setPrinterHeight)
    Q_PROPERTY(qint32 PrinterLeft READ PrinterLeft WRITE setPrinterLeft)
    Q_PROPERTY(qint32 PrinterWidth READ PrinterWidth WRITE setPrinterWidth)
    Q_PROPERTY(QString FilePath READ FilePath WRITE setFilePath)
    Q_PROPERTY(bool DrawToControlSize READ DrawToControlSize WRITE setDrawToControlSize)
    Q_PROPERTY(qint32 ImageType READ ImageType)

public:
    explicit lumImage(QWidget* parent = nullptr);
    ~lumImage() override;

    short RotationAngle() const;
    void setRotationAngle(short intRotationAngle);
    bool TRANSPARENT() const;
    void setTRANSPARENT(bool blnTransparent);
    QString FileName() const { return fileName_; }
    void setFileName(const QString& strFileName);
    uint TransparentColor() const;
    void setTransparentColor(uint clrColor);
    QString FilePath() const { return filePath_; }
    void setFilePath(const QString& strPath);
    bool DrawToControlSize() const;
    void setDrawToControlSize(bool blnDrawToControlSize);
    // 0 no picture, 1 a raster picture, 2 a metafile. Raises the picture loader's error for
    // a file it cannot read.
    qint32 ImageType();

    // The print box, kept in whole screen pixels and handed out in twips again.
    qint32 PrinterTop() const;
    qint32 PrinterHeight() const;
    qint32 PrinterLeft() const;
    qint32 PrinterWidth() const;
    void setPrinterTop(qint32 lngPrinterTop);
    void setPrinterHeight(qint32 lngPrinterHeight);
    void setPrinterLeft(qint32 lngPrinterLeft);
    void setPrinterWidth(qint32 lngPrinterWidth);

    // What the element shows: the child's picture in opaque mode, else the control's own
    // surface. Nothing to release.
    qint32 hdc() override;

protected:
    void paint() override;
    void print(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter, float& sngScaleFactorX,
               float& sngScaleFactorY) override;
    // The picture's print catches nothing: a failure, a wrong printing object included,
    // reaches the host unrecorded.
    bool recordsPrintFailures() const override { return false; }
    void onResize() override;

private:

    QString fullPath() const { return filePath_ + fileName_; }
    // The control's own size changes, which the child does not follow.
    void resizeOwnBox(float width, float height);
    int32_t PixelLeft() const;
    int32_t PixelTop() const;
    void forwardChildInput();

    QString filePath_;
    QString fileName_;
    bool ownResize_ = false; // the Part's IgnoreNextResize, set only around our own resizes
    int previousRotation_ = 0;
    bool transparentFlag_ = false;
    // The picture type of the file last read through the loader, so that asking again for
    // the same file (the host does on every mouse move) reads nothing.
    std::optional<std::pair<QString, toolkit::PictureType>> cachedType_;
    toolkit::PictureBuffer* picTemp_;
    PictureView* pegFXImage1_;
};

inline constexpr objects::ClassIdentity kLumImageIdentity{
    "lumImage", "Lumetra.lumImage", "{F3FAFF02-0A4D-4E04-9666-9B4D68A9DF3E}",
    {"_lumImage", "{1199FE4D-DBFA-45BA-B4BF-D8DF3DC4AB96}"},
    {"__lumImage", "{EBEC9B91-3B73-4714-98E8-F5F5A32F6AD7}"},
    {{"Enabled", 0x68030011},
     {"Refresh", 0x60030020},
     {"subPrint", 0x60030021},
     {"RotationAngle", 0x6803000E},
     {"TRANSPARENT", 0x6803000D},
     {"FileName", 0x6803000C},
     {"TransparentColor", 0x6803000B},
     {"ZIndex", 0x6803000A},
     {"PrinterTop", 0x68030009},
     {"PrinterHeight", 0x68030008},
     {"PrinterLeft", 0x68030007},
     {"PrinterWidth", 0x68030006},
     {"FilePath", 0x68030005},
     {"ErrLineNumber", 0x68030004},
     {"ErrFunction", 0x68030003},
     {"ErrClear", 0x60030024},
     {"DrawToControlSize", 0x68030002},
     {"hdc", 0x68030001},
     {"ImageType", 0x68030000}},
    {{"MouseDown", 1}, {"MouseUp", 2}, {"MouseMove", 3}, {"KeyDown", 4}, {"KeyPress", 5}, {"KeyUp", 6},
     {"DblClick", 7}, {"Click", 8}, {"Initialize", 9}}};

} // namespace lumpack
