/*
 * Times a text element's Refresh for twenty pairs of back and fore fill styles, beside two ways of
 * drawing the same text with Qt. The element is created and set up by name through objects, so
 * main registers its library first. The peers use the same text and pixel size, one with a plain
 * drawText, the other by filling an outline and masking a widget.
 */
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

#include "QtShapePeer.h"
#include "objects/Dispatch.h"
#include "objects/ObjectFactory.h"

namespace {

// Forty characters on two lines, in an element of 3000 x 1000 twips (200 x 67 pixels).
const QString kText = QStringLiteral("Round buttons for a\r\nface of every kind!");
constexpr int kWidthTwips = 3000;
constexpr int kHeightTwips = 1000;
// Given to Fore3DStyle in every pair, so each Refresh time includes this effect.
constexpr int kDropShadow = 5;

void refreshText(benchmark::State& state, int back, int fore)
{
    QWidget window;
    QWidget* element = objects::createObject("Lumetra.lumText", &window);
    objects::let(element, "Width", float(kWidthTwips));
    objects::let(element, "Height", float(kHeightTwips));
    objects::let(element, "Text", kText);
    objects::let(element, "BackFillStyle", back);
    objects::let(element, "ForeFillStyle", fore);
    objects::let(element, "Fore3DStyle", kDropShadow);
    for (auto _ : state)
        objects::call(element, "Refresh");
}

// The peer: Qt drawing the same text in the element's default font into an image of its size.
void qtDrawText(benchmark::State& state)
{
    // Adding 14 rounds the height up to whole pixels: 1000 / 15 is 66.7 and gives 67. The width
    // divides evenly into 200.
    QImage image(kWidthTwips / 15, (kHeightTwips + 14) / 15, QImage::Format_RGB32);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(21.75);
    for (auto _ : state) {
        // Cleared in each pass, so the text doesn't pile up on that of the pass before.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop, kText);
    }
}

// The fair peer: the text's outline filled with a gradient and set as the widget's mask.
void qtTextPeer(benchmark::State& state)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(21.75);
    QPainterPath outline;
    // addText sets a single line on a given baseline, so the text is split and each line placed
    // one line spacing below the last, the first at the font's ascent.
    const QStringList lines = kText.split(QStringLiteral("\r\n"));
    const QFontMetricsF metrics(font);
    for (int i = 0; i < lines.size(); ++i)
        outline.addText(0, metrics.ascent() + i * metrics.lineSpacing(), font, lines[i]);
    // The outline is built once, before the helper receives the benchmark state, so making it is
    // not timed.
    qtFillPathAndMask(state, outline, QSize(kWidthTwips / 15, (kHeightTwips + 14) / 15));
}

void registerAll()
{
    benchmark::RegisterBenchmark("QPainter::drawText", qtDrawText);
    benchmark::RegisterBenchmark("Qt peer: fillPath gradient + setMask/text", qtTextPeer);
    for (int back = 0; back <= 4; ++back) {
        for (int fore = 0; fore <= 3; ++fore) {
            const std::string name =
                "lumText.Refresh/back:" + std::to_string(back) + "/fore:" + std::to_string(fore);
            // The name carries both styles, as in lumText.Refresh/back:2/fore:1, so a filter on
            // the command line can pick a single pair.
            benchmark::RegisterBenchmark(name.c_str(), refreshText, back, fore);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (objects::registerLibrary(QCoreApplication::applicationDirPath() + "/liblumpack.so") != objects::kOk)
        return 1;
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
