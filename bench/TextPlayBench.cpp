#include <QByteArray>
#include <QImage>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "BenchMain.h"
#include "WmfBuilder.h"
#include "gdi/Dc.h"
#include "gdi/WorkTally.h"
#include "metafile/Metafile.h"
#include "metafile/MetafilePlayer.h"

namespace {

// A picture of four lines of a thousand small characters each on a frame 1000 units square,
// the lines starting inside the frame and running far past it (or, aligned right, coming from
// far before it): what shows is a few hundred letters a line. Below the frame nothing shows;
// the picture without its texts is what whitening the image costs. (The measure prices every
// letter as the costliest one, so a picture of much more text is refused.)
constexpr int kFrame = 1000;
constexpr int kLines = 4;
constexpr int kCharacters = 1000;

enum class Layout { Upright, Turned, AlignedRight, Underlined, Hidden, Blank };

QByteArray longLine()
{
    const QByteArray words = "Round buttons for a face of every kind! ";
    QByteArray line;
    while (line.size() < kCharacters)
        line += words;
    line.truncate(kCharacters);
    return line;
}

metafile::Metafile longTexts(Layout layout)
{
    wmftest::WmfBuilder b(1);
    b.windowOrg(0, 0).windowExt(kFrame, kFrame);
    QByteArray font;
    for (int w : {-12, 0, layout == Layout::Turned ? 450 : 0, 0, 400})
        font += char(w & 0xFF), font += char((w >> 8) & 0xFF);
    font += QByteArray(8, '\0');
    if (layout == Layout::Underlined)
        font[11] = 1; // the underline byte
    b.rawRecord(0x02FB, font + "DejaVu Sans").select(0);
    b.record(0x0102, {1}); // transparent background
    if (layout == Layout::AlignedRight)
        b.record(0x012E, {2});
    const QByteArray line = longLine();
    for (int i = 0; i < (layout == Layout::Blank ? 0 : kLines); ++i) {
        const int y = layout == Layout::Hidden ? 2 * kFrame : 10 + i * kFrame / kLines;
        const int x = layout == Layout::AlignedRight ? kFrame - 10 : (layout == Layout::Turned ? 10 + i * 20 : 10);
        b.textOut(x, layout == Layout::Turned ? kFrame - 10 : y, line);
    }
    return *metafile::read(b.bytes(std::array{0, 0, kFrame, kFrame}, 1440));
}

void playLongTexts(benchmark::State& state, Layout layout)
{
    const metafile::Metafile m = longTexts(layout);
    const int side = int(state.range(0));
    const gdi::work::Tally before = gdi::work::tally();
    // One image for every play: a fresh one of a 3-inch button at 1200 dpi would cost its
    // pages' first touch, more than the play.
    QImage image(side, side, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        gdi::Dc dc(&image);
        if (!metafile::play(dc, m, {0, 0, side, side}))
            state.SkipWithError("the play stopped");
    }
    // The work of one play: letters laid out, letters outlined and character outlines made.
    const gdi::work::Tally& after = gdi::work::tally();
    const auto perPlay = [&](int64_t done) { return benchmark::Counter(double(done), benchmark::Counter::kAvgIterations); };
    state.counters["letters"] = perPlay(after.placed - before.placed);
    state.counters["outlined"] = perPlay(after.letters - before.letters);
    state.counters["glyphs"] = perPlay(after.glyphs - before.glyphs);
}

void registerAll()
{
    const std::pair<const char*, Layout> layouts[] = {{"upright", Layout::Upright},
                                                      {"turned", Layout::Turned},
                                                      {"right", Layout::AlignedRight},
                                                      {"underlined", Layout::Underlined},
                                                      {"belowTheFrame", Layout::Hidden},
                                                      {"noText", Layout::Blank}};
    for (const auto& [name, layout] : layouts) {
        const std::string title = std::string("longTexts/") + name;
        // A preview of a 2.25-inch button on screen, and a 3-inch button printed at 1200 dpi.
        benchmark::RegisterBenchmark(title.c_str(), playLongTexts, layout)
            ->Arg(216)
            ->Arg(3600)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, registerAll);
}
