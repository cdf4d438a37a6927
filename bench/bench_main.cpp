// Benchmarks run with a QApplication on the offscreen platform, so that the
// windows can be created without a display.
#include "bench/benchhjalp.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The programs a benchmark starts end at their first paint.
    setenv("NUTRAVA_SLUT_VID_FORSTA_MALNING", "1", 1);
    StartaStartare();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
