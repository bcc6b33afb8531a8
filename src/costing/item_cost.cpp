#include "costing/item_cost.h"

#include "core/error.h"
#include "costing/ledger_walk.h"
#include "database/inventory_ledger.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace costing {

using core::Decimal;

namespace {

// The statements are kept, but each item's share of the tables decides
// its plan: a generic plan reads a large item by index at a fraction of the
// speed. The one-item stock sum reads every line table by its item index
// whatever the item, so its generic plan serves as well, and planning its
// branches with their values took three to four times as long as running them.
QString planMode(ItemCost::Plans plans)
{
    return plans == ItemCost::Plans::Custom ? QStringLiteral("plan_cache_mode = force_custom_plan")
                                            : QStringLiteral("plan_cache_mode = force_generic_plan");
}

// The rows of every kind of ledger line that `condition` keeps, read from the
// base tables so the filter reaches each line table's indexes and only the
// columns asked for are built.
QString ledgerRows(const QStringList& columns, const QString& condition, const db::Connection& ledger,
                   const QString& groupBy = {})
{
    return "(" + database::ledgerBranches(columns, condition, ledger.dialect(), groupBy) + ")";
}

// The sums of `columns` (ledger text, each with its alias after " AS ")
// over the rows `condition` keeps, one row per value of `group` (ledger
// text with its alias) when given. SQLite sums each kind as its item index
// hands the rows over, so a group per day takes no sort; PostgreSQL sums
// the rows of all kinds at once, since a sum per kind keeps its large
// tables from parallel workers. Placeholders as in ledgerBranches.
QString ledgerSums(const std::function<QStringList(const database::LedgerKind&)>& columnsOf, const QString& condition,
                   const db::Connection& ledger, const QString& group = {})
{
    const bool perKind = ledger.backend() == db::Backend::SQLite;
    const qsizetype groupAlias = group.lastIndexOf(QStringLiteral(" AS "));
    const QString groupName = group.mid(groupAlias + 4);
    QStringList total;
    if (!group.isEmpty())
        total << groupName;
    for (const QString& column : columnsOf(database::ledgerKinds().front()))
        total << QString("SUM(%1) AS %1").arg(column.mid(column.lastIndexOf(QStringLiteral(" AS ")) + 4));
    const auto branchOf = [&](const database::LedgerKind& kind) {
        QStringList branch;
        if (!group.isEmpty())
            branch << group;
        for (const QString& column : columnsOf(kind)) {
            const qsizetype alias = column.lastIndexOf(QStringLiteral(" AS "));
            // A column a kind never has stays a constant, not a sum of it per line.
            const bool none = column.left(alias) == u"NULL";
            branch << (perKind && !none ? "SUM(" + column.left(alias) + ")" + column.mid(alias) : column);
        }
        return branch;
    };
    QString sql = "SELECT " + total.join(", ") + " FROM ("
                  + database::ledgerBranches(branchOf, condition, ledger.dialect(),
                                             perKind && !group.isEmpty() ? group.left(groupAlias) : QString())
                  + ") kinds";
    if (!group.isEmpty())
        sql += " GROUP BY " + groupName;
    return sql;
}

QString ledgerSums(const QStringList& columns, const QString& condition, const db::Connection& ledger,
                   const QString& group = {})
{
    return ledgerSums([&](const database::LedgerKind&) { return columns; }, condition, ledger, group);
}

// The rows an issue counts of the item (or serial) that `key` picks: those
// at its location up to its date, its own document and the later ones of
// its kind left out, and those that `lineDays` (a condition on LineDate
// with one placeholder) keeps when given. Placeholders after the key's:
// LocID, the value of `lineDays`, DocDate, TranType, DocNo.
QString issueRows(const QString& key, const QString& lineDays = {})
{
    const QString byLine = lineDays.isEmpty() ? QString() : lineDays + " AND ";
    return key + " AND LocID = ? AND " + byLine + "DocDate <= ? AND NOT (DocType = ? AND DocNo >= ?)";
}

// A one-item sum planned once for all items (PostgreSQL's generic plan) is
// costed for an item of average share, and with the header's date alone in
// its condition it hashes every header of the location (5,000 headers for
// 120 lines of the item). A bound on the line's copy of the date that every
// line meets (kNoLineDateBound, or no copy) keeps the rows, the header's date
// deciding, but the plan cannot see it and costs a third of the lines: it
// reads them by their index and their headers by key. Split at the day
// instead, each table was read twice, the transfers in wholly: their index
// has no range on the date.
QString oneItemRows(const QString& key, bool boundsLineDate)
{
    return boundsLineDate ? issueRows(key, "(LineDate <= ? OR LineDate IS NULL)") : issueRows(key);
}

// Every date is at or before it.
const QString kNoLineDateBound = QStringLiteral("infinity");

const QStringList kIssueSums{"Qty * Conver AS qty", "Amount AS amount"};

Decimal averageCost(const Decimal& qty, const Decimal& amount)
{
    return qty.isZero() ? Decimal() : amount / qty;
}

// The first line of the item on a sale, read from the sale lines alone by
// their document index rather than through every kind of the ledger.
QString firstSaleLine(const db::Dialect& dialect)
{
    const auto& kinds = database::ledgerKinds();
    const auto sale = std::find_if(kinds.begin(), kinds.end(), [](const auto& kind) { return kind.docType == 6; });
    return "SELECT qty FROM ("
           + database::ledgerBranch(*sale, {"Qty * Conver AS qty", "pkid AS pkid"}, "ItemID = ? AND LocID = ? AND DocNo = ?",
                                    dialect)
           + ") sale ORDER BY pkid" + dialect.limit(1);
}

}  // namespace

ItemCost::ItemCost() = default;
ItemCost::~ItemCost() = default;

db::Connection& ItemCost::ledger(Plans plans)
{
    if (!connection_)
        throw core::Error("The cost engine has no connection to the company database.");
    if (reads_ == Reads::CallersTransaction) {
        // For the caller's transaction only: its connection keeps its own settings.
        // Custom plans always, since the caller's own statements run on after it.
        if (connection_->backend() == db::Backend::PostgreSQL && connection_->inTransaction())
            db::executePrepared(*connection_, "SET LOCAL " + planMode(Plans::Custom), {});
        return *connection_;
    }
    if (!own_) {
        own_ = connection_->second();
        ownPlans_.reset();
    }
    own_->ensureOpen();
    // Set only when it changes: a run of reads of one kind pays it once.
    if (own_->backend() == db::Backend::PostgreSQL && ownPlans_ != plans) {
        db::execute(*own_, "SET " + planMode(plans));
        ownPlans_ = plans;
    }
    return *own_;
}

// Runs a read on the engine's connection. A failure drops the connection
// (the next read opens it anew) and reaches the caller as an error naming
// what could not be read.
template <typename Read>
auto ItemCost::reading(const QString& what, Read read, Plans plans)
{
    try {
        return read(ledger(plans));
    } catch (const core::Error& error) {
        own_.reset();
        throw core::Error(QString("%1 could not be read: %2").arg(what, error.description()), error.number());
    } catch (const std::exception& error) {
        own_.reset();
        throw core::Error(QString("%1 could not be read: %2").arg(what, QString::fromUtf8(error.what())));
    }
}

void ItemCost::setConnection(db::Connection& xConn, Reads reads)
{
    connection_ = &xConn;
    reads_ = reads;
    own_.reset();
    oneItemSums_ = {};
}

const QString& ItemCost::oneItemSum(OneItemSum which, const db::Connection& ledger)
{
    QString& text = oneItemSums_[std::size_t(which)];
    if (text.isEmpty()) {
        const QString rows = oneItemRows(which == OneItemSum::StockBySerial ? "SrNo = ?" : "ItemID = ?",
                                         boundsLineDate(which, ledger));
        text = which == OneItemSum::Average ? ledgerSums(kIssueSums, rows, ledger)
                                            : ledgerSums({"Qty * Conver AS qty"}, rows, ledger);
    }
    return text;
}

// The stock sums on PostgreSQL on the engine's own connection, planned
// once for all items (the average keeps custom plans: generic it ran slower
// on a large item).
bool ItemCost::boundsLineDate(OneItemSum which, const db::Connection& ledger) const
{
    return which != OneItemSum::Average && ledger.backend() == db::Backend::PostgreSQL
           && reads_ == Reads::OwnConnection;
}

// The values of a one-item sum's text, as oneItemRows writes it.
std::vector<db::Value> ItemCost::oneItemValues(OneItemSum which, const db::Connection& ledger, const QString& key,
                                               int locId, QDate day, int tranType, int docNo) const
{
    std::vector<db::Value> values{key, locId};
    if (boundsLineDate(which, ledger))
        values.emplace_back(kNoLineDateBound);
    values.insert(values.end(), {day, tranType, docNo});
    return perKind(values);
}

Decimal ItemCost::Cost(QDate DocDate, const QString& ItemID, int LocID, int TranType, int DocNo)
{
    docDate_ = DocDate;
    itemId_ = ItemID;
    locId_ = LocID;
    tranType_ = TranType;
    docNo_ = DocNo;
    switch (method_) {
    case common::QvCost_Method::FIFO:
        return CostFIFO();
    case common::QvCost_Method::LIFO:
        return CostLIFO();
    case common::QvCost_Method::MOVING_AVERAGE:
        return CostAverage();
    }
    return Decimal();
}

QV_ITEM_BALANCE ItemCost::ItemBalance(const QString& ItemID, int LocID, int TranType, int DocNo, bool IsSerial)
{
    testForReturn(ItemID, LocID, TranType, DocNo);
    if (!docDate_.isValid())
        docDate_ = QDate::currentDate();
    return balance(ItemID, LocID, TranType, DocNo, IsSerial);
}

Decimal ItemCost::ItemStock(const QString& ItemID, int LocID, const QString& xDocDate, int TranType, int DocNo,
                            bool IsSerial)
{
    const QDate day = QDate::fromString(xDocDate, QStringLiteral("dd/MM/yyyy"));
    if (!day.isValid())
        throw core::Error(QString("The stock of %1 cannot be read: \"%2\" is no date of the form dd/mm/yyyy.")
                              .arg(ItemID, xDocDate));
    return ItemStock(ItemID, LocID, day, TranType, DocNo, IsSerial);
}

Decimal ItemCost::ItemStock(const QString& ItemID, int LocID, QDate DocDate, int TranType, int DocNo, bool IsSerial)
{
    if (!DocDate.isValid())
        throw core::Error(QString("The stock of %1 cannot be read without a date.").arg(ItemID));
    return reading(QString("The stock of %1 at location %2").arg(ItemID).arg(LocID), [&](db::Connection& ledger) {
        const OneItemSum which = IsSerial ? OneItemSum::StockBySerial : OneItemSum::StockByItem;
        db::Query& stock = ledger.prepared(oneItemSum(which, ledger));
        stock.exec(oneItemValues(which, ledger, ItemID, LocID, DocDate, TranType, DocNo));
        const Decimal qty = stock.next() ? stock.decimal("qty") : Decimal();
        stock.readToEnd();
        return qty;
    }, Plans::Generic);
}

Decimal ItemCost::CostFIFO()
{
    return layerCost(false);
}

Decimal ItemCost::CostLIFO()
{
    return layerCost(true);
}

Decimal ItemCost::CostAverage()
{
    return reading(QString("The cost of %1 at location %2").arg(itemId_).arg(locId_), [&](db::Connection& ledger) {
        db::Query& sums = ledger.prepared(oneItemSum(OneItemSum::Average, ledger));
        sums.exec(oneItemValues(OneItemSum::Average, ledger, itemId_, locId_, docDate_, tranType_, docNo_));
        Decimal qty, amount;
        if (sums.next()) {
            qty = sums.decimal("qty");
            amount = sums.decimal("amount");
        }
        sums.readToEnd();
        return averageCost(qty, amount);
    });
}

std::vector<ItemCost::IssueFigures> ItemCost::ItemFigures(QDate DocDate, const QStringList& ItemIDs, int LocID,
                                                          int TranType, int DocNo)
{
    if (!DocDate.isValid())
        throw core::Error(QString("The stock of %1 cannot be read without a date.").arg(ItemIDs.value(0)));
    docDate_ = DocDate;
    locId_ = LocID;
    tranType_ = TranType;
    docNo_ = DocNo;
    std::vector<IssueFigures> figures(std::size_t(ItemIDs.size()));
    if (method_ != common::QvCost_Method::FIFO && method_ != common::QvCost_Method::LIFO)
        for (IssueFigures& item : figures)
            item.cost = Decimal();
    const qsizetype perRead = itemsPerRead(connection_);
    for (qsizetype from = 0; from < ItemIDs.size(); from += perRead)
        readFigures(ItemIDs, figures, from, std::min(perRead, ItemIDs.size() - from));
    // What the walk by days left open, walked item by item.
    if (walksLayers())
        for (qsizetype at = 0; at < ItemIDs.size(); ++at)
            if (!figures[std::size_t(at)].cost)
                figures[std::size_t(at)].cost = Cost(DocDate, ItemIDs.at(at), LocID, TranType, DocNo);
    return figures;
}

// The figures of codes[from, from + count), each item asked once.
void ItemCost::readFigures(const QStringList& codes, std::vector<IssueFigures>& figures, qsizetype from,
                           qsizetype count)
{
    const QString what = QString("The stock of %1%2 at location %3")
                             .arg(codes.at(from), count > 1 ? QString(" and %1 more items").arg(count - 1) : QString())
                             .arg(locId_);
    reading(what, [&](db::Connection& ledger) {
        if (walksLayers()) {
            readLayers(ledger, codes, figures, from, count);
            return 0;
        }
        const db::Dialect& dialect = ledger.dialect();
        QHash<QString, std::vector<qsizetype>> byForm;
        std::vector<db::Value> values;
        for (qsizetype at = from; at < from + count; ++at) {
            std::vector<qsizetype>& same = byForm[dialect.comparedForm(codes.at(at))];
            if (same.empty())
                values.emplace_back(codes.at(at));
            same.push_back(at);
        }
        const qsizetype asked = paddedCount(qsizetype(values.size()));
        const db::Value last = values.back();
        values.resize(std::size_t(asked), last);
        const QString marks = QStringList(asked, QStringLiteral("?")).join(", ");
        db::Query& sums =
            ledger.prepared(ledgerSums(kIssueSums, issueRows("ItemID IN (" + marks + ")"), ledger, "ItemID AS code"));
        values.insert(values.end(), {locId_, docDate_, tranType_, docNo_});
        sums.exec(perKind(values));
        while (sums.next()) {
            const Decimal qty = sums.decimal("qty");
            const Decimal amount = sums.decimal("amount");
            for (const qsizetype at : byForm.value(dialect.comparedForm(sums.text("code")))) {
                IssueFigures& item = figures[std::size_t(at)];
                item.stock = qty;
                if (method_ == common::QvCost_Method::MOVING_AVERAGE)
                    item.cost = averageCost(qty, amount);
            }
        }
        sums.readToEnd();
        return 0;
    });
}

// The layer the next unit comes from: the first receipt row, in the walk's
// order, at which the running sum of receipts passes what was consumed of
// them (receipts total less balance). A balance that is not above 0 has no
// layer; a fraction of a unit has one. Both reads see one snapshot.
Decimal ItemCost::layerCost(bool newestFirst)
{
    testForReturn(itemId_, locId_, tranType_, docNo_);
    if (!docDate_.isValid())
        docDate_ = QDate::currentDate();
    const Walk walk{newestFirst, balanceCondition(tranType_, docNo_, false), layerCondition(docNo_), tranType_,
                    leftOut(docNo_, false), isReturn_ ? std::optional<int>(docNo_) : std::nullopt};
    return reading(QString("The cost of %1 at location %2").arg(itemId_).arg(locId_), [&](db::Connection& ledger) {
        // Inside the caller's transaction both reads see what it wrote.
        std::optional<db::Transaction> snapshot;
        if (!ledger.inTransaction()) {
            snapshot.emplace(ledger, db::Transaction::Access::Snapshot);
            if (ledger.backend() == db::Backend::PostgreSQL)
                db::execute(ledger, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        }
        const std::optional<Decimal> byDays = layerByDays(ledger, walk);
        const Decimal cost = byDays ? *byDays : layerByRows(ledger, walk);
        if (snapshot)
            snapshot->commit();
        return cost;
    });
}

// The walk over the item's lines in date order, as their item indexes hold
// them: one statement sums the lines by day, walks the days and gives the
// day the layer lies in, with the balance and the receipts; then the rows
// of that day. Nothing when a line's copied date is not its document's
// (a line written without it) or a receipt row is negative, which running
// sums per day cannot walk (both counted as strays): the walk over every
// row decides then.
std::optional<Decimal> ItemCost::layerByDays(db::Connection& ledger, const Walk& walk)
{
    // Each kind sums only what its DocType leaves open, as few expressions a
    // line as it needs.
    const QString units = walkUnits(ledger);
    const auto dayColumns = [&](const database::LedgerKind& kind, std::vector<db::Value>* values) {
        return walk.dayColumns(kind, units, values);
    };
    const QString days = ledgerSums([&](const database::LedgerKind& kind) { return dayColumns(kind, nullptr); },
                                    "ItemID = ? AND LocID = ? AND (LineDate <= ? OR DocDate <= ?)", ledger,
                                    "LineDate AS day");
    std::vector<db::Value> dayValues;
    for (const database::LedgerKind& kind : database::ledgerKinds()) {
        dayColumns(kind, &dayValues);
        dayValues.insert(dayValues.end(), {itemId_, locId_, docDate_, docDate_});
    }
    // The day whose receipts pass what was consumed, first in the walk's
    // order, with the running sum before it; the first day when none does.
    const QString direction = walk.newestFirst ? QStringLiteral(" DESC") : QString();
    db::Query& perDay = ledger.prepared(
        QString("SELECT day, running - ofDay AS before, CASE WHEN ROUND(running, 4)"
                " > ROUND(totalReceipts - totalBalance, 4) THEN 1 ELSE 0 END AS crosses, totalBalance,"
                " totalReceipts, strays FROM (SELECT day, receipts AS ofDay,"
                " SUM(receipts) OVER (ORDER BY day%1 ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)"
                " AS running, SUM(balance) OVER () AS totalBalance, SUM(receipts) OVER () AS totalReceipts,"
                " SUM(strays) OVER () AS strays FROM (%2) days) walk"
                " ORDER BY crosses DESC, day%1%3")
            .arg(direction, days, ledger.dialect().limit(1)));
    perDay.exec(dayValues);
    if (!perDay.next())
        return Decimal();
    const bool strays = perDay.integer("strays") != 0;
    const bool crosses = perDay.integer("crosses") != 0;
    const Decimal balance = perDay.decimal("totalBalance");
    const Decimal receipts = perDay.decimal("totalReceipts");
    Decimal running = perDay.decimal("before");
    const QDate day = perDay.date("day");
    perDay.readToEnd();
    if (strays)
        return std::nullopt;
    if (balance <= Decimal() || receipts <= Decimal() || !crosses)
        return Decimal();
    const Decimal consumed = receipts - balance;
    // The header's date beside the line's, which every line copies when no
    // stray was counted: with it the transfers in, whose location is on the
    // header, are read from the day's headers, not from every line of the item.
    std::vector<db::Value> rowValues{itemId_, locId_, day, day};
    rowValues.insert(rowValues.end(), walk.layers.values.begin(), walk.layers.values.end());
    db::Query& rows = ledger.prepared("SELECT Rate, Conver, qty FROM "
                                      + ledgerRows({"DocType AS DocType", "DocNo AS DocNo", "pkid AS pkid", "Rate AS Rate",
                                                    "Conver AS Conver", walkUnits(ledger) + " AS qty"},
                                                   "ItemID = ? AND LocID = ? AND LineDate = ? AND DocDate = ? AND "
                                                       + walk.layers.sql,
                                                   ledger)
                                      + " layers ORDER BY " + layerOrder(walk.newestFirst, 1));
    rows.exec(perKind(rowValues));
    std::optional<Decimal> cost;
    while (!cost && rows.next()) {
        running += rows.decimal("qty");
        if (running > consumed)
            cost = rows.decimal("Rate") / rows.decimal("Conver");
    }
    rows.readToEnd();
    return cost;
}

// The walk over every receipt row: one statement, the balance and the
// receipts total beside the receipt rows numbered in the walk's order, so
// the first one found takes no second sort.
Decimal ItemCost::layerByRows(db::Connection& ledger, const Walk& walk)
{
    const std::vector<db::Value> at{itemId_, locId_, docDate_};
    const QString atSql = QStringLiteral("ItemID = ? AND LocID = ? AND DocDate <= ?");
    // In the order the placeholders come: the walk's rows, then the balance
    // and the receipts total of each kind.
    std::vector<db::Value> walkValues = at;
    walkValues.insert(walkValues.end(), walk.layers.values.begin(), walk.layers.values.end());
    std::vector<db::Value> totalValues = walk.keep.values;
    totalValues.insert(totalValues.end(), walk.layers.values.begin(), walk.layers.values.end());
    totalValues.insert(totalValues.end(), at.begin(), at.end());
    std::vector<db::Value> values = perKind(walkValues);
    const std::vector<db::Value> totals = perKind(totalValues);
    values.insert(values.end(), totals.begin(), totals.end());
    const QString order = layerOrder(walk.newestFirst);
    const QString rows = ledgerRows({"DocDate AS DocDate", "DocType AS DocType", "DocNo AS DocNo", "pkid AS pkid",
                                     "Rate AS Rate", "Conver AS Conver", walkUnits(ledger) + " AS qty"},
                                    QString("%1 AND %2").arg(atSql, walk.layers.sql), ledger);
    const QString sums = ledgerSums({QString("CASE WHEN %1 THEN %2 END AS balance").arg(walk.keep.sql, walkUnits(ledger)),
                                     QString("CASE WHEN %1 THEN %2 END AS receipts").arg(walk.layers.sql, walkUnits(ledger))},
                                    atSql, ledger);
    db::Query& layer = ledger.prepared(
        QString("SELECT Rate, Conver FROM (SELECT Rate, Conver,"
                " SUM(qty) OVER (ORDER BY %1 ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS running,"
                " ROW_NUMBER() OVER (ORDER BY %1) AS step FROM %2 layers) walk, (%3) totals"
                " WHERE ROUND(balance, 4) > 0 AND ROUND(receipts, 4) > 0"
                " AND ROUND(running, 4) > ROUND(receipts - balance, 4) ORDER BY step%4")
            .arg(order, rows, sums, ledger.dialect().limit(1)));
    layer.exec(values);
    const Decimal cost = layer.next() ? layer.decimal("Rate") / layer.decimal("Conver") : Decimal();
    layer.readToEnd();
    return cost;
}

// Whether the sale being priced is a return already in the ledger: the sign
// of its first line of the item. Any other kind is no return, whatever was
// priced before it.
void ItemCost::testForReturn(const QString& itemId, int locId, int tranType, int docNo)
{
    isReturn_ = false;
    if (tranType != 6)
        return;
    isReturn_ = reading(QString("The sale %1 of %2 at location %3").arg(docNo).arg(itemId).arg(locId),
                        [&](db::Connection& ledger) {
                            db::Query& first = ledger.prepared(firstSaleLine(ledger.dialect()));
                            first.exec({itemId, locId, docNo});
                            const bool isReturn = first.next() && first.decimal("qty") > Decimal();
                            first.readToEnd();
                            return isReturn;
                        });
}

// The rows the balance keeps: this document and the later ones of its kind
// are left out; by item, so is every issue of its kind that day (a sale
// return keeps its own return lines instead).
ItemCost::Condition ItemCost::balanceCondition(int tranType, int docNo, bool isSerial) const
{
    const Condition out = leftOut(docNo, isSerial);
    std::vector<db::Value> values{tranType};
    values.insert(values.end(), out.values.begin(), out.values.end());
    return {"NOT (DocType = ? AND " + out.sql + ")", values};
}

// The priced kind's rows that the balance leaves out.
ItemCost::Condition ItemCost::leftOut(int docNo, bool isSerial) const
{
    if (isSerial)
        return {"DocNo >= ?", {docNo}};
    if (isReturn_)
        return {"DocNo >= ? AND Qty < 0", {docNo}};
    return {"((DocDate = ? AND Qty < 0) OR DocNo >= ?)", {docDate_, docNo}};
}

// The receipt layers; a sale return being priced leaves out its own lines.
ItemCost::Condition ItemCost::layerCondition(int docNo) const
{
    if (isReturn_)
        return {kLayer + " AND NOT (DocType = 6 AND DocNo >= ?)", {docNo}};
    return {kLayer, {}};
}

// The balance at the stored date in one statement of conditional sums.
QV_ITEM_BALANCE ItemCost::balance(const QString& itemId, int locId, int tranType, int docNo, bool isSerial)
{
    const Condition keep = balanceCondition(tranType, docNo, isSerial);
    std::vector<db::Value> values = keep.values;
    values.insert(values.end(), keep.values.begin(), keep.values.end());
    values.insert(values.end(), {itemId, locId, docDate_});
    return reading(QString("The balance of %1 at location %2").arg(itemId).arg(locId), [&](db::Connection& ledger) {
        db::Query& sums = ledger.prepared(
            ledgerSums({QString("CASE WHEN %1 THEN Qty * Conver END AS qty").arg(keep.sql),
                        QString("CASE WHEN %1 THEN Amount END AS amount").arg(keep.sql)},
                       QString("%1 = ? AND LocID = ? AND DocDate <= ?").arg(isSerial ? "SrNo" : "ItemID"), ledger));
        sums.exec(perKind(values));
        QV_ITEM_BALANCE result;
        if (sums.next()) {
            result.Qty = sums.decimal("qty");
            result.Amount = sums.decimal("amount");
            if (!result.Qty.isZero())
                result.Cost = result.Amount / result.Qty;
        }
        sums.readToEnd();
        return result;
    });
}

}  // namespace costing
