#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "QtShapePeer.h"
#include "drawing/modGradient.h"
#include "gdi/Region.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "shape/lumShape.h"
#include "toolkit/EllipseRings.h"
#include "toolkit/PictureBuffer.h"

namespace {

// A shape of 3000 x 3000 twips: 200 x 200 screen pixels, and 1800 x 1800 pixels when printed
// into a 3-inch cell at 600 dpi.
constexpr int kTwips = 3000;
constexpr int kScreenPixels = kTwips / 15;
constexpr int kCellTwips = 3 * 1440;
constexpr int kPagePixels = 3 * 600;
constexpr int32_t kWhite = 0xFFFFFF, kBlue = 0xFF0000;

void applyGradient(benchmark::State& state, int style)
{
    toolkit::PictureBuffer buffer;
    buffer.setScaleMode(1);
    const lumpack::RECT rect{0, 0, kTwips - 1, kTwips - 1};
    for (auto _ : state)
        lumpack::modGradient::ApplyGradient(buffer, rect, style, kWhite, kBlue, 15.0f, false);
    state.SetItemsProcessed(state.iterations() * kScreenPixels * kScreenPixels);
}

// The ellipse styles keep the rings' coverage for the next paint of the same shape; dropping
// it before every paint measures the first paint of a shape.
void applyGradientFirstPaint(benchmark::State& state, int style)
{
    toolkit::PictureBuffer buffer;
    buffer.setScaleMode(1);
    const lumpack::RECT rect{0, 0, kTwips - 1, kTwips - 1};
    for (auto _ : state) {
        toolkit::EllipseRings::forgetKeptCoverage();
        lumpack::modGradient::ApplyGradient(buffer, rect, style, kWhite, kBlue, 15.0f, false);
    }
    state.SetItemsProcessed(state.iterations() * kScreenPixels * kScreenPixels);
}

// Only the outlines of a first paint's rings, as Qt's stroker makes them before filling them:
// the rings of styles 14 and 15 on a 200-pixel square, one pixel apart, two pixels wide. Their
// pixels are Qt's, so this is as fast as a first paint of those styles can be made.
void qtStrokeRings(benchmark::State& state)
{
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    const QPointF centre(kScreenPixels / 2 + 0.5, kScreenPixels / 2 + 0.5);
    for (auto _ : state) {
        for (int radius = 0; radius <= kScreenPixels / 2; ++radius) {
            QPainterPath ring;
            ring.addEllipse(centre, radius, radius);
            benchmark::DoNotOptimize(stroker.createStroke(ring));
        }
    }
    state.SetItemsProcessed(state.iterations() * kScreenPixels * kScreenPixels);
}

struct ShapeOnFace {
    QWidget face;
    lumpack::lumShape* shape;
    explicit ShapeOnFace(int fill) : shape(new lumpack::lumShape(&face))
    {
        face.resize(kScreenPixels, kScreenPixels);
        shape->Move(0, 0, kTwips, kTwips);
        shape->setShape(lumpack::lumShapeStar);
        shape->setForeFillStyle(fill);
        face.show();
    }
};

void refreshShape(benchmark::State& state, int fill)
{
    ShapeOnFace f(fill);
    for (auto _ : state)
        f.shape->Refresh();
    state.SetItemsProcessed(state.iterations() * kScreenPixels * kScreenPixels);
}

void printShape(benchmark::State& state, int fill)
{
    ShapeOnFace f(fill);
    f.shape->Refresh();
    f.shape->setPrinterHeight(kCellTwips);
    f.shape->setPrinterLeft(1440);
    f.shape->setPrinterTop(1440);
    f.shape->setPrinterWidth(kCellTwips);
    printing::PegPrinter printer{QStringList{}, nullptr};
    printer.setPageOutput(std::make_unique<printing::ImagePageOutput>(QSizeF(11, 8.5), QMarginsF(0.25, 0.25, 0.25, 0.25)));
    printer.setPrintQuality(-3);
    printer.StartPrintDoc();
    printing::PrinterObject prn;
    // The host's cut circle; the element fills the face, so the factor is the cell over it.
    const int cell = 1440 * 600 / 1440;
    printer.hdc().selectClipRegion(gdi::Region::ellipse(cell, cell, cell + kPagePixels, cell + kPagePixels));
    const float scale = float(kCellTwips) / float(kTwips);
    for (auto _ : state) {
        float sx = scale, sy = scale;
        f.shape->subPrint(&printer, &prn, sx, sy);
    }
    printer.AbortPrintDoc();
    state.SetItemsProcessed(state.iterations() * kPagePixels * kPagePixels);
}

// The peer: Qt's own gradient over the same pixels; the floor: a plain fill.
void qtGradient(benchmark::State& state, int pixels, bool radial)
{
    QImage image(pixels, pixels, QImage::Format_RGB32);
    QLinearGradient linear(0, 0, 0, pixels);
    QRadialGradient round(pixels / 2.0, pixels / 2.0, pixels / 2.0);
    for (QGradient* g : {static_cast<QGradient*>(&linear), static_cast<QGradient*>(&round)}) {
        g->setColorAt(0, Qt::white);
        g->setColorAt(1, Qt::blue);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), radial ? QBrush(round) : QBrush(linear));
    }
    state.SetItemsProcessed(state.iterations() * pixels * pixels);
}

void qtFill(benchmark::State& state, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_RGB32);
    for (auto _ : state)
        image.fill(Qt::blue);
    state.SetItemsProcessed(state.iterations() * pixels * pixels);
}

// A five-pointed star filling the element's square, as the peer's outline.
QPainterPath star(int pixels)
{
    QPainterPath path;
    const QPointF centre(pixels / 2.0, pixels / 2.0);
    for (int k = 0; k < 10; ++k) {
        const double radius = (k % 2 ? 0.19 : 0.5) * pixels, angle = -M_PI / 2 + k * M_PI / 5;
        const QPointF p = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        k == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void qtStarPeer(benchmark::State& state)
{
    qtFillPathAndMask(state, star(kScreenPixels), QSize(kScreenPixels, kScreenPixels));
}

std::string named(const char* prefix, int number, const char* suffix = "")
{
    std::string name(prefix);
    name += std::to_string(number);
    name += suffix;
    return name;
}

void registerAll()
{
    for (int pixels : {kScreenPixels, kPagePixels}) {
        benchmark::RegisterBenchmark(named("QPainter linear gradient/", pixels, "px").c_str(), qtGradient, pixels, false);
        benchmark::RegisterBenchmark(named("QPainter radial gradient/", pixels, "px").c_str(), qtGradient, pixels, true);
        benchmark::RegisterBenchmark(named("QImage::fill/", pixels, "px").c_str(), qtFill, pixels);
    }
    benchmark::RegisterBenchmark("Qt peer: fillPath gradient + setMask/star 200px", qtStarPeer);
    for (int style = 0; style < 20; ++style)
        benchmark::RegisterBenchmark(named("ApplyGradient/style:", style).c_str(), applyGradient, style);
    for (int style : {14, 15})
        benchmark::RegisterBenchmark(named("ApplyGradient/style:", style, " first paint").c_str(),
                                     applyGradientFirstPaint, style);
    benchmark::RegisterBenchmark("Qt stroker alone: style 14/15 rings 200px", qtStrokeRings);
    for (int fill = 0; fill <= 4; ++fill)
        benchmark::RegisterBenchmark(named("lumShape.Refresh/fill:", fill).c_str(), refreshShape, fill);
    for (int fill = 0; fill <= 4; ++fill)
        benchmark::RegisterBenchmark(named("lumShape.subPrint/fill:", fill).c_str(), printShape, fill);
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, registerAll);
}
