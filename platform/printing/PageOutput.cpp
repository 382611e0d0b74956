#include "PageOutput.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DrawnPieces.h"
#include "PageInk.h"
#include "PageRaster.h"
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

// How long the print system's client may take to copy a job to its queue.
constexpr int kSubmitMs = 120000;

// The PDF writer does not report a failed write (a full disk, a size limit); a file that was
// written to its end closes with the end-of-file mark.
bool completePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

// The run-time's file error for a failed write of the PDF file; its description names no
// path, the caller knows the file. A missing entry where the file is made is its folder.
[[noreturn]] void fileError(int errorCode)
{
    vb::raise(vb::fileErrorNumber(errorCode == ENOENT ? ENOTDIR : errorCode));
}

// How often a ".part" that its last job moved into place just then is made again.
constexpr int kClaimAttempts = 3;

// The ".part" file a PDF is written into, made and locked before the PDF writer opens it by
// name; the lock lasts the job. Another live job's file is left alone (error 55); one that
// nobody holds is a killed job's, which this job writes over.
int claimPart(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            fileError(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            vb::raise(vb::kFileAlreadyOpen);
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    vb::raise(vb::kFileAlreadyOpen);
}

// The PDF writer does not say why a write failed. One byte more at the file's end fails in
// the same way while the cause lasts (a full disk, a file size limit); a byte that goes
// through leaves the cause unknown.
int whyCutShort(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    return ::pwrite(fd, "\n", 1, info.st_size) < 0 ? errno : EIO;
}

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

void ImagePageOutput::begin(const QString& docName, int dpi, int orientation)
{
    pages_.clear();
    docName_ = docName;
    pixels_ = format(dpi, orientation).pixels;
    ended_ = aborted_ = false;
}

void ImagePageOutput::addPage(const QImage& raster, const std::vector<PlacedImage>& placed)
{
    if (placed.empty() && !raster.isNull()) {
        pages_.push_back(raster);
        return;
    }
    QImage page = raster.isNull() ? whitePage(pixels_) : raster.copy();
    QPainter painter(&page);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const PlacedImage& part : placed)
        painter.drawImage(part.at, part.image);
    painter.end();
    pages_.push_back(std::move(page));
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

// The PDF being written and the painter on it. The printer writes PDF for any destination;
// the file only becomes a printout or the user's PDF in end().
struct PrinterPageOutput::Job {
    std::unique_ptr<QTemporaryFile> spool; // a printer's job; none for a PDF
    QString path;
    int part = -1;          // a PDF's ".part" file, held while the job lives
    bool delivered = false; // the ".part" file took the PDF's name
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    int dpi = kDefaultDpi;
    bool firstPage = true;
    std::unique_ptr<DrawnPieces> drawn;

    // Where pixels of the job's resolution go on the printer's page: a printer that does not
    // take the job's resolution still gets the page at its size.
    QRectF target(const QRect& pixels) const
    {
        const double scale = double(printer.resolution()) / dpi;
        return QRectF(pixels.left() * scale, pixels.top() * scale, pixels.width() * scale, pixels.height() * scale);
    }

    ~Job()
    {
        if (painter.isActive())
            painter.end();
        if (part < 0)
            return;
        if (!delivered)
            QFile::remove(path);
        ::close(part);
    }
};

std::unique_ptr<PrinterPageOutput> PrinterPageOutput::forPrinter(const QString& printerName)
{
    return std::unique_ptr<PrinterPageOutput>(new PrinterPageOutput(printerName, {}, {}));
}

std::unique_ptr<PrinterPageOutput> PrinterPageOutput::forPdf(const QString& path, QMarginsF marginInches)
{
    return std::unique_ptr<PrinterPageOutput>(new PrinterPageOutput({}, path, marginInches));
}

PrinterPageOutput::PrinterPageOutput(QString printerName, QString pdfPath, QMarginsF pdfMargins)
    : printerName_(std::move(printerName)), pdfPath_(std::move(pdfPath)), pdfMargins_(pdfMargins)
{
}

PrinterPageOutput::~PrinterPageOutput()
{
    abort();
}

QPageLayout PrinterPageOutput::pageLayout(int orientation) const
{
    const auto turn = orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!pdfPath_.isEmpty())
        return QPageLayout(QPageSize(QPageSize::Letter), turn, pdfMargins_, QPageLayout::Inch);
    QPrinter printer(QPrinterInfo::printerInfo(printerName_), QPrinter::HighResolution);
    printer.setPageOrientation(turn);
    return printer.pageLayout();
}

PageFormat PrinterPageOutput::format(int dpi, int orientation) const
{
    // The layout is already turned; the paper and margins go in as they lie.
    const QPageLayout layout = pageLayout(orientation);
    const QSizeF paper = layout.fullRect(QPageLayout::Inch).size();
    const QRectF paint = layout.paintRect(QPageLayout::Inch);
    const QMarginsF margins(paint.left(), paint.top(), paper.width() - paint.right(), paper.height() - paint.bottom());
    return formatOf(paper, margins, dpi, kPortrait);
}

void PrinterPageOutput::begin(const QString& docName, int dpi, int orientation)
{
    abort();
    if (pdfPath_.isEmpty() && QPrinterInfo::printerInfo(printerName_).isNull())
        noPrinter();
    auto job = std::make_unique<Job>();
    job->dpi = dpi;
    if (pdfPath_.isEmpty()) {
        // Private to the user until the print system has taken it.
        job->spool = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("quillory-job-XXXXXX.pdf")));
        if (!job->spool->open())
            printerError();
        job->path = job->spool->fileName();
    } else {
        // Written beside its place and moved there when complete, so no reader ever sees half
        // a file.
        job->path = pdfPath_ + QStringLiteral(".part");
        job->part = claimPart(job->path);
    }
    job->printer.setOutputFormat(QPrinter::PdfFormat);
    job->printer.setOutputFileName(job->path);
    job->printer.setPageLayout(pageLayout(orientation));
    job->printer.setResolution(dpi);
    job->printer.setDocName(docName);
    job->printer.setFullPage(false);
    if (!job->painter.begin(&job->printer))
        printerError();
    // Flate, never JPEG: edges of text and cut circles stay exact.
    job->painter.setRenderHint(QPainter::LosslessImageRendering);
    job_ = std::move(job);
}

void PrinterPageOutput::addPage(const QImage& raster, const std::vector<PlacedImage>& placed)
{
    if (!job_)
        printerError();
    if (!job_->firstPage && !job_->printer.newPage())
        printerError();
    job_->firstPage = false;
    if (!raster.isNull())
        drawRaster(raster);
    for (const PlacedImage& part : placed)
        job_->painter.drawImage(job_->target(QRect(part.at, part.image.size())), part.image);
}

void PrinterPageOutput::drawRaster(const QImage& page)
{
    const QImage raster = page.format() == QImage::Format_RGB32 ? page : page.convertToFormat(QImage::Format_RGB32);
    if (!job_->drawn) // an eighth of the page for pieces that later pages may repeat
        job_->drawn = std::make_unique<DrawnPieces>(raster.sizeInBytes() / 8);
    const auto pageDone = qScopeGuard([this] { job_->drawn->pageDone(); });
    for (const QRect& piece : inkedPieces(raster, inkCutFor(job_->dpi))) {
        // A view of the page's own pixels; only what later pages may repeat is copied.
        const QImage pixels(raster.constScanLine(piece.top()) + piece.left() * 4, piece.width(), piece.height(),
                            raster.bytesPerLine(), QImage::Format_RGB32);
        job_->painter.drawImage(job_->target(piece), job_->drawn->imageFor(pixels));
    }
}

void PrinterPageOutput::end()
{
    if (!job_)
        printerError();
    // Taken out of the output: the job is over whether it is delivered or fails, and a failed
    // one leaves nothing behind when it goes out of scope.
    const std::unique_ptr<Job> job = std::move(job_);
    if (!job->painter.end() || !completePdf(job->path)) {
        if (job->spool)
            printerError();
        fileError(whyCutShort(job->part));
    }
    if (job->spool) {
        submit(*job);
    } else {
        if (::rename(QFile::encodeName(job->path).constData(), QFile::encodeName(pdfPath_).constData()) != 0)
            fileError(errno);
        job->delivered = true;
    }
}

void PrinterPageOutput::abort() noexcept
{
    job_.reset();
}

void PrinterPageOutput::submit(const Job& job) const
{
    // The print system's own client copies the finished file to the queue before it returns;
    // names travel as arguments, never through a shell.
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), printerName_, QStringLiteral("-t"), job.printer.docName(),
                                   QStringLiteral("--"), job.path});
    if (!lp.waitForFinished(kSubmitMs) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        lp.kill();
        lp.waitForFinished();
        printerError();
    }
}

} // namespace printing
