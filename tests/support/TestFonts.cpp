/*
 * Registers a fixed set of system fonts for a test process and hands out its temporary home
 * folder.
 */
#include "TestFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace qlytest {

void loadTestFonts()
{
    static const char* const files[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    };
    for (const char* file : files) {
        // Needs the application object to exist already; a file that cannot be loaded gives -1.
        if (QFontDatabase::addApplicationFont(QString::fromUtf8(file)) < 0) {
            std::fprintf(stderr, "test font missing: %s (run scripts/setup.sh)\n", file);
            std::exit(2);
        }
    }
}

QString testHome()
{
    // Created on the first call, so later calls return the same path; removed at normal exit.
    static QTemporaryDir dir;
    return dir.path();
}

} // namespace qlytest
