#pragma once

#include "inventory/movements/transfers/transfer_document.h"
#include "inventory/movements/transfers/transfer_refusal.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace common {
class Inventory;
}

namespace db {
class Connection;
}

namespace inventory::transfers {

// The from-location: one of ICLOC that the user may transfer from. With
// AllowLocID off only the current location is one, unasked.
std::optional<TransferRefusal> fromLocationRefusal(const common::Inventory& inventory, const QString& user,
                                                   std::int64_t locId);
// The to-location: one of ICLOC that the user may transfer to.
std::optional<TransferRefusal> toLocationRefusal(const common::Inventory& inventory, const QString& user,
                                                 std::int64_t locId);
// Both locations, for a load, save or delete of a stored transfer.
std::optional<TransferRefusal> locationsRefusal(const common::Inventory& inventory, const QString& user,
                                                std::int64_t fromLocId, std::int64_t toLocId);

// The checks before a save: both locations given and apart, a quantity,
// every line's above 0.
std::optional<TransferRefusal> documentRefusal(const TransferDocument& document);

// Dates, figures the columns hold, items of the master in units of their own.
std::optional<TransferRefusal> inputRefusal(db::Connection& connection, const TransferDocument& document);

}  // namespace inventory::transfers
