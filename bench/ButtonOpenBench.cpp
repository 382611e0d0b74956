// Opening a button file of n small shapes into a new document window, through the real
// open road and element controls: the time per element should stay flat as n grows.
#include "ButtonFile.h"
#include "CommonDialog.h"
#include "HeadlessProgram.h"
#include "clsButton.h"
#include "frmButton.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// n shapes of 300 x 300 twips in a row of rows, each stacked behind the one before.
QByteArray buttonOfShapes(int n)
{
    qly::ButtonFileContent content{QStringLiteral("face.btn"), 0x00FFFFFF, {}};
    const auto w16 = [](int value) { return QVariant::fromValue(static_cast<short>(value)); };
    const auto colour = QVariant::fromValue<qint32>(0x0000FF);
    for (int i = 0; i < n; ++i) {
        content.records.append({qly::kShape, {w16(90 + i % 100 * 30), w16(90 + i / 100 % 100 * 30), w16(300),
                                              w16(300), w16(i % 16), w16(1), colour, w16(0), colour, colour, w16(1),
                                              w16(i % 32767 + 1)}});
    }
    return qly::encodeButtonFile(content);
}

void openShapes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("face.btn"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buttonOfShapes(n)) < 0)
        state.SkipWithError("cannot write the button file");
    file.close();
    for (auto _ : state) {
        auto* window = new qly::frmButton;
        window->document().OpenButton(path);
        state.PauseTiming();
        if (window->document().ZOrderList().size() != n)
            state.SkipWithError("the file did not open whole");
        delete window;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(openShapes)->Name("OpenButton/shapes")->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The peer's element: a child widget with an elliptic mask that shows a buffer painted when
// it is made.
class PeerShape : public QWidget {
public:
    PeerShape(QWidget* parent, QRect box, int seed) : QWidget(parent), buffer_(box.size(), QImage::Format_RGB32)
    {
        setGeometry(box);
        buffer_.fill(Qt::white);
        QPainter painter(&buffer_);
        painter.setBrush(QColor::fromRgb(QRgb(0xFF0000 + seed % 16)));
        painter.drawEllipse(buffer_.rect().adjusted(0, 0, -1, -1));
        painter.end();
        setMask(QRegion(rect(), QRegion::Ellipse));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, buffer_); }

private:
    QImage buffer_;
};

// The same number of 20 x 20 pixel children at the same places on a shown face, painted once.
void qtPeerShapes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* face = new QWidget;
        face->resize(400, 400);
        face->show();
        for (int i = 0; i < n; ++i) {
            auto* shape = new PeerShape(face, QRect(6 + i % 100 * 2, 6 + i / 100 % 100 * 2, 20, 20), i);
            shape->show();
        }
        face->repaint();
        state.PauseTiming();
        delete face;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(qtPeerShapes)->Name("QtPeer/shapes")->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    QTemporaryDir home;
    startHeadlessProgram(home);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
