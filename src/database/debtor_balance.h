#pragma once

#include "core/decimal.h"
#include "platform/db/query.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// What a customer owes at his location under one transaction type,
// positive when he owes; runs in the caller's transaction. It is what
// posting will have put on his sub-ledger account once every document is
// posted, and current as soon as a document is saved:
//   + his sales' totamt (returns are negative) and the HireAmt of his plans
//     that are not Inactive;
//   - per receipt of TotalAmt not 0, open or completed, what posting
//     credits him: TotalAmt - SurchAmt - ServiceChrgs + Disc, and a sale's
//     own receipt also less its plan's ServiceAmt;
//   - Amount1 of his write-offs and discounts and of transfers in which he
//     is side 2, + Amount1 of transfers in which he is side 1;
//   + his lines on the type's customer accounts (AccountID, AccountIDR) in
//     vouchers no sale, receipt or adjustment links to: opening balances and
//     hand-typed entries.
// A failed read throws.
core::Decimal DebtorBalance(db::Connection& connection, std::int64_t customerLocation, const QString& typeId,
                            std::int64_t customerId);

// The same for balance after balance, the statement prepared once. A
// caller that reads the customer's receipts anyway (by kReceiptCredit and
// kPostedReceipt) can leave their part out and take it off itself.
class DebtorBalances {
public:
    enum class Receipts { Included, LeftOut };
    explicit DebtorBalances(db::Connection& connection, Receipts receipts = Receipts::Included);
    core::Decimal of(std::int64_t customerLocation, const QString& typeId, std::int64_t customerId);

private:
    Receipts receipts_;
    db::Query parts_;
};

// The balances of every customer at one location with a part of his
// balance there, as rows of customer, type and amount; a customer with
// several rows under one type owes their sum. Read by the instalment repair
// in one pass.
class LocationBalanceParts {
public:
    explicit LocationBalanceParts(db::Connection& connection);
    void exec(std::int64_t customerLocation);
    bool next();
    std::int64_t customerId() const;
    QString typeId() const;
    core::Decimal amount() const;

private:
    db::Query parts_;
};

struct CustomerBalanceRange {
    QDate asOf;
    std::int64_t locationId = 0;
    QString typeId;
    std::int64_t fromCustomer = 0;
    std::int64_t toCustomer = 0;
};

struct CustomerBalanceRow {
    std::int64_t customerId = 0;
    QString subAccName;  // empty for a customer without a sub-ledger account
    core::Decimal balance;
};

// The balances as of a day of the customers of one location and type: each
// sub-ledger account under the type's customer accounts (PSCOLL AccountID,
// AccountIDR) in the range, and any other customer with a part of his
// balance there; the parts are DebtorBalance's, those dated after the day
// left out. Ordered by customer; a failed read throws.
std::vector<CustomerBalanceRow> sp_CustomerBalances(db::Connection& connection, const CustomerBalanceRange& range);

// The receipts that posting posts, as the tables of a query (alias r for
// PSPYRECH, p for the plan of a sale's receipt), and their condition.
extern const char* const kReceiptsWithPlans;
extern const char* const kPostedReceipt;
// What one of those receipts credits the customer, as a column of them.
extern const char* const kReceiptCredit;

}  // namespace database
