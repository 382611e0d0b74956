#include "PageOutput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

#include "runtime/RuntimeError.h"

namespace printing {
namespace {

constexpr int kPrinterError = 482;

constexpr int kNoPrinter = 484;

[[noreturn]] void printerError()
{
    throw vb::Error(kPrinterError, QStringLiteral("Printer error"));
}

[[noreturn]] void noPrinter()
{
    throw vb::Error(kNoPrinter, QStringLiteral("Problem getting printer information from the system"));
}

PageFormat formatOf(QSizeF paperInches, QMarginsF marginInches, int dpi, int orientation)
{
    if (orientation == kLandscape) {
        paperInches.transpose();
        marginInches = QMarginsF(marginInches.top(), marginInches.right(), marginInches.bottom(), marginInches.left());
    }
    const double width = paperInches.width() - marginInches.left() - marginInches.right();
    const double height = paperInches.height() - marginInches.top() - marginInches.bottom();
    PageFormat format;
    format.dpi = dpi;
    format.pixels = QSize(std::max(1, int(std::floor(width * dpi))), std::max(1, int(std::floor(height * dpi))));
    format.LMargin = float(marginInches.left() * 1440.0);
    format.TMargin = float(marginInches.top() * 1440.0);
    return format;
}

// US Letter with a quarter inch all round, the page of the PDF output.
const QSizeF kLetterInches(8.5, 11.0);
const QMarginsF kPdfMarginInches(0.25, 0.25, 0.25, 0.25);

} // namespace

int dpiForQuality(int quality)
{
    switch (quality) {
    case -1: return 150;
    case -2: return 300;
    case -3: return 600;
    case -4: return 1200;
    default: return quality >= 72 ? std::min(quality, kMaxDpi) : kDefaultDpi;
    }
}

// --- pages as images ---

ImagePageOutput::ImagePageOutput(QSizeF paperInches, QMarginsF marginInches)
    : paper_(paperInches), margins_(marginInches)
{
}

PageFormat ImagePageOutput::format(int dpi, int orientation) const
{
    return formatOf(paper_, margins_, dpi, orientation);
}

void ImagePageOutput::begin(const QString& docName, int, int)
{
    pages_.clear();
    docName_ = docName;
    ended_ = aborted_ = false;
}

void ImagePageOutput::addPage(const QImage& page)
{
    pages_.push_back(page);
}

void ImagePageOutput::end()
{
    ended_ = true;
}

void ImagePageOutput::abort() noexcept
{
    pages_.clear();
    aborted_ = true;
}

// --- pages for a printer or a PDF file ---

std::unique_ptr<PrinterPageOutput> PrinterPageOutput::forPrinter(const QString& printerName)
{
    return std::unique_ptr<PrinterPageOutput>(new PrinterPageOutput(printerName, {}));
}

std::unique_ptr<PrinterPageOutput> PrinterPageOutput::forPdf(const QString& path)
{
    return std::unique_ptr<PrinterPageOutput>(new PrinterPageOutput({}, path));
}

PrinterPageOutput::PrinterPageOutput(QString printerName, QString pdfPath)
    : printerName_(std::move(printerName)), pdfPath_(std::move(pdfPath))
{
}

PrinterPageOutput::~PrinterPageOutput() = default;

PageFormat PrinterPageOutput::format(int dpi, int orientation) const
{
    if (!pdfPath_.isEmpty())
        return formatOf(kLetterInches, kPdfMarginInches, dpi, orientation);
    QPrinter printer(QPrinterInfo::printerInfo(printerName_), QPrinter::HighResolution);
    printer.setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.fullRect(QPageLayout::Inch).size();
    const QRectF paint = layout.paintRect(QPageLayout::Inch);
    const QMarginsF margins(paint.left(), paint.top(), paper.width() - paint.right(), paper.height() - paint.bottom());
    // formatOf turns the paper itself; hand it the portrait view.
    if (orientation == kLandscape)
        return formatOf(paper.transposed(),
                        QMarginsF(margins.bottom(), margins.left(), margins.top(), margins.right()), dpi, orientation);
    return formatOf(paper, margins, dpi, orientation);
}

void PrinterPageOutput::begin(const QString& docName, int dpi, int orientation)
{
    if (pdfPath_.isEmpty() && QPrinterInfo::printerInfo(printerName_).isNull())
        noPrinter();
    if (!pdfPath_.isEmpty() && !QFileInfo(QFileInfo(pdfPath_).absolutePath()).isDir())
        printerError();
    docName_ = docName;
    dpi_ = dpi;
    orientation_ = orientation;
    pages_.clear();
}

void PrinterPageOutput::addPage(const QImage& page)
{
    // A page of white paper compresses to almost nothing; waiting pages stay small.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!page.save(&buffer, "PNG", 90))
        printerError();
    pages_.push_back(std::move(bytes));
}

void PrinterPageOutput::end()
{
    try {
        deliver();
    } catch (...) {
        abort();
        throw;
    }
    pages_.clear();
}

void PrinterPageOutput::abort() noexcept
{
    pages_.clear();
}

std::unique_ptr<QPrinter> PrinterPageOutput::makePrinter(const QString& partialPdf) const
{
    std::unique_ptr<QPrinter> printer;
    if (pdfPath_.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printerName_), QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(partialPdf);
        printer->setPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, kPdfMarginInches, QPageLayout::Inch));
    }
    printer->setPageOrientation(orientation_ == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setResolution(dpi_);
    printer->setDocName(docName_);
    printer->setFullPage(false);
    return printer;
}

bool PrinterPageOutput::paintPages(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool ok = true;
    for (size_t i = 0; i < pages_.size() && ok; ++i) {
        QImage page;
        ok = (i == 0 || printer.newPage()) && page.loadFromData(pages_[i], "PNG");
        // A printer that does not take the job's resolution still gets the page at its size.
        const double scale = double(printer.resolution()) / dpi_;
        if (ok)
            painter.drawImage(QRectF(0, 0, page.width() * scale, page.height() * scale), page);
    }
    if (!ok)
        printer.abort();
    painter.end();
    return ok;
}

void PrinterPageOutput::deliver()
{
    if (pdfPath_.isEmpty()) {
        if (!paintPages(*makePrinter({})))
            printerError();
        return;
    }
    // The PDF is written beside its place and moved there when complete, so no reader ever
    // sees half a file and a failed job leaves none.
    const QString partial = pdfPath_ + QStringLiteral(".part");
    const bool ok = paintPages(*makePrinter(partial));
    if (ok) {
        QFile::remove(pdfPath_);
        if (QFile::rename(partial, pdfPath_))
            return;
    }
    QFile::remove(partial);
    printerError();
}

} // namespace printing
