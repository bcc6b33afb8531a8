#include "comparison.h"

#include <QGuiApplication>

#include <iostream>

// Runs the benchmarks, then prints each comparison's ratio against its goal.
// Qt SQL loads its drivers through the application object; reports paint
// text, which needs a GUI application (offscreen unless a platform is set).
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printComparisons(std::cout);
    return 0;
}
