#pragma once

#include "costing/repair/cost_repair_filter.h"

#include <QString>

#include <functional>

namespace costing {

// The cost repair: walks the inventory ledger of a location item by item in
// date order, keeps a running average cost per item and writes it into the
// selected issue lines, setting their documents back to unposted. It reads
// the rows as they stood at its start (one read transaction) and rewrites
// each item in one transaction of its own connection: a failure rolls that
// item back and names it, the items before it stay repaired.
class CostRepair {
public:
    struct Result {
        int items = 0;
        int linesRewritten = 0;
        bool stopped = false;
    };
    // Rows done of all rows in the range: at the start (with the first
    // item), then after each hundredth of them (as an item starts or after
    // a row), and at the end.
    using Progress = std::function<void(int done, int total, const QString& itemId)>;
    // Asked before each item: true ends the run there.
    using StopRequested = std::function<bool()>;

    explicit CostRepair(QString connectionString) : connectionString_(std::move(connectionString)) {}

    // Throws core::Error with the item and document that failed.
    Result run(const CostRepairFilter& filter, const Progress& progress = {},
               const StopRequested& stopRequested = {}) const;

private:
    QString connectionString_;
};

}  // namespace costing
