/*
 * Works out again how receipts and balances spread over the instalments of running plans, a
 * location at a time. For each location the plans are read first and set up one entry per customer
 * and type; the instalments, receipts and balances are then sorted into those entries.
 * spreadPayments works on each entry, and its results go to one writer shared by all locations.
 * That writer is flushed at the end, so finish() must follow the last repair().
 */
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
using CustomerSpreads = std::map<CustomerType, CustomerSpread>;

// The spread a row belongs to, if any. Rows come customer by customer, so
// the last row's spread mostly serves the next.
class SpreadOfRow {
public:
    // Holds a pointer into the map between calls. That stays valid because a std::map does not
    // move its entries, and none is added or removed once the plans have been read.
    explicit SpreadOfRow(CustomerSpreads& spreads) : spreads_(spreads) {}
    CustomerSpread* operator()(std::int64_t customerId, const QString& typeId)
    {
        // `looked_` makes the very first row search the map, even if its customer is 0 and its
        // type empty like the initial members. A search that finds nothing is remembered too, as a
        // null pointer.
        if (!looked_ || customerId != customerId_ || typeId != typeId_) {
            looked_ = true;
            customerId_ = customerId;
            typeId_ = typeId;
            // The map's keys hold the type in capitals, so a receipt typed "a1" finds the plan
            // typed "A1".
            const auto found = spreads_.find({customerId, typeId.toUpper()});
            spread_ = found == spreads_.end() ? nullptr : &found->second;
        }
        return spread_;
    }
    // The instalments and receipts read begin with CustID, TypeID.
    CustomerSpread* operator()(const db::Query& row) { return (*this)(row.integer(0), row.text(1)); }

private:
    CustomerSpreads& spreads_;
    bool looked_ = false;
    std::int64_t customerId_ = 0;
    QString typeId_;
    CustomerSpread* spread_ = nullptr;
};

// Rows without a customer or a type belong to no one ClearInstallments
// could be called for.
const char* const kNamedPlan = "h.CustID IS NOT NULL AND h.TypeID IS NOT NULL";

// Prepares its statements once and runs them again for each location. Ordering by customer first
// lets SpreadOfRow reuse its last result, while a customer's own rows keep the order the spread
// takes them in.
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
        CustomerSpreads spreads;
        plans_.exec({static_cast<long long>(location)});
        // Only this loop creates entries, so rows of customers without a running plan are passed
        // over below. Several plans add up: 1000 billed less 200 advance plus 100 hire is 900, and
        // a second plan carrying 500 makes it 1400.
        while (plans_.next())
            spreads[{plans_.integer(QStringLiteral("CustID")), plans_.text(QStringLiteral("TypeID")).toUpper()}]
                .carried += planCarries(plans_);

        SpreadOfRow spreadOf(spreads);
        instalments_.exec({static_cast<long long>(location)});
        while (instalments_.next())
            if (CustomerSpread* spread = spreadOf(instalments_))
                spread->instalments.push_back(storedInstalment(instalments_, location));
        receipts_.exec({static_cast<long long>(location)});
        while (receipts_.next())
            if (CustomerSpread* spread = spreadOf(receipts_))
                spread->receipts.push_back(spreadReceipt(receipts_));
        balances_.exec(location);
        // A customer's balance may come in several parts, so they are added up rather than
        // assigned.
        while (balances_.next())
            if (CustomerSpread* spread = spreadOf(balances_.customerId(), balances_.typeId()))
                spread->balance += balances_.amount();

        for (const auto& [customer, spread] : spreads)
            writes_.add(spreadPayments(spread.instalments, spread.receipts, spread.carried, spread.balance));
    }

    // The count is taken after the flush, so that rows still waiting in the writer are included.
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

// Returned as a list, so this read is over before the first location is repaired.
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
    // A location that is given is repaired without asking whether it has running plans; with none,
    // the map stays empty and nothing is written.
    for (const std::int64_t each : location ? std::vector{*location} : locationsOfRunningPlans(connection))
        repair.repair(each);
    return repair.finish();
}

}  // namespace database
