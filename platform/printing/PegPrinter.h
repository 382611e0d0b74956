#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <memory>

#include "PageOutput.h"
#include "gdi/Dc.h"
#include "toolkit/StdFont.h"
#include "toolkit/OleColor.h"


namespace printing {

// The printing control handed to every element's subPrint as objPEGPrinter, and the job
// the print dialog runs on it. Each page is drawn into a raster of the printable area at the
// job's resolution (hdc, origin at the printable area's corner) and handed to the page
// output when the page ends, with the images placed on it. A page drawn only in parts
// (beginPart) takes memory only for the part being drawn.
//
// Units: ScaleMode 1 twips, 3 device pixels, for PrintPicture and DrawLine. PrintPicture
// measures from the paper's edge (it takes LMargin / TMargin off again); DrawLine and hdc
// measure from the printable area's corner.
//
// Output: a PDF file when OutputFileName is set, else the selected installed printer; with
// neither, StartPrintDoc raises error 484. A test may give any PageOutput instead.
class PegPrinter : public QObject {
    Q_OBJECT
    Q_PROPERTY(int hdc READ hdcHandle)
    Q_PROPERTY(float TwipsPerPixelX READ TwipsPerPixelX)
    Q_PROPERTY(float TwipsPerPixelY READ TwipsPerPixelY)
    Q_PROPERTY(short ScaleMode READ ScaleMode WRITE setScaleMode)
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool PicTransparent READ PicTransparent WRITE setPicTransparent)
    Q_PROPERTY(uint PicTransparentColor READ PicTransparentColor WRITE setPicTransparentColor)
    Q_PROPERTY(float LMargin READ LMargin)
    Q_PROPERTY(float TMargin READ TMargin)
    Q_PROPERTY(int PrintQuality READ PrintQuality WRITE setPrintQuality)
    Q_PROPERTY(toolkit::StdFont* Font READ fontObject WRITE setFontObject)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(QString DocName READ DocName WRITE setDocName)
    Q_PROPERTY(QString PrinterName READ PrinterName)
    Q_PROPERTY(int PrinterCount READ PrinterCount)
    Q_PROPERTY(QString OutputFileName READ OutputFileName WRITE setOutputFileName)
    Q_PROPERTY(bool RequestErrors READ RequestErrors WRITE setRequestErrors)
    Q_PROPERTY(int JobOption READ JobOption WRITE setJobOption)

public:
    // The installed printers (QPrinterInfo); the default one is selected.
    explicit PegPrinter(QObject* parent = nullptr);
    // A given printer list (tests); the first one is selected.
    PegPrinter(QStringList printerNames, QObject* parent);
    ~PegPrinter() override; // an unfinished job is aborted

    // --- printers, counted from 1 ---
    int PrinterCount() const { return int(printers_.size()); }
    Q_INVOKABLE QString PrinterNameAt(int index) const; // "" outside 1..count
    Q_INVOKABLE void SelectPrinter(int index);         // error 5 outside 1..count
    QString PrinterName() const;                        // "" when none is selected
    QString OutputFileName() const { return outputFileName_; }
    void setOutputFileName(const QString& path);
    void setPageOutput(std::unique_ptr<PageOutput> output);

    // --- job settings (before StartPrintDoc) ---
    int Orientation() const { return orientation_; }
    void setOrientation(int orientation); // 1 portrait, 2 landscape; error 5 otherwise
    int PrintQuality() const { return quality_; }
    void setPrintQuality(int quality);
    QString DocName() const { return docName_; }
    void setDocName(const QString& name) { docName_ = name; }
    // Settings the print dialog sets for the component's sake; nothing here depends on them.
    bool RequestErrors() const { return requestErrors_; }
    void setRequestErrors(bool on) { requestErrors_ = on; }
    int JobOption() const { return jobOption_; }
    void setJobOption(int value) { jobOption_ = value; }

    // --- the job: start, pages, end or abort (nothing half-printed) ---
    Q_INVOKABLE void StartPrintDoc();
    Q_INVOKABLE void NewPage();
    Q_INVOKABLE void EndPrintDoc();
    Q_INVOKABLE void AbortPrintDoc();
    bool printing() const { return page_ != nullptr; }

    // --- the page ---
    // The page's device context; error 482 when no job is running.
    gdi::Dc& hdc();
    int hdcHandle();
    const QImage& pageImage() const;

    // --- parts of a page drawn apart and placed ---
    // Until endPart(), drawing on the page is meant for this area, which is painted white
    // first; the rest of the page is not to be read meanwhile. Drawing on a page outside a
    // part makes it a whole white page, as a page starts.
    void beginPart(const QRect& area);
    // A copy of the page's pixels in rect (cut to the page), at their place.
    PlacedImage copyPart(const QRect& rect) const;
    void endPart();
    // The page's pixels in rect (cut to the page), at their place, and the part ended: what
    // copyPart and endPart give, without copying the pixels of a page drawn only in parts.
    PlacedImage takePart(const QRect& rect);
    // Puts an image over the page, cut to it, after what is drawn on the page itself.
    void place(PlacedImage part);
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
    float LMargin() const { return format().LMargin; }
    float TMargin() const { return format().TMargin; }
    short ScaleMode() const { return scaleMode_; }
    void setScaleMode(short mode); // 1 or 3; error 5 otherwise

    QImage Picture() const { return picture_; }
    void setPicture(const QImage& picture) { picture_ = picture; }
    bool PicTransparent() const { return picTransparent_; }
    void setPicTransparent(bool on) { picTransparent_ = on; }
    toolkit::OLE_COLOR PicTransparentColor() const { return picTransparentColor_; }
    void setPicTransparentColor(toolkit::OLE_COLOR color) { picTransparentColor_ = color; }
    toolkit::OLE_COLOR ForeColor() const { return foreColor_; }
    void setForeColor(toolkit::OLE_COLOR color) { foreColor_ = color; }
    toolkit::StdFont& Font() { return *font_; }
    toolkit::StdFont* fontObject() const { return font_; }
    void setFontObject(toolkit::StdFont* font); // takes the font's values

    // Prints Picture stretched into the box (ScaleMode units from the paper's edge), through
    // the clip of hdc; with PicTransparent, pixels of PicTransparentColor stay unprinted.
    Q_INVOKABLE void PrintPicture(double x, double y, double width, double height);
    // A line between the points or, with box, the rectangle between the corners (outline,
    // or filled with fill), in the colour, through the clip of hdc; ScaleMode units from the
    // printable area's corner.
    Q_INVOKABLE void DrawLine(double x1, double y1, double x2, double y2, toolkit::OLE_COLOR colour,
                              bool box = false, bool fill = false);

private:
    struct Page;
    PageFormat format() const;
    int dpi() const;
    double toPixelsX(double v) const;
    double toPixelsY(double v) const;
    Page& page();
    // The page as a whole white page to draw on (see beginPart); a blank page is made white
    // first, which changes no pixel anyone has seen.
    Page& drawingPage() const;
    void openPage();
    // Ends the part being drawn and hands the page to the output.
    void closePage();
    PageOutput& output();

    QStringList printers_;
    int selected_ = 0;
    QString outputFileName_;
    std::unique_ptr<PageOutput> givenOutput_;
    std::unique_ptr<PageOutput> jobOutput_;
    PageOutput* activeOutput_ = nullptr;
    std::unique_ptr<Page> page_;
    PageFormat jobFormat_;
    // Small placed images of this job (crop ticks), each kept once by its pixels.
    std::vector<QImage> smallPlaced_;

    int orientation_ = kPortrait;
    int quality_ = 0;
    QString docName_;
    bool requestErrors_ = false;
    int jobOption_ = 0;
    short scaleMode_ = 1;
    QImage picture_;
    bool picTransparent_ = false;
    toolkit::OLE_COLOR picTransparentColor_ = 0;
    toolkit::OLE_COLOR foreColor_ = 0;
    toolkit::StdFont* font_;
};

// Puts the printing control's ScaleMode back when a print ends, also when it fails; with a
// mode, sets that mode for the time being.
class ScaleModeGuard {
public:
    explicit ScaleModeGuard(PegPrinter& printer) : printer_(printer), saved_(printer.ScaleMode()) {}
    ScaleModeGuard(PegPrinter& printer, short mode) : ScaleModeGuard(printer) { printer.setScaleMode(mode); }
    ~ScaleModeGuard()
    {
        try {
            printer_.setScaleMode(saved_);
        } catch (const std::exception&) {
            // The mode was read from the printer itself, so it is one the printer takes.
        }
    }
    ScaleModeGuard(const ScaleModeGuard&) = delete;
    ScaleModeGuard& operator=(const ScaleModeGuard&) = delete;

private:
    PegPrinter& printer_;
    short saved_;
};

} // namespace printing
