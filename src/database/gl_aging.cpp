#include "database/gl_aging.h"

#include "platform/db/query.h"

#include <QHash>

#include <deque>
#include <utility>

namespace database {

namespace {

// The posted lines of the ranges, party by party and oldest first.
const char* const kAgingLines =
    "SELECT d.AccountID, d.SubAccID, h.DocDate, d.Amount FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID"
    " WHERE h.Posted = 1 AND h.DocDate <= ? AND d.AccountID BETWEEN ? AND ? AND d.SubAccID BETWEEN ? AND ?"
    " ORDER BY d.AccountID, d.SubAccID, h.DocDate, d.DetailID";

const char* const kAgingAccountNames = "SELECT AccountID, AccountName FROM GLAMF WHERE AccountID BETWEEN ? AND ?";

const char* const kAgingPartyNames = "SELECT AccountID, SubAccID, SubAccName FROM GLAMFSL"
                                     " WHERE AccountID BETWEEN ? AND ? AND SubAccID BETWEEN ? AND ?";

// The open items of one party, in the sign the ageing counts (debits for
// debtors): a settling amount clears the oldest first, and what it leaves
// over clears the next items to come.
class OpenItems {
public:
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
        for (const auto& [date, amount] : open_) {
            const std::int64_t age = date.daysTo(asOf);
            std::size_t period = 0;
            while (period < bounds.size() && age > bounds[period])
                ++period;
            periods[period] += amount;
        }
        return periods;
    }

private:
    void settle(core::Decimal amount)
    {
        while (!open_.empty() && !amount.isZero()) {
            core::Decimal& oldest = open_.front().second;
            const core::Decimal taken = std::min(oldest, amount);
            oldest -= taken;
            amount -= taken;
            if (oldest.isZero())
                open_.pop_front();
        }
        unapplied_ += amount;
    }

    std::deque<std::pair<QDate, core::Decimal>> open_;
    core::Decimal unapplied_;
    core::Decimal balance_;
};

QString partyKey(const QString& account, std::int64_t subAccount)
{
    return account + u'/' + QString::number(subAccount);
}

}  // namespace

std::vector<AgingRow> sp_GLAging(db::Connection& connection, const AgingRequest& request)
{
    const db::Value fromSub = static_cast<long long>(request.fromSubAccount);
    const db::Value toSub = static_cast<long long>(request.toSubAccount);
    QHash<QString, QString> accountNames;
    db::Query accounts(connection, kAgingAccountNames);
    accounts.exec({request.fromAccount, request.toAccount});
    while (accounts.next())
        accountNames.insert(accounts.text("AccountID"), accounts.text("AccountName"));
    QHash<QString, QString> partyNames;
    db::Query parties(connection, kAgingPartyNames);
    parties.exec({request.fromAccount, request.toAccount, fromSub, toSub});
    while (parties.next())
        partyNames.insert(partyKey(parties.text("AccountID"), parties.integer("SubAccID")), parties.text("SubAccName"));

    std::vector<AgingRow> rows;
    AgingRow current;
    OpenItems items;
    bool any = false;
    const auto finish = [&] {
        if (!any || items.balance().isNegative() || items.balance().isZero())
            return;
        current.accountName = accountNames.value(current.accountId);
        current.subAccountName = partyNames.value(partyKey(current.accountId, current.subAccountId));
        const QString& name = current.subAccountId == 0 ? current.accountName : current.subAccountName;
        if (!name.contains(request.description, Qt::CaseInsensitive))
            return;
        current.balance = items.balance();
        current.periods = items.spread(request.asOfDate, request.bounds);
        rows.push_back(current);
    };
    db::Query lines(connection, kAgingLines);
    lines.exec({request.asOfDate, request.fromAccount, request.toAccount, fromSub, toSub});
    while (lines.next()) {
        const QString account = lines.text("AccountID");
        const std::int64_t subAccount = lines.integer("SubAccID");
        if (!any || account != current.accountId || subAccount != current.subAccountId) {
            finish();
            current = AgingRow{account, {}, subAccount, {}, {}, {}};
            items = OpenItems();
            any = true;
        }
        const core::Decimal amount = lines.decimal("Amount");
        items.add(lines.date("DocDate"), request.creditors ? -amount : amount);
    }
    finish();
    return rows;
}

}  // namespace database
