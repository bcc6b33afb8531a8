#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// What the database holds of a receipt when it is changed: the customer,
// type, sale and hire flag that its instalments and printing go by, and
// the state its edit lock is judged on.
struct StoredReceipt {
    std::int64_t locId = 0;
    std::int64_t recId = 0;
    QDate docDate;
    std::int64_t custLocId = 0;
    QString typeId;
    std::int64_t custId = 0;
    std::int64_t docNo = 0;
    int status = 0;
    std::int64_t comNo = 0;
    core::Decimal totalAmt;
    core::Decimal surcharge;
    core::Decimal serviceCharges;
    core::Decimal discount;
    core::Decimal dueAmt;
    core::Decimal deferred;
    std::optional<QDate> deferredUntil;
    bool postDated = false;
    std::int64_t linkDetId = 0;
    // PSCOLL.HireSale of its type at the customer's location.
    bool hireSale = false;

    // A free receipt of a hire type: its money is spread over the plans.
    bool paysInstalments() const { return docNo == 0 && hireSale; }
    // What the spread of instalments counts of it as paid on the plans.
    core::Decimal planCredit() const { return totalAmt - surcharge - serviceCharges + discount; }
};

// How a stored receipt is read: its row locked for a change, and whether
// only a receipt of no sale is taken.
struct StoredReceiptRead {
    bool lock = false;
    bool freeOnly = false;
};

// The PSPYRECH row (location, number); nothing when there is none. The
// hire flag is not read. Throws when the read fails.
std::optional<StoredReceipt> readStoredReceipt(db::Connection& connection, std::int64_t location, std::int64_t recId,
                                               StoredReceiptRead how);

// A completed receipt is changed only by "ADMIN".
bool receiptLocked(int status, const QString& user);

// The hire flag of a collection type at a location; false without a row.
bool isHireType(db::Connection& connection, std::int64_t location, const QString& typeId);

}  // namespace pos
