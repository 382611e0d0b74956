#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

#include "gdi/Dc.h"
#include "toolkit/StdFont.h"


namespace printing {

// The toolkit's printer object, handed to subPrint as objPrinter: a second, path-only device
// context on the printer at the job's resolution. Text and outlines are built on it as
// paths and regions, which then clip the printing control's page (both share the origin of
// the printable area and the resolution, given the same PrintQuality). It shows nothing.
class PrinterObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(int hdc READ hdcHandle)
    Q_PROPERTY(toolkit::StdFont* Font READ fontObject WRITE setFontObject)
    Q_PROPERTY(int PrintQuality READ PrintQuality WRITE setPrintQuality)
    Q_PROPERTY(float TwipsPerPixelX READ TwipsPerPixelX)
    Q_PROPERTY(float TwipsPerPixelY READ TwipsPerPixelY)
    Q_PROPERTY(QString DeviceName READ DeviceName)

public:
    explicit PrinterObject(const QString& deviceName = {}, QObject* parent = nullptr);
    ~PrinterObject() override;

    // The installed printers' device names, counted from 0 (the toolkit's printer list).
    static QStringList Printers();

    QString DeviceName() const { return deviceName_; }
    // The device context; it keeps the font in effect (Font) selected. Changing the quality
    // makes a new one at the new resolution, so read it again after that.
    gdi::Dc& hdc() { return *dc_; }
    int hdcHandle() const;
    toolkit::StdFont& Font() { return *font_; }
    toolkit::StdFont* fontObject() const { return font_; }
    void setFontObject(toolkit::StdFont* font); // takes the font's values
    int PrintQuality() const { return quality_; }
    void setPrintQuality(int quality);
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;

private:
    void makeDc();
    void selectFont();

    QString deviceName_;
    int quality_ = 0;
    toolkit::StdFont* font_;
    std::unique_ptr<gdi::Dc> dc_;
};

} // namespace printing
