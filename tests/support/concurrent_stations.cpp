/*
 * Runs each station on its own thread and connection and holds them at a latch until the last is
 * set up, so that their work overlaps.
 */
#include "concurrent_stations.h"

#include "platform/db/connection.h"

#include <exception>
#include <latch>
#include <thread>

namespace testsupport {

std::vector<std::string> runStationsTogether(const QString& connectionString, int stations,
                                             const StationSetUp& setUp)
{
    std::latch start(stations);
    std::vector<std::string> failures(static_cast<std::size_t>(stations));
    std::vector<std::thread> threads;
    for (int station = 0; station < stations; ++station)
        threads.emplace_back([&, station] {
            bool arrived = false;
            try {
                // Qt SQL connections belong to the thread that made them.
                db::Connection own(connectionString);
                own.open();
                const StationWork work = setUp(own, station);
                arrived = true;
                start.arrive_and_wait();
                work();
            } catch (const std::exception& error) {
                // Each thread writes only its own slot, so the vector needs no lock.
                failures[std::size_t(station)] = error.what();
                // A station that fails in its set-up must still be counted, or the others would
                // wait forever; one that fails in its work was counted already.
                if (!arrived)
                    start.count_down();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    return failures;
}

}  // namespace testsupport
