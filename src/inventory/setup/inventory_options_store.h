#pragma once

#include "inventory/setup/inventory_options.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace inventory {

// ICSETUP, the integrated marks of GLBOOKS and the Inventory Setup texts
// of the rights catalogue, kept together.
class InventoryOptionsStore {
public:
    explicit InventoryOptionsStore(db::Connection& connection) : connection_(connection) {}

    // The first row; values that the lists or boxes can not show keep the
    // defaults of InventoryOptions. Nothing when ICSETUP is empty.
    std::optional<InventoryOptions> load() const;
    // The locations as the list shows them: id and name, by name.
    std::vector<std::pair<int, QString>> locations() const;
    // Inventory accounts are kept per segment: the link level is fixed.
    bool accountLinkLocked() const;

    // A percentage that is no number, or a withholding account not in the
    // chart of accounts; empty when the options may be saved.
    QString saveMessage(const InventoryOptions& options) const;
    // In one transaction: updates the first row (adds one, with
    // SalesLinkOn 1, to an empty table), marks exactly the named books
    // integrated and gives the catalogue entries the new names.
    // Throws core::Error.
    void save(const InventoryOptions& options);

private:
    db::Connection& connection_;
};

}  // namespace inventory
