#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// The columns of a GLAMFSL row that every screen of parties keeps alike;
// each adds the credit limit and the ledger type in its own form and makes
// its own defaults.
struct SubLedgerDetails {
    QString name;
    QString address1;
    QString address2;
    QString city;
    QString phone;
    QString contact;
    QString regNo;
    QString classId;
    QString oldSL;
    QString ntn;
    QString nic;
    QString higherLevel;
};

// One GLAMFSL row as stored: NULL text reads as empty, a NULL credit or
// ledger type as none.
struct SubLedgerAccount : SubLedgerDetails {
    QString accountId;
    std::int64_t id = 0;
    std::optional<core::Decimal> credit;
    std::optional<int> ledgerType;
};

// The sub-ledger account id under the control account; nothing when there is none.
std::optional<SubLedgerAccount> readSubLedgerAccount(db::Connection& connection, const QString& accountId,
                                                     std::int64_t id);

}  // namespace database
