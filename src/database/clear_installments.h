#pragma once

#include "database/debtor_balance.h"
#include "database/instalment_spread.h"
#include "database/instalment_writes.h"
#include "platform/db/query.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// Brings the received amounts of a customer's instalments at his location
// up to date, in the caller's transaction. Per transaction type of his
// plans that are not Inactive (the same number under two types is two
// customers), what he has paid of them, Σ(BillAmt - Advance + HireAmt) less
// his DebtorBalance, at least 0, is spread over their instalments by due
// date, plan and instalment number, each up to its InsAmt, the rest on the
// last. RecID and RedDate name the latest receipt whose money reached the
// instalment: receipts by date and number, their money paying first what
// the plans do not carry (advances, credit sales); empty where nothing was
// received or no receipt paid it. Only rows that change are written, so
// the change log records each; instalments of inactive plans stay.
void ClearInstallments(db::Connection& connection, std::int64_t location, std::int64_t customerId);

// The same for customer after customer, the statements prepared once.
class InstallmentClearer {
public:
    explicit InstallmentClearer(db::Connection& connection);
    void clear(std::int64_t location, std::int64_t customerId);

private:
    void spreadType(std::int64_t location, const QString& typeId, std::int64_t customerId, core::Decimal carried,
                    const std::vector<StoredInstalment>& instalments);
    std::vector<SpreadReceipt> receiptsInOrder(std::int64_t location, const QString& typeId, std::int64_t customerId);

    DebtorBalances balances_;
    db::Query plans_;
    db::Query receipts_;
    InstalmentWrites writes_;
};

}  // namespace database
