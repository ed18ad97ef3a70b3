#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>

#include "bench/ratioreport.h"

// The window side needs an application object; the offscreen platform keeps
// the runs free of any display.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform and the missing audio device warn on every
    // window and every sound; only real failures belong among the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatios(std::cout);
    return 0;
}
