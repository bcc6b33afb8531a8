#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace testsupport {

// A station of a race between processes: the test executable started again
// as "<it> --station <name> <arguments>…" runs the station's function
// instead of the tests, each process a workstation of its own. The function
// sets up, calls waitForStart(), works, and gives its report (printed for
// the test to read).
using StationMain = std::function<QString(const QStringList& arguments)>;

// Registers a station under its name, at static initialisation:
//   const testsupport::StationRegistration kConsumer("consume", consume);
struct StationRegistration {
    StationRegistration(const char* name, StationMain main);
};

// In the test main: runs the station the command line names, giving the
// process's exit code; nothing when the command line names none.
std::optional<int> runNamedStation(int argc, char** argv);

// Inside a station: tells the test it is ready, and waits until every
// station is.
void waitForStart();

// Starts the station in `processes` processes, lets them all go at once
// when all are ready, waits for them and gives each one's report. Throws
// std::runtime_error with the station's errors when one fails or hangs.
std::vector<QString> raceStationProcesses(const char* name, int processes, const QStringList& arguments);
// The same for stations that report a count: the sum of their counts.
int raceCountingStations(const char* name, int processes, const QStringList& arguments);

// A station's saves, `times` of them: the count saved, as its report. A
// store's result that is neither a number nor the refusal `expected` fails
// the station.
template <class Save>
QString savesCounted(int times, const QString& expected, Save save)
{
    int saved = 0;
    for (int i = 0; i < times; ++i) {
        const auto result = save();
        if (result.number)
            ++saved;
        else if (!result.refusal || result.refusal->message != expected)
            throw std::runtime_error("neither saved nor refused as expected");
    }
    return QString::number(saved);
}

}  // namespace testsupport
