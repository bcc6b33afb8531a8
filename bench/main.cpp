#include "bench_database.h"
#include "paired_run.h"
#include "paired_verdict.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

// Runs the benchmarks, each comparison as pairs, then prints each
// comparison's verdict against its goal. Qt SQL loads its drivers through
// the application object; reports paint text, which needs a GUI application
// (offscreen unless a platform is set).
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Repetitions, which make the pairs, unless the command line chooses.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(bench::kMinimumPairs);
    const bool chosen = std::any_of(arguments.begin(), arguments.end(), [](const char* a) {
        return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    });
    if (!chosen)
        arguments.push_back(repetitions.data());
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    bench::runPaired(std::cout);
    benchmark::Shutdown();
    bench::releaseAll();
    return 0;
}
