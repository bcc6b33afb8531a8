#include "database/instalment_repair.h"

#include "database/debtor_balance.h"
#include "database/instalment_reads.h"
#include "database/instalment_spread.h"
#include "database/instalment_writes.h"
#include "platform/db/query.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace database {

namespace {

// One customer under one type: what ClearInstallments reads of him.
struct CustomerSpread {
    core::Decimal carried;
    core::Decimal balance;
    std::vector<StoredInstalment> instalments;
    std::vector<SpreadReceipt> receipts;
};

using CustomerType = std::pair<std::int64_t, QString>;

// Rows without a customer or a type belong to no one ClearInstallments
// could be called for.
const char* const kNamedPlan = "h.CustID IS NOT NULL AND h.TypeID IS NOT NULL";

class LocationRepair {
public:
    explicit LocationRepair(db::Connection& connection)
        : plans_(connection,
                 QStringLiteral("SELECT h.CustID, h.TypeID, h.BillAmt, h.Advance, h.HireAmt FROM PSINSTLH h"
                                " WHERE h.LocID = ? AND %1 AND COALESCE(h.Inactive, 0) = 0")
                     .arg(QString::fromLatin1(kNamedPlan))),
          instalments_(connection,
                       instalmentsSql(QStringLiteral("h.LocID = ? AND %1").arg(QString::fromLatin1(kNamedPlan)),
                                      QStringLiteral("h.CustID, "))),
          receipts_(connection,
                    receiptsSql(QStringLiteral("r.CustLocID = ? AND r.CustID IS NOT NULL AND r.TypeID IS NOT NULL"),
                                QStringLiteral("r.CustID, "))),
          balances_(connection),
          writes_(connection)
    {
    }

    void repair(std::int64_t location)
    {
        std::map<CustomerType, CustomerSpread> spreads;
        const auto of = [&](const db::Query& row) {
            return CustomerType(row.integer(QStringLiteral("CustID")), row.text(QStringLiteral("TypeID")).toUpper());
        };
        const auto known = [&](const CustomerType& key) {
            const auto found = spreads.find(key);
            return found == spreads.end() ? nullptr : &found->second;
        };

        plans_.exec({static_cast<long long>(location)});
        while (plans_.next())
            spreads[of(plans_)].carried += planCarries(plans_);
        instalments_.exec({static_cast<long long>(location)});
        while (instalments_.next())
            if (CustomerSpread* spread = known(of(instalments_)))
                spread->instalments.push_back(storedInstalment(instalments_, location));
        receipts_.exec({static_cast<long long>(location)});
        while (receipts_.next())
            if (CustomerSpread* spread = known(of(receipts_)))
                spread->receipts.push_back(spreadReceipt(receipts_));
        balances_.exec(location);
        while (balances_.next())
            if (CustomerSpread* spread = known({balances_.customerId(), balances_.typeId().toUpper()}))
                spread->balance += balances_.amount();

        for (const auto& [customer, spread] : spreads)
            writes_.add(spreadPayments(spread.instalments, spread.receipts, spread.carried, spread.balance));
    }

    int finish()
    {
        writes_.flush();
        return writes_.written();
    }

private:
    db::Query plans_;
    db::Query instalments_;
    db::Query receipts_;
    LocationBalanceParts balances_;
    InstalmentWrites writes_;
};

std::vector<std::int64_t> locationsOfRunningPlans(db::Connection& connection)
{
    std::vector<std::int64_t> locations;
    db::Query read(connection,
                   QStringLiteral("SELECT DISTINCT LocID FROM PSINSTLH WHERE COALESCE(Inactive, 0) = 0 ORDER BY LocID"));
    read.exec();
    while (read.next())
        locations.push_back(read.integer(QStringLiteral("LocID")));
    return locations;
}

}  // namespace

int RepairInstallments(db::Connection& connection, std::optional<std::int64_t> location)
{
    LocationRepair repair(connection);
    for (const std::int64_t each : location ? std::vector{*location} : locationsOfRunningPlans(connection))
        repair.repair(each);
    return repair.finish();
}

}  // namespace database
