/*
 * Runs the selected benchmarks through many separate calls of Google Benchmark, each with a filter
 * made of exact names, so that the two sides of a comparison can alternate. A listing call first
 * turns the command line's filter into a map from function name to listed name, and the pairs, the
 * machine-speed loops and the rest are picked from that map. One reporter serves all the measuring
 * calls; its runs have to be taken after a call, or they would mix with those of the next. The
 * library's global flags steer these calls, so they are changed for the pairs and put back before
 * the rest runs.
 */
#include "paired_run.h"

#include "comparison.h"
#include "summary_table.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <iomanip>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The library's own flags, which Initialize set from the command line: each
// repetition of a pair is a call of one repetition, and the selected names
// are found by a listing call.
namespace benchmark {
extern bool FLAGS_benchmark_list_tests;
extern int32_t FLAGS_benchmark_repetitions;
extern bool FLAGS_benchmark_enable_random_interleaving;
}  // namespace benchmark

namespace bench {

namespace {

// A prefix: a function whose name starts with it counts as a machine-speed loop.
const char* const kMachineSpeed = "MachineSpeed";

struct Timing {
    std::string name;  // the function's name, without the run's options
    double wall = 0;   // seconds per iteration
    double cpu = 0;
};

// The console report that prints the machine once and keeps each call's
// runs, in the order they ran.
class PairedReporter : public benchmark::ConsoleReporter {
public:
    // In colour only on a terminal, as the library's own report.
    explicit PairedReporter(std::size_t nameWidth)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), nameWidth_(nameWidth)
    {
    }

    bool ReportContext(const Context& context) override
    {
        // The library reports the context at every call, and false would make it skip the
        // benchmarks, so later calls print nothing and still return true.
        if (contextShown_)
            return true;
        contextShown_ = true;
        Context wide = context;
        // The library measures the width from the names of this call alone, often a single one.
        // The longest selected name is used instead, so that the rows of later calls line up under
        // the same header.
        wide.name_field_width = std::max(wide.name_field_width, nameWidth_);
        return ConsoleReporter::ReportContext(wide);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Aggregates such as a mean are no measurement of their own, and a failed run has no
            // usable time. The test for zero iterations also guards the divisions below. Runs
            // skipped here are still printed.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            // The library gives the time of all iterations together: 0.5 s over 100 iterations is
            // kept as 0.005.
            latest_.push_back({run.run_name.function_name, run.real_accumulated_time / double(run.iterations),
                               run.cpu_accumulated_time / double(run.iterations)});
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Hands over the runs gathered since the last take and leaves the list empty for the next
    // call.
    std::vector<Timing> takeRuns() { return std::exchange(latest_, {}); }

private:
    std::size_t nameWidth_;
    bool contextShown_ = false;
    std::vector<Timing> latest_;
};

// A name as a filter that selects it alone.
std::string exactly(const std::vector<std::string>& names)
{
    // Characters with a meaning in a regular expression get a backslash, so "a.b" becomes "a\.b"
    // and matches only itself.
    static const std::regex special(R"([\\^$.|?*+()\[\]{}])");
    // The library accepts a match anywhere in a name. Without the anchors "Scan/1" would select
    // "Scan/10" too; {"Scan/1", "Sort"} gives "^(Scan/1|Sort)$".
    std::string pattern = "^(";
    for (std::size_t i = 0; i < names.size(); ++i)
        pattern += (i ? "|" : "") + std::regex_replace(names[i], special, R"(\$&)");
    return pattern + ")$";
}

// A listed name less the options that the library appends to it
// ("/iterations:1", "/manual_time"), so the function's name that a
// comparison gives.
std::string functionName(const std::string& listed)
{
    static const std::regex option(
        "/((min_time|min_warmup_time|iterations|repeats|threads):[^/]*|manual_time|real_time|process_time)$");
    std::string name = listed;
    // The expression matches only at the end, so each pass takes off the last option:
    // "Save/iterations:1/manual_time" becomes "Save/iterations:1", then "Save". A part such as
    // "/SQLite" is no option and stays.
    for (std::smatch found; std::regex_search(name, found, option);)
        name.erase(std::size_t(found.position(0)));
    return name;
}

// The benchmarks the command line's filter selects, by the function's name,
// each with the name it is listed under.
std::map<std::string, std::string> selectedBenchmarks()
{
    std::ostringstream names;
    benchmark::ConsoleReporter listing;
    listing.SetOutputStream(&names);
    // While this is set the library writes the names, one to a line, and runs nothing. It has to
    // be cleared again, or every later call would list instead of measure.
    benchmark::FLAGS_benchmark_list_tests = true;
    benchmark::RunSpecifiedBenchmarks(&listing, benchmark::GetBenchmarkFilter());
    benchmark::FLAGS_benchmark_list_tests = false;
    std::map<std::string, std::string> selected;
    std::istringstream lines(names.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            selected.emplace(functionName(line), line);
    return selected;
}

// The first field of the file is the average over one minute: "0.52 0.58 0.59 ..." gives "0.52".
// Where the file can't be opened the result is "?".
std::string loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "?";
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.value(0).toStdString();
}

void printSpread(std::ostream& out, const std::string& name, std::vector<double> values, const char* unit)
{
    if (values.empty())
        return;
    // These point into values, which stays in place because median sorts a copy of its own.
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    out << "  " << std::left << std::setw(22) << name << std::right << std::fixed << std::setprecision(2)
        << std::setw(4) << values.size() << " runs  " << std::setw(8) << *lowest << "  " << std::setw(8)
        << median(values) << "  " << std::setw(8) << *highest << unit << "\n";
}

class PairedRun {
public:
    PairedRun(std::ostream& out, std::map<std::string, std::string> selected)
        : out_(out), selected_(std::move(selected)), reporter_(nameWidth())
    {
        for (const auto& [function, listed] : selected_)
            if (function.rfind(kMachineSpeed, 0) == 0)
                machineSpeed_.push_back(listed);
    }

    void run()
    {
        // The command line's repetitions become the number of pairs, so 7 repetitions give 7 runs
        // of each side.
        const int pairs = benchmark::FLAGS_benchmark_repetitions;
        const bool interleaved = benchmark::FLAGS_benchmark_enable_random_interleaving;
        // runOnce accepts exactly one run from a call, so the library must not repeat by itself
        // here.
        benchmark::FLAGS_benchmark_repetitions = 1;
        benchmark::FLAGS_benchmark_enable_random_interleaving = false;
        std::vector<SummaryRow> rows;
        for (const Comparison& comparison : comparisons()) {
            const auto measured = selected_.find(comparison.measured);
            const auto baseline = selected_.find(comparison.baseline);
            // With only one side selected there is nothing to compare. That side isn't noted in
            // paired_, so runTheRest still runs it.
            if (measured == selected_.end() || baseline == selected_.end())
                continue;
            paired_.push_back(measured->second);
            paired_.push_back(baseline->second);
            out_ << "\n== " << comparison.label << " (load " << sampleLoad() << ")\n";
            SideTimes measuredTimes, baselineTimes;
            for (int k = 0; k < pairs; ++k) {
                // Pair 0 runs measured then baseline, pair 1 baseline then measured. Each time
                // goes to the list of its side, whatever the order, so entry k of both lists comes
                // from the same pair.
                const bool first = measuredRunsFirst(std::size_t(k));
                // When the first side fails the second isn't run. When the second fails, the first
                // side's list is one longer, and judgePairs leaves such an extra time out.
                if (!runOnce(first ? measured->second : baseline->second, first ? measuredTimes : baselineTimes)
                    || !runOnce(first ? baseline->second : measured->second, first ? baselineTimes : measuredTimes))
                    break;
            }
            // A comparison that stopped early gets its row too, from the pairs it completed.
            rows.push_back(summaryRow(comparison.label, comparison.goal, measuredTimes, baselineTimes));
            printPairs(rows.back().pairs);
            runMachineSpeed();
        }
        // Restored before runTheRest, whose benchmarks follow the command line's repetitions and
        // interleaving.
        benchmark::FLAGS_benchmark_repetitions = pairs;
        benchmark::FLAGS_benchmark_enable_random_interleaving = interleaved;
        runTheRest(!rows.empty());
        printSummary(out_, rows);
        out_ << "\nMachine speed during the run (runs, fastest, median, slowest)\n";
        for (const auto& [name, times] : machineTimes_)
            printSpread(out_, name, times, " ms");
        printSpread(out_, "load (1 minute)", loads_, "");
    }

private:
    std::size_t nameWidth() const
    {
        std::size_t width = 10;
        for (const auto& entry : selected_)
            width = std::max(width, entry.second.size());
        return width;
    }

    std::string sampleLoad()
    {
        const std::string load = loadAverage();
        // The text goes into the heading, the number into the closing spread; a "?" counts as 0
        // there.
        loads_.push_back(std::atof(load.c_str()));
        return load;
    }

    // One repetition of one benchmark; false when it gave no time.
    bool runOnce(const std::string& listed, SideTimes& times)
    {
        benchmark::RunSpecifiedBenchmarks(&reporter_, exactly({listed}));
        const std::vector<Timing> runs = reporter_.takeRuns();
        // A failed benchmark leaves no run, as the reporter skips it; one registered with its own
        // repetitions can leave several.
        if (runs.size() != 1) {
            out_ << "   " << listed << " gave no time: the comparison stops here\n";
            return false;
        }
        times.wall.push_back(runs.front().wall);
        times.cpu.push_back(runs.front().cpu);
        return true;
    }

    void printPairs(const PairedVerdict& verdict)
    {
        out_ << "   pairs:";
        for (const double ratio : verdict.ratios)
            out_ << " " << ratioText(ratio);
        out_ << "; median " << ratioText(verdict.median) << " (" << ratioText(verdict.lowest) << " to "
             << ratioText(verdict.highest) << ")\n";
    }

    void runMachineSpeed()
    {
        if (machineSpeed_.empty())
            return;
        benchmark::RunSpecifiedBenchmarks(&reporter_, exactly(machineSpeed_));
        keepMachineSpeed();
    }

    void keepMachineSpeed()
    {
        // runTheRest passes through here with other benchmarks among the runs, hence the test of
        // the name. Seconds become milliseconds: 0.0042 is kept as 4.2.
        for (const Timing& run : reporter_.takeRuns())
            if (run.name.rfind(kMachineSpeed, 0) == 0)
                machineTimes_[run.name].push_back(run.wall * 1000);
    }

    // Whatever is selected and in no pair, the machine-speed loops too when
    // no comparison ran.
    void runTheRest(bool machineSpeedRan)
    {
        std::vector<std::string> rest;
        for (const auto& [function, listed] : selected_) {
            const bool machine = function.rfind(kMachineSpeed, 0) == 0;
            // paired_ holds listed names, so the listed name is looked up, while the prefix is
            // tested on the function's name.
            if (std::find(paired_.begin(), paired_.end(), listed) == paired_.end() && !(machine && machineSpeedRan))
                rest.push_back(listed);
        }
        if (rest.empty())
            return;
        out_ << "\n== the benchmarks in no comparison\n";
        benchmark::RunSpecifiedBenchmarks(&reporter_, exactly(rest));
        keepMachineSpeed();
    }

    std::ostream& out_;
    // Must stay declared before reporter_: members are initialised in this order, and nameWidth()
    // reads the map to build the reporter.
    std::map<std::string, std::string> selected_;
    PairedReporter reporter_;
    std::vector<std::string> machineSpeed_;
    std::vector<std::string> paired_;
    std::map<std::string, std::vector<double>> machineTimes_;
    std::vector<double> loads_;
};

}  // namespace

void runPaired(std::ostream& out)
{
    // Has to come before selectedBenchmarks, which clears this flag when it is done.
    if (benchmark::FLAGS_benchmark_list_tests) {
        benchmark::RunSpecifiedBenchmarks();
        return;
    }
    PairedRun(out, selectedBenchmarks()).run();
}

}  // namespace bench
