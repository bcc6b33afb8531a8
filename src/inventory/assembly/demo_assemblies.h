#pragma once

namespace db {
class Connection;
}

namespace inventory::assembly {

// A bill of materials for the last item: two of the first item and half of
// the second, of which a tenth comes back as a by-product; and, at the
// location the inventory options fix, today's assembly of three made from
// it at cost.
// Adds nothing when the company holds bills already or lacks a location
// or three items.
void addAssembliesDemo(db::Connection& company);

}  // namespace inventory::assembly
