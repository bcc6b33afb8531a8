#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// What the accounts ageing asks for: posted lines dated up to asOfDate of
// the accounts fromAccount..toAccount (codes as stored) and the sub ledgers
// fromSubAccount..toSubAccount; `bounds` are the upper ages, in days, of
// the first four periods; `creditors` ages credit balances instead of
// debit ones.
struct AgingRequest {
    QDate asOfDate;
    QString fromAccount;
    QString toAccount;
    std::int64_t fromSubAccount = 0;
    std::int64_t toSubAccount = 0;
    QString description;
    std::array<std::int64_t, 4> bounds{};
    bool creditors = false;
};

// One party (account and sub ledger; sub ledger 0 for an account without
// parties) with the balance it is owed or owes, spread over the periods:
// periods[0..3] up to each bound, periods[4] beyond the last.
struct AgingRow {
    QString accountId;
    QString accountName;
    std::int64_t subAccountId = 0;
    QString subAccountName;
    core::Decimal balance;
    std::array<core::Decimal, 5> periods{};
};

// The accounts ageing (sp_GLAging), per account and sub ledger in code
// order. Debtors are the parties of the accounts whose sub ledgers hold
// customers (SLType 2, or 3 for both), creditors those of the accounts that
// hold vendors (1, or 3); accounts without parties (cash, bank, income) are
// neither. A line's age is asOfDate less its DocDate, in days. For debtors
// each credit settles the oldest debits still open (a credit ahead of the
// debits waits for them), so what stays open is the newest debits, aged by
// their own dates; creditors are the mirror, credits settled by debits.
// A party whose balance is nil or of the other sign drops out, and so does
// one whose name (the sub ledger's, or the account's without one) does not
// contain `description` (without regard to case; empty keeps all). A
// failed read throws.
std::vector<AgingRow> sp_GLAging(db::Connection& connection, const AgingRequest& request);

}  // namespace database
