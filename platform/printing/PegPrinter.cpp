#include "PegPrinter.h"

#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

#include "PageRaster.h"
#include "runtime/RuntimeError.h"
#include "toolkit/PictureDraw.h"
#include "toolkit/StdFont.h"

namespace printing {
namespace {

constexpr int kPrinterError = 482;

[[noreturn]] void notPrinting()
{
    throw vb::Error(kPrinterError, QStringLiteral("Printer error"));
}

int nearest(double v)
{
    return int(std::nearbyint(v));
}

QStringList installedPrinters()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // The default printer first, so that it is the one selected at the start.
    const QString preferred = QPrinterInfo::defaultPrinterName();
    if (names.removeOne(preferred))
        names.prepend(preferred);
    return names;
}

} // namespace

// A placed image this small is looked for among the job's earlier ones.
constexpr qsizetype kSmallPixels = 4096;

// The raster of the page being drawn, its device context and what is placed over it. The
// raster is blank (black, no memory) until it is made white as a whole or in parts.
struct PegPrinter::Page {
    Page(QImage raster, int dpi, bool white) : image(std::move(raster)), dc(&image, dpi, dpi), whole(white) {}
    QImage image;
    gdi::Dc dc;
    bool whole;
    std::optional<QRect> part;
    std::vector<PlacedImage> placed;
};

PegPrinter::PegPrinter(QObject* parent) : PegPrinter(installedPrinters(), parent) {}

PegPrinter::PegPrinter(QStringList printerNames, QObject* parent)
    : QObject(parent), printers_(std::move(printerNames)), selected_(printers_.isEmpty() ? 0 : 1),
      font_(new toolkit::StdFont(this))
{
}

PegPrinter::~PegPrinter()
{
    AbortPrintDoc();
}

QString PegPrinter::PrinterNameAt(int index) const
{
    return index >= 1 && index <= PrinterCount() ? printers_.at(index - 1) : QString();
}

void PegPrinter::SelectPrinter(int index)
{
    if (index < 1 || index > PrinterCount())
        vb::raise(vb::kInvalidProcedureCall);
    selected_ = index;
}

QString PegPrinter::PrinterName() const
{
    return PrinterNameAt(selected_);
}

void PegPrinter::setOutputFileName(const QString& path)
{
    outputFileName_ = path;
}

void PegPrinter::setPageOutput(std::unique_ptr<PageOutput> output)
{
    givenOutput_ = std::move(output);
}

void PegPrinter::setOrientation(int orientation)
{
    if (orientation != kPortrait && orientation != kLandscape)
        vb::raise(vb::kInvalidProcedureCall);
    orientation_ = orientation;
}

void PegPrinter::setPrintQuality(int quality)
{
    quality_ = quality;
}

void PegPrinter::setScaleMode(short mode)
{
    if (mode != 1 && mode != 3)
        vb::raise(vb::kInvalidProcedureCall);
    scaleMode_ = mode;
}

void PegPrinter::setFontObject(toolkit::StdFont* font)
{
    if (!font)
        vb::raise(vb::kObjectRequired);
    font_->assign(*font);
}

PageOutput& PegPrinter::output()
{
    if (givenOutput_)
        return *givenOutput_;
    if (!jobOutput_) {
        if (!outputFileName_.isEmpty())
            jobOutput_ = PrinterPageOutput::forPdf(outputFileName_);
        else if (selected_ > 0)
            jobOutput_ = PrinterPageOutput::forPrinter(PrinterName());
        else
            throw vb::Error(484, QStringLiteral("Problem getting printer information from the system"));
    }
    return *jobOutput_;
}

int PegPrinter::dpi() const
{
    return page_ ? jobFormat_.dpi : dpiForQuality(quality_);
}

PageFormat PegPrinter::format() const
{
    if (page_)
        return jobFormat_;
    if (givenOutput_)
        return givenOutput_->format(dpi(), orientation_);
    if (!outputFileName_.isEmpty())
        return PrinterPageOutput::forPdf(outputFileName_)->format(dpi(), orientation_);
    if (selected_ > 0)
        return PrinterPageOutput::forPrinter(PrinterName())->format(dpi(), orientation_);
    return PageFormat{};
}

float PegPrinter::TwipsPerPixelX() const { return float(1440.0 / dpi()); }
float PegPrinter::TwipsPerPixelY() const { return float(1440.0 / dpi()); }

void PegPrinter::StartPrintDoc()
{
    if (page_)
        notPrinting(); // one job at a time
    jobOutput_.reset();
    PageOutput& out = output();
    const int jobDpi = dpiForQuality(quality_);
    jobFormat_ = out.format(jobDpi, orientation_);
    smallPlaced_.clear();
    out.begin(docName_, jobDpi, orientation_);
    activeOutput_ = &out;
    openPage();
}

void PegPrinter::openPage()
{
    // The next page reuses the raster of the last one unless the output kept it: a page is
    // the largest thing a job holds, and there is never a second one. A page drawn only in
    // parts has given their memory back already.
    QImage raster;
    bool white = false;
    if (page_) {
        raster = std::move(page_->image);
        white = page_->whole;
    }
    page_.reset();
    if (raster.size() == jobFormat_.pixels && raster.isDetached()) {
        if (white)
            whiten(raster);
    } else {
        raster = blankPage(jobFormat_.pixels);
        white = false;
    }
    if (raster.isNull()) { // no memory for a page: the job cannot go on
        activeOutput_->abort();
        activeOutput_ = nullptr;
        notPrinting();
    }
    page_ = std::make_unique<Page>(std::move(raster), jobFormat_.dpi, white);
}

PegPrinter::Page& PegPrinter::page()
{
    if (!page_)
        notPrinting();
    return *page_;
}

PegPrinter::Page& PegPrinter::drawingPage() const
{
    if (!page_)
        notPrinting();
    Page& current = *page_;
    if (!current.whole && !current.part) {
        whiten(current.image);
        current.whole = true;
    }
    return current;
}

void PegPrinter::beginPart(const QRect& area)
{
    Page& current = page();
    endPart();
    const QRect inside = area & current.image.rect();
    if (!current.whole) {
        whitenArea(current.image, inside);
        // Nothing drawn outside the part of a page drawn in parts is ever shown.
        current.dc.setVisibleArea(inside);
    }
    current.part = inside;
}

PlacedImage PegPrinter::copyPart(const QRect& rect) const
{
    if (!page_)
        notPrinting();
    const QRect inside = rect & page_->image.rect();
    if (inside.isEmpty())
        return {};
    return {page_->image.copy(inside), inside.topLeft()};
}

void PegPrinter::endPart()
{
    Page& current = page();
    if (!current.part)
        return;
    if (!current.whole)
        forgetRows(current.image, current.part->top(), current.part->bottom());
    current.dc.setVisibleArea(std::nullopt);
    current.part.reset();
}

PlacedImage PegPrinter::takePart(const QRect& rect)
{
    Page& current = page();
    const QRect inside = rect & current.image.rect();
    PlacedImage part;
    if (!inside.isEmpty())
        part = {current.whole ? current.image.copy(inside) : takeArea(current.image, inside), inside.topLeft()};
    endPart();
    return part;
}

void PegPrinter::place(PlacedImage part)
{
    Page& current = page();
    const QRect inside = QRect(part.at, part.image.size()) & current.image.rect();
    if (inside.isEmpty())
        return;
    if (inside.size() != part.image.size())
        part = {part.image.copy(inside.translated(-part.at)), inside.topLeft()};
    if (qsizetype(inside.width()) * inside.height() <= kSmallPixels) {
        // Equal small images are one image, stored once by the output.
        const auto same = std::find(smallPlaced_.begin(), smallPlaced_.end(), part.image);
        if (same != smallPlaced_.end())
            part.image = *same;
        else
            smallPlaced_.push_back(part.image);
    }
    current.placed.push_back(std::move(part));
}

// A page drawn only in parts has no raster of its own: its placed images are all it holds.
void PegPrinter::closePage()
{
    Page& current = page();
    endPart();
    activeOutput_->addPage(current.whole ? current.image : QImage(), current.placed);
}

void PegPrinter::NewPage()
{
    closePage();
    openPage();
}

void PegPrinter::EndPrintDoc()
{
    try {
        closePage();
        activeOutput_->end();
    } catch (...) {
        AbortPrintDoc();
        throw;
    }
    page_.reset();
    activeOutput_ = nullptr;
}

void PegPrinter::AbortPrintDoc()
{
    if (!page_)
        return;
    activeOutput_->abort();
    page_.reset();
    activeOutput_ = nullptr;
}

gdi::Dc& PegPrinter::hdc()
{
    return drawingPage().dc;
}

int PegPrinter::hdcHandle()
{
    return hdc().handle();
}

const QImage& PegPrinter::pageImage() const
{
    return drawingPage().image;
}

double PegPrinter::toPixelsX(double v) const
{
    return scaleMode_ == 1 ? v / TwipsPerPixelX() : v;
}

double PegPrinter::toPixelsY(double v) const
{
    return scaleMode_ == 1 ? v / TwipsPerPixelY() : v;
}

void PegPrinter::PrintPicture(double x, double y, double width, double height)
{
    Page& current = drawingPage();
    // The box is measured from the paper's edge; the page raster starts at the printable
    // area's corner.
    const double left = toPixelsX(x) - LMargin() / TwipsPerPixelX();
    const double top = toPixelsY(y) - TMargin() / TwipsPerPixelY();
    const QRect target(nearest(left), nearest(top), nearest(toPixelsX(width)), nearest(toPixelsY(height)));
    std::optional<QRgb> key;
    if (picTransparent_)
        key = toolkit::toQRgb(picTransparentColor_);
    toolkit::drawPictureThroughClip(current.image, current.dc.clipRegion(), target, picture_, picture_.rect(), key);
}

void PegPrinter::DrawLine(double x1, double y1, double x2, double y2, toolkit::OLE_COLOR colour, bool box, bool fill)
{
    Page& current = drawingPage();
    const QPoint a(nearest(toPixelsX(x1)), nearest(toPixelsY(y1)));
    const QPoint b(nearest(toPixelsX(x2)), nearest(toPixelsY(y2)));
    const QRgb rgb = toolkit::toQRgb(colour);
    const auto clip = current.dc.clipRegion();
    if (box && fill) {
        toolkit::fillThroughClip(current.image, clip, toolkit::rectSpanning(a, b), rgb);
        return;
    }
    if (box)
        toolkit::drawBoxThroughClip(current.image, clip, toolkit::rectSpanning(a, b), rgb, 1);
    else
        toolkit::drawLineThroughClip(current.image, clip, a, b, rgb, 1);
}

} // namespace printing
