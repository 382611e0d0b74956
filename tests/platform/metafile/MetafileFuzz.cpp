// libFuzzer target for the metafile reader and player (see README.md in this folder).

#include "metafile/MetafilePicture.h"
#include "metafile/MetafilePlayer.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

// Qt's font database keeps fontconfig's patterns until the process ends; the leak checker
// at exit would report them as ours.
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

// Reads the bytes as a metafile and, when they hold one, plays it upright, half-turned and
// through an elliptic clip, and renders it quarter-turned.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<metafile::Metafile> m = metafile::read(bytes);
    if (!m)
        return 0;
    QImage page(96, 64, QImage::Format_RGB32);
    page.fill(Qt::white);
    gdi::Dc dc(&page);
    metafile::play(dc, *m, {4, 4, 92, 60});
    metafile::play(dc, *m, {92, 60, 4, 4});
    dc.selectClipRegion(gdi::Region::ellipse(0, 0, 96, 64));
    metafile::play(dc, *m, {0, 0, 96, 64});
    (void)metafile::render(&*m, {40, 60}, 1, 0xF0F0F0);
    return 0;
}
