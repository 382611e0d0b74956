#include <QImage>
#include <QPainter>

#include "BenchMain.h"
#include "gdi/Dc.h"

namespace {

// A 200 x 200 picture stretched onto 600 x 600 pixels, and 600 x 600 pixels copied whole.
constexpr int kSource = 200;
constexpr int kTarget = 600;

QImage picture(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, qRgb(x, y, x ^ y));
    return image;
}

// A picture of sourceSize pixels square transferred onto the whole target.
void transfer(benchmark::State& state, int sourceSize, gdi::RasterOp op)
{
    QImage source = picture(sourceSize);
    QImage target(kTarget, kTarget, QImage::Format_RGB32);
    gdi::Dc from(&source);
    gdi::Dc dc(&target);
    for (auto _ : state)
        dc.stretchBlt(0, 0, kTarget, kTarget, from, 0, 0, sourceSize, sourceSize, op);
}

void drawImage(benchmark::State& state)
{
    const QImage source = picture(kSource);
    QImage target(kTarget, kTarget, QImage::Format_RGB32);
    gdi::Dc dc(&target);
    for (auto _ : state)
        dc.drawImage(QRect(0, 0, kTarget, kTarget), source, source.rect(), std::nullopt);
}

// The peer: Qt stretching the same picture without smoothing.
void qtDrawImage(benchmark::State& state)
{
    const QImage source = picture(kSource);
    QImage target(kTarget, kTarget, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QRect(0, 0, kTarget, kTarget), source);
    }
}

void registerAll()
{
    benchmark::RegisterBenchmark("Dc::stretchBlt/200->600", transfer, kSource, gdi::RasterOp::SrcCopy);
    benchmark::RegisterBenchmark("Dc::bitBlt/600/SrcInvert", transfer, kTarget, gdi::RasterOp::SrcInvert);
    benchmark::RegisterBenchmark("Dc::drawImage/200->600", drawImage);
    benchmark::RegisterBenchmark("QPainter::drawImage/200->600", qtDrawImage);
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, registerAll);
}
