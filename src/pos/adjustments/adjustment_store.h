#pragma once

#include "pos/adjustments/adjustment.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// Saves, loads and deletes sale adjustments (PSADJ). A save or delete runs
// in one transaction on the connection (a save's own): the row, its voucher
// and the instalment updates of its customers (ClearInstallments) commit
// together or not at all; a failure rolls back and is rethrown.
class AdjustmentStore {
public:
    explicit AdjustmentStore(db::Connection& connection);

    // The number a new adjustment of the location would take now; 0 for
    // location 0. Throws when the read fails.
    std::int64_t nextDocNo(std::int64_t locId);
    std::optional<Adjustment> load(std::int64_t locId, std::int64_t docNo);
    // A new adjustment (docNo 0) under the next free number of its location,
    // or an edited one rewritten in place, Posted false and LinkDetID kept.
    // Refuses a side whose principal and rent parts do not add up to the
    // amount, and a transfer beyond the receiving customer's balance as the
    // save reads it, the edited adjustment left out. Returns the number
    // stored; nothing when the edited adjustment is gone.
    std::optional<std::int64_t> save(const Adjustment& adjustment, const QString& user);
    // A customer's DebtorBalance without the stored adjustment of the
    // location and number (0 for a new one): what an edit of it is checked
    // against.
    core::Decimal balanceLeavingOut(const AdjustmentSide& customer, std::int64_t locId, std::int64_t docNo);
    // The adjustment with its voucher; false when there was none.
    bool remove(std::int64_t locId, std::int64_t docNo);

private:
    void clearInstallments(const Adjustment& adjustment);

    db::Connection& connection_;
};

// The refusal of a transfer beyond the receiving customer's balance.
QString transferBeyondBalance();
// The refusal of parts that do not add up to the amount.
QString partsApartFromAmount();

}  // namespace pos
