#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace testsupport {

// What one station does once all have started, and how it gets ready: on
// its own thread with its own connection to the database, as a workstation.
using StationWork = std::function<void()>;
using StationSetUp = std::function<StationWork(db::Connection& own, int station)>;

// Sets every station up, starts their work at the same moment and waits
// for all; gives each station's failure ("" for none).
std::vector<std::string> runStationsTogether(const QString& connectionString, int stations,
                                             const StationSetUp& setUp);

}  // namespace testsupport
