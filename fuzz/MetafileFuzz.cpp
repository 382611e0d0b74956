// libFuzzer target for the metafile reader and player (see "Fuzzing the metafile reader and
// player" in the README.md at the top of the repository).

#include "gdi/WorkTally.h"
#include "metafile/MetafilePicture.h"
#include "metafile/MetafilePlayer.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

// Fontconfig keeps the patterns Qt's font database and its fallback fonts ask for until the
// process ends. Fontconfig is built without frame pointers, so the leak checker's fast stacks
// end in its frames: suppressed are blocks fontconfig itself allocated, nothing of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "metafile_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv); // text needs the font database
    return 0;
}

// A page of the fuzzer's size filled with colour.
QImage page(QRgb colour)
{
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// An accepted picture on the largest box that prints, a 3-inch button at 1200 dpi: played
// whole, and its work (as the drawing code counts it, reading and measuring included) within
// what its measure prices. Upright through the button's circle, as on paper, or half-turned.
void playLargest(const QByteArray& bytes, bool turned)
{
    constexpr int kLargestBox = 3600;
    static QImage largest(kLargestBox, kLargestBox, QImage::Format_RGB32);
    static const gdi::Region circle = gdi::Region::ellipse(0, 0, kLargestBox, kLargestBox);
    gdi::Dc dc(&largest);
    if (!turned)
        dc.selectClipRegion(circle);
    const gdi::work::Tally before = gdi::work::tally();
    const std::optional<metafile::Metafile> m = metafile::read(bytes);
    const bool whole = metafile::play(dc, *m, turned ? gdi::Rect{kLargestBox, kLargestBox, 0, 0}
                                                      : gdi::Rect{0, 0, kLargestBox, kLargestBox});
    const double done = (gdi::work::tally() - before).total();
    const double priced = m->cost * double(metafile::kMeasureSide) * metafile::kMeasureSide;
    if (!whole || done > priced) {
        std::fprintf(stderr, "measure %g bounds work %g: %s\n", m->cost, done / priced, whole ? "no" : "stopped");
        std::abort();
    }
}

// Reads the bytes as a metafile and, when they hold one, plays it upright, half-turned and
// through an elliptic clip, and renders it quarter-turned. Playing is deterministic (twice
// onto equal pages gives equal pixels), a picture within the measure limit never stops part
// way and does no more work than its measure prices, and nothing lands outside the target's
// box or the context's clip.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<metafile::Metafile> m = metafile::read(bytes);
    if (!m)
        return 0;
    // A picture its measure accepts is drawn whole: no play of it reaches the safety stop.
    const bool accepted = m->cost <= metafile::kMaxPictureMeasure;
    if (accepted)
        playLargest(bytes, size % 2 != 0);
    QImage first = page(qRgb(255, 255, 255));
    QImage second = first;
    for (QImage* played : {&first, &second}) {
        gdi::Dc dc(played);
        const bool upright = metafile::play(dc, *m, {4, 4, 92, 60});
        const bool turned = metafile::play(dc, *m, {92, 60, 4, 4});
        if (accepted && !(upright && turned))
            std::abort();
    }
    if (first != second)
        std::abort();
    // Nothing is drawn outside the target's box.
    const QRect box(4, 4, 88, 56);
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (!box.contains(x, y) && first.pixel(x, y) != qRgb(255, 255, 255))
                std::abort();
        }
    }

    // Outside the clip the page keeps its colour, pixel for pixel.
    constexpr QRgb kUntouched = 0xFF010203;
    QImage clipped = page(kUntouched);
    const gdi::Region clip = gdi::Region::ellipse(8, 6, 88, 58);
    {
        gdi::Dc dc(&clipped);
        dc.selectClipRegion(clip);
        metafile::play(dc, *m, {0, 0, 96, 64});
    }
    for (int y = 0; y < clipped.height(); ++y) {
        for (int x = 0; x < clipped.width(); ++x) {
            if (!clip.contains(x, y) && clipped.pixel(x, y) != kUntouched)
                std::abort();
        }
    }
    (void)metafile::render(&*m, {40, 60}, 1, 0xF0F0F0);
    return 0;
}
