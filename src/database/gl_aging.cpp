#include "database/gl_aging.h"

#include "database/age_period.h"
#include "platform/db/query.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace database {

namespace {

// The posted lines of the ranges on the accounts of the asked parties (the
// two sub-ledger types bound), party by party and oldest first. Lines of
// one day need no order among them: credits settle the oldest items first
// whatever the order, so the figures are the same.
const char* const kAgingLines =
    "SELECT d.AccountID, d.SubAccID, h.DocDate, d.Amount FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID"
    " JOIN GLAMF a ON a.AccountID = d.AccountID"
    " WHERE h.Posted = 1 AND h.DocDate <= ? AND d.AccountID BETWEEN ? AND ? AND d.SubAccID BETWEEN ? AND ?"
    " AND a.SubLedger = 1 AND a.SLType IN (?, ?)"
    " ORDER BY d.AccountID, d.SubAccID, h.DocDate";

// GLAMF.SLType of the accounts whose parties are debtors (customers, both)
// and creditors (vendors, both).
constexpr int kVendors = 1;
constexpr int kCustomers = 2;
constexpr int kVendorsAndCustomers = 3;

const char* const kAgingAccountNames = "SELECT AccountID, AccountName FROM GLAMF WHERE AccountID BETWEEN ? AND ?";

// In the order of the lines, so that the names are merged in, not looked up.
const char* const kAgingPartyNames = "SELECT AccountID, SubAccID, SubAccName FROM GLAMFSL"
                                     " WHERE AccountID BETWEEN ? AND ? AND SubAccID BETWEEN ? AND ?"
                                     " ORDER BY AccountID, SubAccID";

// The open items of one party, in the sign the ageing counts (debits for
// debtors): a settling amount clears the oldest first, and what it leaves
// over clears the next items to come.
class AgingOpenItems {
public:
    void reset()
    {
        open_.clear();
        first_ = 0;
        unapplied_ = core::Decimal();
        balance_ = core::Decimal();
    }

    void add(const QDate& date, core::Decimal amount)
    {
        balance_ += amount;
        if (amount.isNegative()) {
            settle(-amount);
            return;
        }
        const core::Decimal taken = std::min(unapplied_, amount);
        unapplied_ -= taken;
        if (taken < amount)
            open_.push_back({date, amount - taken});
    }

    core::Decimal balance() const { return balance_; }

    // The open items spread over the periods, by age on `asOf`.
    std::array<core::Decimal, 5> spread(const QDate& asOf, const std::array<std::int64_t, 4>& bounds) const
    {
        std::array<core::Decimal, 5> periods{};
        for (std::size_t i = first_; i < open_.size(); ++i) {
            periods[agePeriod(open_[i].first.daysTo(asOf), bounds)] += open_[i].second;
        }
        return periods;
    }

private:
    void settle(core::Decimal amount)
    {
        while (first_ < open_.size() && !amount.isZero()) {
            core::Decimal& oldest = open_[first_].second;
            const core::Decimal taken = std::min(oldest, amount);
            oldest -= taken;
            amount -= taken;
            if (oldest.isZero())
                ++first_;
        }
        unapplied_ += amount;
    }

    // Oldest first; those before first_ are settled.
    std::vector<std::pair<QDate, core::Decimal>> open_;
    std::size_t first_ = 0;
    core::Decimal unapplied_;
    core::Decimal balance_;
};

// Orders parties as the statements do: account, then sub ledger. Account
// codes share one mask, so the database's order of them is this one.
int compareParties(const QString& account, std::int64_t subAccount, const AgingRow& row)
{
    if (const int byAccount = account.compare(row.accountId, Qt::CaseInsensitive))
        return byAccount;
    return subAccount < row.subAccountId ? -1 : subAccount > row.subAccountId ? 1 : 0;
}

// The names of the rows (in party order): the accounts' by key, the
// parties' merged from their ordered list.
void nameAgingRows(db::Connection& connection, const AgingRequest& request, std::vector<AgingRow>& rows)
{
    QHash<QString, QString> accountNames;
    db::Query accounts(connection, kAgingAccountNames);
    accounts.exec({request.fromAccount, request.toAccount});
    while (accounts.next())
        accountNames.insert(accounts.text(QStringLiteral("AccountID")), accounts.text(QStringLiteral("AccountName")));
    for (AgingRow& row : rows)
        row.accountName = accountNames.value(row.accountId);

    db::Query parties(connection, kAgingPartyNames);
    parties.exec({request.fromAccount, request.toAccount, static_cast<long long>(request.fromSubAccount),
                  static_cast<long long>(request.toSubAccount)});
    auto row = rows.begin();
    while (row != rows.end() && parties.next()) {
        const QString account = parties.text(QStringLiteral("AccountID"));
        const std::int64_t subAccount = parties.integer(QStringLiteral("SubAccID"));
        while (row != rows.end() && compareParties(account, subAccount, *row) > 0)
            ++row;
        if (row != rows.end() && compareParties(account, subAccount, *row) == 0)
            row->subAccountName = parties.text(QStringLiteral("SubAccName"));
    }
}

}  // namespace

std::vector<AgingRow> sp_GLAging(db::Connection& connection, const AgingRequest& request)
{
    static const QString accountColumn = QStringLiteral("AccountID");
    static const QString subAccountColumn = QStringLiteral("SubAccID");
    static const QString dateColumn = QStringLiteral("DocDate");
    static const QString amountColumn = QStringLiteral("Amount");
    std::vector<AgingRow> rows;
    AgingRow current;
    AgingOpenItems items;
    bool any = false;
    const auto finish = [&] {
        if (!any || items.balance().isNegative() || items.balance().isZero())
            return;
        current.balance = items.balance();
        current.periods = items.spread(request.asOfDate, request.bounds);
        rows.push_back(current);
    };
    db::Query lines(connection, kAgingLines);
    lines.exec({request.asOfDate, request.fromAccount, request.toAccount, static_cast<long long>(request.fromSubAccount),
                static_cast<long long>(request.toSubAccount), request.creditors ? kVendors : kCustomers,
                kVendorsAndCustomers});
    while (lines.next()) {
        const QString account = lines.text(accountColumn);
        const std::int64_t subAccount = lines.integer(subAccountColumn);
        if (!any || subAccount != current.subAccountId || account != current.accountId) {
            finish();
            current.accountId = account;
            current.subAccountId = subAccount;
            items.reset();
            any = true;
        }
        const core::Decimal amount = lines.decimal(amountColumn);
        items.add(lines.date(dateColumn), request.creditors ? -amount : amount);
    }
    finish();

    nameAgingRows(connection, request, rows);
    if (!request.description.isEmpty()) {
        std::erase_if(rows, [&](const AgingRow& row) {
            const QString& name = row.subAccountId == 0 ? row.accountName : row.subAccountName;
            return !name.contains(request.description, Qt::CaseInsensitive);
        });
    }
    return rows;
}

}  // namespace database
