#pragma once

#include "core/decimal.h"
#include "pos/adjustments/plan_shares.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// A message box a side check shows: the exclamation titled with the host's
// caption, or for `error` the error icon titled "Error".
struct SideNotice {
    QString text;
    bool error = false;
};

// What a check of a side found: `passed`, the name to show (when the check
// came so far) and the message box to show, if any.
struct SideCheck {
    bool passed = false;
    std::optional<QString> name;
    std::optional<SideNotice> notice;
};

// The name of a location; nothing when there is none. Throws when the read fails.
std::optional<QString> locationName(db::Connection& connection, std::int64_t locId);

// One customer side of an adjustment: the collection account of its
// location and type, and its customer's shares and balance. They stay as the
// last successful check left them until the next one replaces them, also
// when the screen starts a new adjustment. Failed reads throw.
class CustomerSide {
public:
    // The type is a collection type of the location whose control account
    // is set and has sub ledgers.
    SideCheck checkType(db::Connection& connection, std::int64_t location, const QString& typeId);
    // The customer is a sub ledger of the side's collection account; takes
    // his plan's shares and his balance. Not checked (passed false, no name,
    // no notice) while the location, type or customer is missing.
    SideCheck checkCustomer(db::Connection& connection, std::int64_t location, const QString& typeId,
                            std::int64_t customerId);

    const QString& collectionAccount() const { return collectionAccount_; }
    core::Decimal balance() const { return balance_; }
    AmountParts split(core::Decimal amount) const { return shares_.split(amount); }

private:
    QString collectionAccount_;
    PlanShares shares_;
    core::Decimal balance_;
};

// A customer's first plan header under the type at the location gives the shares.
PlanShares customerShares(db::Connection& connection, std::int64_t location, const QString& typeId,
                          std::int64_t customerId);

}  // namespace pos
