/*
 * Times the warped text element redrawing itself for the screen and printing itself to an image
 * page, beside Qt filling a plain text outline at both sizes. The element is reached only by name,
 * through the calls of objects, so main registers its library before any benchmark runs. Four
 * shapes are measured, each once through Refresh and once through subPrint.
 */
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "objects/Dispatch.h"
#include "objects/ObjectFactory.h"
#include "printing/PageOutput.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"

namespace {

// "QUILLORY BUTTONS" on an element of 3000 x 3000 twips: 200 pixels square on screen, 1250 on
// a page at 600 dpi.
const QString kText = QStringLiteral("QUILLORY BUTTONS");
constexpr float kSizeTwips = 3000;
constexpr int kScreenPixels = 200;
// 3000 twips are 3000 / 1440 inch, which at 600 dpi makes 1250 pixels.
constexpr int kPagePixels = 1250;

// The element is created with window as its parent and never deleted here, so window must outlive
// its use.
QWidget* artElement(QWidget& window, int shape)
{
    QWidget* element = objects::createObject("Curvix.lumCurvix", &window);
    objects::let(element, "Width", kSizeTwips);
    objects::let(element, "Height", kSizeTwips);
    objects::let(element, "Text", kText);
    objects::let(element, "Shape", shape);
    return element;
}

void refreshArt(benchmark::State& state, int shape)
{
    QWidget window;
    QWidget* element = artElement(window, shape);
    for (auto _ : state)
        objects::call(element, "Refresh");
}

void printArt(benchmark::State& state, int shape)
{
    QWidget window;
    QWidget* element = artElement(window, shape);
    printing::PegPrinter peg(QStringList{}, nullptr);
    peg.setPageOutput(std::make_unique<printing::ImagePageOutput>(QSizeF(3, 3), QMarginsF(0.25, 0.25, 0.25, 0.25)));
    peg.setPrintQuality(600);
    peg.StartPrintDoc();
    printing::PrinterObject prn;
    prn.setPrintQuality(600);
    // The printed size equals the element's own, 3000 twips to 3000, hence the scale factors of
    // 1.0 given to subPrint.
    objects::let(element, "PrinterWidth", kSizeTwips);
    objects::let(element, "PrinterHeight", kSizeTwips);
    for (auto _ : state) {
        QVariantList args{QVariant::fromValue<QObject*>(&peg), QVariant::fromValue<QObject*>(&prn), 1.0f, 1.0f};
        objects::call(element, "subPrint", args);
    }
    // One document stays open through all passes, so its start is not timed, and it is aborted
    // here rather than ended.
    peg.AbortPrintDoc();
}

// The peer: Qt filling the same text's outline, unwarped and stretched to the box, onto an
// image of the element's size.
void qtFillTextPath(benchmark::State& state, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_RGB32);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(500);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainterPath path;
        path.addText(0, 0, font, kText);
        const QRectF box = path.boundingRect();
        QTransform fit;
        // QTransform applies the later call first: the outline's top left corner moves to the
        // origin, then its box is scaled to pixels x pixels.
        fit.scale(pixels / box.width(), pixels / box.height());
        fit.translate(-box.left(), -box.top());
        QPainter painter(&image);
        painter.fillPath(fit.map(path), Qt::black);
    }
}

void registerAll()
{
    benchmark::RegisterBenchmark("QPainter::fillPath/screen", qtFillTextPath, kScreenPixels);
    benchmark::RegisterBenchmark("QPainter::fillPath/page", qtFillTextPath, kPagePixels);
    for (int shape : {2, 10, 13, 16}) {
        const std::string suffix = "/shape:" + std::to_string(shape);
        benchmark::RegisterBenchmark(("lumCurvix.Refresh" + suffix).c_str(), refreshArt, shape);
        benchmark::RegisterBenchmark(("lumCurvix.subPrint" + suffix).c_str(), printArt, shape);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The element comes from this library, so a failed registration ends the program with 1 before
    // anything is measured.
    if (objects::registerLibrary(QCoreApplication::applicationDirPath() + "/libCurvix.so") != objects::kOk)
        return 1;
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
