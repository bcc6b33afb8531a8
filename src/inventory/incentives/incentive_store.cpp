/*
 * Reads and writes incentive schemes, runs their calculation and clears up after it. Saving adds
 * or replaces the row of the given number, and the counted and created documents lie in two tables
 * of the same shape, read by one shared query. The calculation is left to sp_Incentives, which
 * gets the scheme's number and a callback for costs, so a scheme has to be saved before it can be
 * calculated.
 */
#include "inventory/incentives/incentive_store.h"

#include "common/inventory.h"
#include "core/error.h"
#include "core/text_width.h"
#include "costing/item_cost.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

// An empty result means no scheme has this number, which is how the screen tells a new scheme from
// a stored one.
std::optional<IncentiveScheme> IncentiveStore::find(std::int64_t id) const
{
    db::Query query(connection_, "SELECT Descp, FromDate, ToDate, TItemid, TQty, SItemID, SQty FROM ICINCNTQ"
                                 " WHERE IncentiveID = ?");
    query.exec({static_cast<long long>(id)});
    if (!query.next())
        return std::nullopt;
    return IncentiveScheme{query.text("Descp"),    query.date("FromDate"), query.date("ToDate"),
                           query.text("TItemid"),  query.decimal("TQty"),  query.text("SItemID"),
                           query.decimal("SQty")};
}

void IncentiveStore::save(std::int64_t id, const IncentiveScheme& scheme)
{
    // Both checks come before the transaction opens, so a refused scheme, such as number 0,
    // touches no table.
    if (id <= 0)
        throw core::Error(QStringLiteral("An incentive scheme is numbered from 1."));
    core::requireWidth(scheme.description, 50, QStringLiteral("The description"));
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "ICINCNTQ")
        .upsert({{"Descp", scheme.description},
                 {"FromDate", scheme.from},
                 {"ToDate", scheme.to},
                 {"TItemid", scheme.targetItem},
                 {"TQty", scheme.targetQuantity},
                 {"SItemID", scheme.sourceItem},
                 {"SQty", scheme.sourceQuantity}},
                {{"IncentiveID", static_cast<long long>(id)}});
    transaction.commit();
}

// A placeholder can bind a value but not a table name, so the name is joined into the text. It
// must come from the callers in this class, never from input.
std::vector<SchemeDocument> IncentiveStore::documents(const QString& table, std::int64_t id) const
{
    // The table is one of the two list tables named below.
    db::Query query(connection_, "SELECT LocID, DocNo FROM " + table + " WHERE IncentiveID = ? ORDER BY LocID, DocNo");
    query.exec({static_cast<long long>(id)});
    std::vector<SchemeDocument> list;
    while (query.next())
        list.push_back({query.integer("LocID"), query.integer("DocNo")});
    return list;
}

std::vector<SchemeDocument> IncentiveStore::countedDocuments(std::int64_t id) const
{
    return documents("ICINCNTQE", id);
}

std::vector<SchemeDocument> IncentiveStore::createdDocuments(std::int64_t id) const
{
    return documents("ICINCNTQI", id);
}

database::IncentiveRun IncentiveStore::calculate(std::int64_t id, const QString& user)
{
    // The ledger's document type of a sale line.
    constexpr int kSaleLedgerType = 6;
    common::Inventory options;
    options.setConnection(&connection_);
    // The options have to be loaded before costingMethod is read from them below.
    options.storeOptions();
    // The run deletes its earlier sales and adds new ones in its transaction;
    // each new sale is costed after what the run has done before it.
    costing::ItemCost itemCost;
    itemCost.setConnection(connection_, costing::ItemCost::Reads::CallersTransaction);
    itemCost.setCostingMethod(options.costingMethod());
    // The callback holds itemCost by reference, so that object must be fully set up before this
    // call and live until it returns.
    return database::sp_Incentives(
        connection_, id,
        [&](const QDate& date, const QString& itemId, int locId, int docNo) {
            return itemCost.Cost(date, itemId, locId, kSaleLedgerType, docNo);
        },
        user);
}

void IncentiveStore::remove(std::int64_t id)
{
    // The calculation's results and the scheme row go under one commit, so no scheme disappears
    // while its results remain.
    db::Transaction transaction(connection_);
    database::removeIncentiveResults(connection_, id);
    db::execute(connection_, "DELETE FROM ICINCNTQ WHERE IncentiveID = ?", {static_cast<long long>(id)});
    transaction.commit();
}

}  // namespace inventory
