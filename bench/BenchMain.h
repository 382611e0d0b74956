#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

// The main of a benchmark program drawing headless at the scale of 96 dpi: registers its
// lines and runs those the command line picks.
inline int runBenchmarks(int argc, char** argv, void (*registerAll)())
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
