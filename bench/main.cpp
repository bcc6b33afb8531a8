#include "bench_database.h"
#include "comparison.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

// Runs the benchmarks, then prints each comparison's ratio against its goal.
// Qt SQL loads its drivers through the application object; reports paint
// text, which needs a GUI application (offscreen unless a platform is set).
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Repetitions unless the command line chooses: the ratios are read from
    // the fastest and the median run, not from one run.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(bench::kRepetitions);
    const bool chosen = std::any_of(arguments.begin(), arguments.end(), [](const char* a) {
        return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    });
    if (!chosen)
        arguments.push_back(repetitions.data());
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    bench::ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printComparisons(std::cout);
    bench::releaseAll();
    return 0;
}
