#pragma once

#include <QImage>
#include <QMarginsF>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QPageLayout;

namespace printing {

// Resolution of a print job: the print quality codes -1 draft, -2 low, -3 medium, -4 high
// give 150, 300, 600 and 1200 dpi; a positive quality is a resolution in dpi. Nothing
// prints above 1200 dpi (the drawing code's 16-bit coordinates and memory both need a
// bound); 0 or anything unknown gives the default 600.
constexpr int kDefaultDpi = 600;
constexpr int kMaxDpi = 1200;
int dpiForQuality(int quality);

// Page orientation codes of the printing objects.
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// The page as the job draws it: the printable area in pixels at the job's resolution, and
// the distances (twips) from the paper's edge to the printable area's corner.
struct PageFormat {
    QSize pixels;
    int dpi = kDefaultDpi;
    float LMargin = 0;
    float TMargin = 0;
};

// A picture drawn once and placed on pages, with its top-left corner at a pixel of the
// printable area. The same image (the same QImage, not only equal pixels) placed again is
// the same picture: a destination may store it once.
struct PlacedImage {
    QImage image;
    QPoint at;
};

// Where the finished pages of one job go. A page is a raster of the whole printable area
// (null when nothing was drawn on the page itself: white paper) with the placed images over
// it in order; nothing reaches the destination before end(), so an aborted job leaves
// nothing behind.
class PageOutput {
public:
    virtual ~PageOutput() = default;
    virtual PageFormat format(int dpi, int orientation) const = 0;
    // Starts a job; raises a printer error (482) when the destination cannot take one, or,
    // for a file, the file error that stops it (61 a full disk, 70 no permission, 55 another
    // job writing it, ...).
    virtual void begin(const QString& docName, int dpi, int orientation) = 0;
    virtual void addPage(const QImage& raster, const std::vector<PlacedImage>& placed) = 0;
    // Delivers every page; raises a printer error (482), or a file error as begin, when that
    // fails.
    virtual void end() = 0;
    // Drops the job; never throws.
    virtual void abort() noexcept = 0;
};

// Pages kept as images of the whole printable area, for tests and previews: a paper size and
// margins in inches.
class ImagePageOutput : public PageOutput {
public:
    ImagePageOutput(QSizeF paperInches, QMarginsF marginInches);

    PageFormat format(int dpi, int orientation) const override;
    void begin(const QString& docName, int dpi, int orientation) override;
    void addPage(const QImage& raster, const std::vector<PlacedImage>& placed) override;
    void end() override;
    void abort() noexcept override;

    const std::vector<QImage>& pages() const { return pages_; }
    bool ended() const { return ended_; }
    bool aborted() const { return aborted_; }
    const QString& docName() const { return docName_; }

private:
    QSizeF paper_;
    QMarginsF margins_;
    QSize pixels_;
    std::vector<QImage> pages_;
    QString docName_;
    bool ended_ = false;
    bool aborted_ = false;
};

// Pages for a printer or a PDF file. Each finished page goes straight into a PDF that nobody
// sees before end(): beside the destination for a PDF (moved into place when complete), in a
// private temporary file for a printer (handed to the print system when complete). Every
// picture travels as a losslessly compressed image at the job's resolution: a placed image
// is stored once however often it is placed; of a page's raster only the inked parts
// travel, and a part that repeats, on the page or on a later one, is stored once and drawn
// again (parts are kept for later pages up to an eighth of the raster). An abandoned job
// prints nothing and leaves no file.
class PrinterPageOutput : public PageOutput {
public:
    static std::unique_ptr<PrinterPageOutput> forPrinter(const QString& printerName);
    // PDF pages are US Letter, by default with 0.25 inch margins like a typical printer's.
    static std::unique_ptr<PrinterPageOutput> forPdf(const QString& path,
                                                     QMarginsF marginInches = QMarginsF(0.25, 0.25, 0.25, 0.25));
    ~PrinterPageOutput() override;

    PageFormat format(int dpi, int orientation) const override;
    void begin(const QString& docName, int dpi, int orientation) override;
    void addPage(const QImage& raster, const std::vector<PlacedImage>& placed) override;
    void end() override;
    void abort() noexcept override;

private:
    struct Job;
    void drawRaster(const QImage& page);
    PrinterPageOutput(QString printerName, QString pdfPath, QMarginsF pdfMargins);
    QPageLayout pageLayout(int orientation) const;
    void submit(const Job& job) const;

    QString printerName_;
    QString pdfPath_;
    QMarginsF pdfMargins_;
    std::unique_ptr<Job> job_;
};

} // namespace printing
