/*
 * Times how fast a gdi::Dc moves pixels from one QImage to another, next to a QPainter doing the
 * same stretch. Each benchmark builds its images and device contexts before its loop, so that work
 * is not timed. registerAll binds sizes and raster operations to the functions, and main hands it
 * to runBenchmarks, which calls it once the QApplication exists.
 */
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
    // qRgb keeps the low 8 bits of each channel, so the shades repeat past 255: x = 300 gives red
    // 44.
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
    // Selected for every operation, though SrcCopy and SrcInvert combine only source and target.
    dc.selectBrush(gdi::Brush{gdi::BrushStyle::Solid, 0x3C5AF0});
    for (auto _ : state)
        dc.stretchBlt(0, 0, kTarget, kTarget, from, 0, 0, sourceSize, sourceSize, op);
}

// A picture of 8-bit indices into two colours (as a monochrome bitmap's are) and-ed onto the
// whole target.
void indexedTransfer(benchmark::State& state)
{
    QImage source(kTarget, kTarget, QImage::Format_Indexed8);
    // setPixel refuses an index beyond the colour table, so the table gets its entries first.
    source.setColorCount(256);
    for (int y = 0; y < kTarget; ++y)
        for (int x = 0; x < kTarget; ++x)
            source.setPixel(x, y, uint((x ^ y) & 1));
    // Under SrcAnd index 0, black, clears the target pixel and index 1, white, keeps it. The
    // transfer source points at this vector, which must outlive the loop.
    const std::vector<QRgb> colors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QImage target = picture(kTarget);
    gdi::Dc dc(&target);
    const gdi::Dc::TransferSource from{source, source.rect(), &colors};
    for (auto _ : state)
        dc.transfer(QRect(0, 0, kTarget, kTarget), &from, gdi::RasterOp::SrcAnd);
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
        // The painter begins and ends within each timed pass, whereas drawImage above reuses one
        // Dc.
        QPainter painter(&target);
        painter.drawImage(QRect(0, 0, kTarget, kTarget), source);
    }
}

void registerAll()
{
    benchmark::RegisterBenchmark("Dc::stretchBlt/200->600", transfer, kSource, gdi::RasterOp::SrcCopy);
    benchmark::RegisterBenchmark("Dc::bitBlt/600/SrcCopy", transfer, kTarget, gdi::RasterOp::SrcCopy);
    benchmark::RegisterBenchmark("Dc::bitBlt/600/SrcInvert", transfer, kTarget, gdi::RasterOp::SrcInvert);
    benchmark::RegisterBenchmark("Dc::bitBlt/600/Index0xB8", transfer, kTarget, gdi::RasterOp(0x00B8074A));
    benchmark::RegisterBenchmark("Dc::transfer/600/Indices/SrcAnd", indexedTransfer);
    benchmark::RegisterBenchmark("Dc::drawImage/200->600", drawImage);
    benchmark::RegisterBenchmark("QPainter::drawImage/200->600", qtDrawImage);
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, registerAll);
}
