#pragma once

namespace db {
class Connection;
}

namespace inventory::consumptions {

// At the location the inventory options fix (the first one without
// options), charged to the first cost centre: today's consumption of two
// of the first item and an adjustment writing off one of the second at its
// cost. Adds nothing when the company holds consumptions already or lacks
// a location, a cost centre or two items.
void addConsumptionsDemo(db::Connection& company);

}  // namespace inventory::consumptions
