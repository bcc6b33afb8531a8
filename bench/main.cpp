#include "comparison.h"

#include <QCoreApplication>

#include <iostream>

// Runs the benchmarks, then prints each comparison's ratio against its goal.
// Qt SQL loads its drivers through the application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printComparisons(std::cout);
    return 0;
}
