/*
 * Turns the sales of a scheme's target item into sales of its source item at price 0. A run locks
 * the scheme row, clears the results of the run before, reads the sales that count, and saves one
 * new sale for each that earns something. The two lists, ICINCNTQE for sales counted and ICINCNTQI
 * for sales created, are filled along the way. The second also tells a later run what to remove,
 * so a created sale and its list row must be written in the same transaction.
 */
#include "database/incentive_calculation.h"

#include "core/error.h"
#include "database/document_store.h"
#include "database/incentive_sales.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <vector>

namespace database {

namespace {

// Sale lines keep their sale's date, as the cost engine reads stock lines by it.
const DocumentTables kSaleTables{QStringLiteral("PSSALEH"), QStringLiteral("PSSALED"), QStringLiteral("DocNo"),
                                 QStringLiteral("DocDate")};

// What a run needs of the scheme row. Both quantities are above 0 once lockedScheme has returned
// it, which earned() relies on when it divides.
struct Scheme {
    QDate from;
    QDate to;
    QString targetItem;
    core::Decimal targetQuantity;
    QString sourceItem;
    core::Decimal sourceQuantity;
};

// The scheme row, locked until the transaction ends.
Scheme lockedScheme(db::Connection& connection, std::int64_t incentiveId)
{
    db::Query query(connection, "SELECT FromDate, ToDate, TItemid, TQty, SItemID, SQty FROM ICINCNTQ"
                                " WHERE IncentiveID = ?"
                                    + connection.dialect().forUpdate());
    query.exec({static_cast<long long>(incentiveId)});
    if (!query.next())
        throw core::Error(QStringLiteral("There is no incentive scheme %1.").arg(incentiveId));
    // Filled by position, so the order here must follow the members of Scheme and not the order of
    // the SELECT.
    Scheme scheme{query.date("FromDate"), query.date("ToDate"),  query.text("TItemid"),
                  query.decimal("TQty"),  query.text("SItemID"), query.decimal("SQty")};
    // A target quantity of 0 would make earned() divide by zero, so the scheme is refused before
    // anything is removed or written.
    if (scheme.targetQuantity <= core::Decimal() || scheme.sourceQuantity <= core::Decimal())
        throw core::Error(
            QStringLiteral("The quantities of incentive scheme %1 must be above 0.").arg(incentiveId));
    return scheme;
}

// floor(units / per) x each; nothing for units below one `per`.
core::Decimal earned(core::Decimal units, core::Decimal per, core::Decimal each)
{
    if (units < per)
        return {};
    // The quotient is rounded to the nearest whole number, so it may come out one too high, and
    // the loop below brings it down to the floor. For 17 units per 10 with 3 each, 1.7 rounds to
    // 2; 2 x 10 is more than 17, so it drops to 1 and 3 are earned.
    std::int64_t times = core::Decimal::quotient({units}, {per}, 0, core::Decimal::Rounding::HalfAwayFromZero)
                             .truncated();
    while (core::Decimal(times) * per > units)
        --times;
    return core::Decimal(times) * each;
}

QString stockUnit(db::Connection& connection, const QString& itemId)
{
    return db::scalar(connection, "SELECT stockunit FROM ICITEM WHERE ItemID = ?", {itemId}).toString();
}

// Copies the customer, type, price list and date of the sale that earned it, and leaves every
// amount at zero. TotalQty is above 0, so the test for returns does not keep this sale out of
// later counts; its row in ICINCNTQI does.
db::Fields incentiveSaleHeader(const IncentiveSale& sale, std::int64_t incentiveId, core::Decimal quantity)
{
    const core::Decimal zero;
    return {
        {"DocDate", sale.docDate},
        {"TypeID", sale.typeId},
        {"CustID", static_cast<long long>(sale.customerId)},
        {"PriceList", sale.priceList},
        {"Narration", QStringLiteral("Incentive %1 on sale %2").arg(incentiveId).arg(sale.docNo)},
        {"TotalQty", quantity},
        {"Amount", zero},
        {"tax", zero},
        {"AddTax", zero},
        {"Disc", zero},
        {"totamt", zero},
        {"Paid", 0},
        {"PartialPaid", 0},
        {"CommDistrb", zero},
        {"CommMarkt", zero},
        {"CommTrade", zero},
        {"CommSpecial", zero},
        {"CommBonus", zero},
        {"fed", zero},
        {"TotPromoAmt", zero},
    };
}

// The unit is the item's stock unit, hence the conversion of 1: Qty is already in the unit that
// `cost` is quoted for. A quantity of 3 at a cost of 2.50 gives a CostAmt of 7.50 while the sale's
// own amounts stay zero.
db::Fields incentiveSaleLine(const QString& itemId, const QString& unit, core::Decimal quantity, core::Decimal cost)
{
    const core::Decimal zero;
    return {
        {"ItemID", itemId},
        {"Unit", unit},
        {"conver", core::Decimal(1)},
        {"Qty", quantity},
        {"Rate", zero},
        {"Amount", zero},
        {"Disc", zero},
        {"tax", zero},
        {"TaxAmt", zero},
        {"TotAmount", zero},
        {"HireAmt", zero},
        {"Cost", cost},
        {"CostAmt", core::Decimal::product({quantity, cost}, core::Decimal::kPlaces,
                                           core::Decimal::Rounding::HalfAwayFromZero)},
    };
}

// A table name can not be bound as a parameter, so it goes into the text; the callers pass only
// the two list names, whose columns are the same.
void listDocument(db::Connection& connection, const char* table, std::int64_t incentiveId, int locId,
                  std::int64_t docNo)
{
    db::execute(connection, QStringLiteral("INSERT INTO %1 (IncentiveID, LocID, DocNo) VALUES (?, ?, ?)").arg(table),
                {static_cast<long long>(incentiveId), locId, static_cast<long long>(docNo)});
}

}  // namespace

void removeIncentiveResults(db::Connection& connection, std::int64_t incentiveId)
{
    // The list is copied and its query closed before the first delete, since the rows read here
    // are themselves removed below.
    std::vector<std::pair<int, std::int64_t>> created;
    {
        db::Query query(connection, "SELECT LocID, DocNo FROM ICINCNTQI WHERE IncentiveID = ?");
        query.exec({static_cast<long long>(incentiveId)});
        while (query.next())
            created.emplace_back(static_cast<int>(query.integer("LocID")), query.integer("DocNo"));
    }
    for (const auto& [locId, docNo] : created)
        deleteDocumentWithin(connection, kSaleTables, {{{QStringLiteral("LocID"), locId}}, docNo});
    for (const char* sql :
         {"DELETE FROM ICINCNTQI WHERE IncentiveID = ?", "DELETE FROM ICINCNTQE WHERE IncentiveID = ?"})
        db::execute(connection, sql, {static_cast<long long>(incentiveId)});
}

// The order of steps matters. The lock comes first, so that a second run waits before it removes
// anything; the removal comes before the count, so that the sales of the last run are gone when
// the new ones are made.
IncentiveRun sp_Incentives(db::Connection& connection, std::int64_t incentiveId, const SaleIssueCost& cost,
                           const QString& user)
{
    db::Transaction transaction(connection);
    const Scheme scheme = lockedScheme(connection, incentiveId);
    removeIncentiveResults(connection, incentiveId);
    const QString unit = stockUnit(connection, scheme.sourceItem);
    IncentiveRun run;
    // The sales are all read before the first one is saved, so a sale created in this loop can not
    // be counted by it, even where source and target are one item.
    for (const IncentiveSale& sale : incentiveSales(connection, scheme.targetItem, scheme.from, scheme.to)) {
        listDocument(connection, "ICINCNTQE", incentiveId, sale.locId, sale.docNo);
        ++run.counted;
        const core::Decimal quantity = earned(sale.targetUnits, scheme.targetQuantity, scheme.sourceQuantity);
        // A sale below the target quantity stays in ICINCNTQE and in `counted`, but gets no sale
        // of its own.
        if (quantity.isZero())
            continue;
        // The line is built by a callback because the cost depends on the number of the new sale,
        // which is known only while it is being saved. The callback captures by reference, so
        // `content` must not outlive this pass of the loop.
        const DocumentContent content{
            incentiveSaleHeader(sale, incentiveId, quantity),
            [&](std::int64_t docNo) {
                return std::vector<db::Fields>{incentiveSaleLine(
                    scheme.sourceItem, unit, quantity,
                    cost(sale.docDate, scheme.sourceItem, sale.locId, static_cast<int>(docNo)))};
            },
            user,
        };
        const std::optional<std::int64_t> docNo =
            saveDocumentWithin(connection, kSaleTables, {{{QStringLiteral("LocID"), sale.locId}}, 0}, content);
        listDocument(connection, "ICINCNTQI", incentiveId, sale.locId, *docNo);
        ++run.created;
    }
    transaction.commit();
    return run;
}

}  // namespace database
