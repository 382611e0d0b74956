// The floor of printing a sheet through QPrinter: a plain Qt process that places one
// ready-made button face in the six slots of a landscape Letter sheet and writes it to a PDF
// at 600 dpi, lossless, the way the program's print job hands its pixels to the printer. It
// neither opens a button nor draws one; what it costs is what any sheet printed through
// QPrinter costs at least. Meant to be timed as a whole process beside sheet_print_bench:
//
//   sheet_pdf_peer FACE.png OUT.pdf
//
// The face is read before the sheet is started; the time that took goes to the error output,
// to be taken off the process's time.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cstdio>

namespace {

constexpr int kDpi = 600;
// Slot origins in page pixels at 600 dpi: three columns, two rows.
constexpr int kColumns = 3;
constexpr int kRows = 2;
constexpr int kPitch = 1700;

bool printSheet(const QImage& face, const QString& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    printer.setResolution(kDpi);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::LosslessImageRendering);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column)
            painter.drawImage(QPoint(column * kPitch, row * kPitch), face);
    }
    return painter.end();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sheet_pdf_peer FACE.png OUT.pdf\n");
        return 2;
    }
    QElapsedTimer reading;
    reading.start();
    // A face of its own, as a freshly drawn one is: nothing of it is in memory yet.
    const QImage face = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    std::fprintf(stderr, "face read in %.1f ms\n", double(reading.nsecsElapsed()) / 1e6);
    if (face.isNull()) {
        std::fprintf(stderr, "the face could not be read\n");
        return 1;
    }
    return printSheet(face, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
