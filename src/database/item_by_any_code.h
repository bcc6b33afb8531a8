#pragma once

#include "core/decimal.h"

#include <QString>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// How a typed or scanned code found its item, in the order they are tried.
enum class ItemCodeKind { ItemCode = 1, LinkedCode = 2, SerialNumber = 3 };

// The item a code names, with what document lines take from it.
struct FoundItem {
    QString itemId;
    ItemCodeKind kind = ItemCodeKind::ItemCode;
    QString description;
    QString stockUnit;
    // Sale taxes 1 to 5: the rate and refundable account of each class;
    // no rate for a tax whose class is not set.
    std::array<std::optional<core::Decimal>, 5> taxRates;
    std::array<QString, 5> refundableAccounts;
};

// The item whose item code, linked code (barcode, own code without dashes)
// or serial number is `code`, tried in that order, so one code always finds
// the same item: a serial shared by several items finds the lowest item
// code. nullopt for an empty or unknown code; database failures throw.
std::optional<FoundItem> findItemByAnyCode(db::Connection& connection, const QString& code);

}  // namespace database
