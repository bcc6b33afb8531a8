#pragma once

namespace db {
class Connection;
}

namespace inventory::gatepasses {

// A repair shop as party, a returnable outward pass of one of the first
// item sent to it, and the inward pass that brings it back. Adds nothing
// when the company holds gate passes already or has no item.
void addGatePassesDemo(db::Connection& company);

}  // namespace inventory::gatepasses
