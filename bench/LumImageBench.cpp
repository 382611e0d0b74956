/*
 * Times an image element refreshing from a JPEG turned by 90 degrees and from a metafile, beside
 * Qt reading, turning and stretching the same JPEG. main writes both files into one temporary
 * folder before the benchmarks run, and these find them there by name. The pictures are computed
 * from pixel positions and loop counts, so every run measures the same content.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "WmfBuilder.h"
#include "objects/Dispatch.h"
#include "objects/ObjectFactory.h"

namespace {

// A 1600 x 1200 photograph-like JPEG and a metafile of about 2,000 records, shown in an
// element of 3000 x 3000 twips (200 x 200 pixels).
constexpr int kBoxTwips = 3000;
constexpr int kBoxPixels = kBoxTwips / 15;

// Made on the first call, which main reaches after creating the application, and shared by the
// writers and the benchmarks. The folder is removed when the program ends.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString writeJpeg()
{
    QImage picture(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // Format_RGB32 stores each pixel as one 32-bit QRgb, so a row can be written directly.
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb(x * 255 / 1600, y * 255 / 1200, (x ^ y) & 0xFF);
    }
    const QString path = folder().filePath("photo.jpg");
    picture.save(path, "JPG", 85);
    return path;
}

// 400 rounds of a brush, its selection, a rectangle, an ellipse and its deletion.
QString writeMetafile()
{
    wmftest::WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(2000, 2000);
    for (int i = 0; i < 400; ++i) {
        // Both stay below 1900, so a rectangle 100 wide ends within the window of 2000: i = 52
        // gives x = 24 and y = 856.
        const int x = (i * 37) % 1900, y = (i * 53) % 1900;
        // The unsigned product wraps at 32 bits and its low 24 make the colour, 0x3779B1 for i =
        // 1. A new metafile object takes the lowest free slot, so slot 0 is right each round only
        // because remove(0) frees it.
        b.brush(uint32_t(i * 2654435761u) & 0xFFFFFF).select(0);
        b.rectangle(x, y, x + 100, y + 60).ellipse(y, x, y + 80, x + 80).remove(0);
    }
    const QString path = folder().filePath("clipart.wmf");
    wmftest::WmfBuilder::write(path, b.bytes(std::array{0, 0, 2000, 2000}, 1440));
    return path;
}

void refreshPicture(benchmark::State& state, const QString& name, int angle)
{
    QWidget window;
    QWidget* element = objects::createObject("Lumetra.lumImage", &window);
    objects::let(element, "Width", float(kBoxTwips));
    objects::let(element, "Height", float(kBoxTwips));
    objects::let(element, "FilePath", folder().path());
    objects::let(element, "FileName", name);
    objects::let(element, "RotationAngle", angle);
    for (auto _ : state)
        objects::call(element, "Refresh");
}

// The peer: Qt reading the same JPEG and stretching it, turned, into an image of the size.
void qtReadAndStretch(benchmark::State& state)
{
    QImage target(kBoxPixels, kBoxPixels, QImage::Format_RGB32);
    for (auto _ : state) {
        QImageReader reader(folder().filePath("photo.jpg"));
        const QImage picture = reader.read();
        QPainter painter(&target);
        // The turn alone sends (x, y) to (y, -x), above the image. Moving down by 200 first brings
        // it back in: the corner (200, 0) lands on (0, 0).
        painter.translate(0, kBoxPixels);
        painter.rotate(-90);
        painter.drawImage(QRect(0, 0, kBoxPixels, kBoxPixels), picture);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (objects::registerLibrary(QCoreApplication::applicationDirPath() + "/liblumpack.so") != objects::kOk)
        return 1;
    writeJpeg();
    writeMetafile();
    benchmark::RegisterBenchmark("QImageReader+QPainter/jpeg", qtReadAndStretch);
    benchmark::RegisterBenchmark("lumImage.Refresh/jpeg", refreshPicture, QStringLiteral("photo.jpg"), 90);
    benchmark::RegisterBenchmark("lumImage.Refresh/wmf", refreshPicture, QStringLiteral("clipart.wmf"), 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
