#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// One GLAMFSL row as stored: NULL text reads as empty, a NULL credit or
// ledger type as none. Each screen of parties makes its own defaults of it.
struct SubLedgerAccount {
    QString accountId;
    std::int64_t id = 0;
    QString name;
    QString address1;
    QString address2;
    QString city;
    QString phone;
    QString contact;
    QString regNo;
    QString classId;
    QString oldSL;
    std::optional<core::Decimal> credit;
    QString ntn;
    QString nic;
    std::optional<int> ledgerType;
    QString higherLevel;
};

// The sub-ledger account id under the control account; nothing when there is none.
std::optional<SubLedgerAccount> readSubLedgerAccount(db::Connection& connection, const QString& accountId,
                                                     std::int64_t id);

}  // namespace database
