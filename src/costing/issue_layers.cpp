#include "costing/item_cost.h"
#include "costing/ledger_walk.h"

#include "database/inventory_ledger.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <optional>

namespace costing {

using core::Decimal;

namespace {

// Where one item's layer lies: its day, the receipts walked before it and
// what was consumed of all of them.
struct LayerDay {
    db::Value code;
    QDate day;
    Decimal running;
    Decimal consumed;
};

// A column of a kind as SQLite sums it per kind, its constants kept.
QString summedPerKind(const QString& column)
{
    const qsizetype alias = column.lastIndexOf(QStringLiteral(" AS "));
    if (column.left(alias) == u"NULL")
        return column;
    return "SUM(" + column.left(alias) + ")" + column.mid(alias);
}

}  // namespace

// The walk by days of one grouped statement for many items: each item's
// lines summed by day (its stock beside them), the days walked by a running
// sum per item, the first day of each whose receipts pass what was consumed;
// then the receipt rows of those days in one statement. Both read one
// snapshot. An item the walk by days cannot settle (strays, as the one-item
// walk counts them, or no row passing) keeps no cost.
void ItemCost::walkLayers(db::Connection& ledger, const QStringList& codes, std::vector<IssueFigures>& figures,
                          const std::vector<qsizetype>& positions)
{
    const db::Dialect& dialect = ledger.dialect();
    QHash<QString, std::vector<qsizetype>> byForm;
    std::vector<db::Value> items;
    for (const qsizetype at : positions) {
        std::vector<qsizetype>& same = byForm[dialect.comparedForm(codes.at(at))];
        if (same.empty())
            items.emplace_back(codes.at(at));
        same.push_back(at);
        // No line of the item: no stock and no layer.
        figures[std::size_t(at)].cost = Decimal();
    }
    const qsizetype asked = paddedCount(qsizetype(items.size()));
    items.resize(std::size_t(asked), db::Value(items.back()));
    const Walk walk{method_ == common::QvCost_Method::LIFO, balanceCondition(tranType_, docNo_, false),
                    layerCondition(docNo_), tranType_, leftOut(docNo_, false),
                    isReturn_ ? std::optional<int>(docNo_) : std::nullopt};
    const QString units = walkUnits(ledger);
    const bool sumsPerKind = ledger.backend() == db::Backend::SQLite;
    // The one-item walk's columns, after the stock ItemStock counts.
    const auto dayColumns = [&](const database::LedgerKind& kind, std::vector<db::Value>& values) {
        QStringList columns;
        if (kind.docType == walk.tranType) {
            columns << "CASE WHEN DocDate <= ? AND NOT (DocNo >= ?) THEN Qty * Conver END AS stock";
            values.insert(values.end(), {docDate_, docNo_});
        } else {
            columns << "CASE WHEN DocDate <= ? THEN Qty * Conver END AS stock";
            values.emplace_back(docDate_);
        }
        columns << walk.dayColumns(kind, units, &values);
        if (sumsPerKind)
            for (QString& column : columns)
                column = summedPerKind(column);
        return QStringList{"ItemID AS code", "LineDate AS day"} + columns;
    };
    const QString marks = QStringList(asked, QStringLiteral("?")).join(", ");
    // The texts are made once for each shape of the walk, as the one-item
    // sums' are: a document reads several batches of one shape.
    const QString shape = QString("%1 %2 %3 %4 %5")
                              .arg(int(ledger.backend()))
                              .arg(tranType_)
                              .arg(isReturn_)
                              .arg(walk.newestFirst)
                              .arg(asked);
    QString& dayText = layerTexts_["days " + shape];
    std::vector<db::Value> dayValues;
    QStringList branches;
    for (const database::LedgerKind& kind : database::ledgerKinds()) {
        // Given a list of codes, SQLite reads a location kept on the header
        // by the headers of the location, every line of them, rather than
        // the items' lines by their index.
        const QString location = sumsPerKind && kind.locId.startsWith(u"h.") ? "+LocID" : "LocID";
        const QStringList columns = dayColumns(kind, dayValues);
        if (dayText.isEmpty())
            branches << database::ledgerBranch(
                kind, columns,
                "ItemID IN (" + marks + ") AND " + location + " = ? AND (LineDate <= ? OR DocDate <= ?)", dialect,
                sumsPerKind ? QStringLiteral("ItemID, LineDate") : QString());
        dayValues.insert(dayValues.end(), items.begin(), items.end());
        dayValues.insert(dayValues.end(), {locId_, docDate_, docDate_});
    }
    const QString direction = walk.newestFirst ? QStringLiteral(" DESC") : QString();
    if (dayText.isEmpty()) {
        const QString days = "SELECT code, day, SUM(stock) AS stock, SUM(balance) AS balance,"
                             " SUM(receipts) AS receipts, SUM(strays) AS strays FROM ("
                             + branches.join(" UNION ALL ") + ") kinds GROUP BY code, day";
        const QString byItem = QStringLiteral(" OVER (PARTITION BY code)");
        const QString walked =
            QString("SELECT code, day, running - ofDay AS before, CASE WHEN ROUND(running, 4)"
                    " > ROUND(totalReceipts - totalBalance, 4) THEN 1 ELSE 0 END AS crosses, totalBalance,"
                    " totalReceipts, strays, stock FROM (SELECT code, day, receipts AS ofDay, SUM(receipts) OVER"
                    " (PARTITION BY code ORDER BY day%1 ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS running,"
                    " SUM(balance)%2 AS totalBalance, SUM(receipts)%2 AS totalReceipts, SUM(strays)%2 AS strays,"
                    " SUM(stock)%2 AS stock FROM (%3) days) walk")
                .arg(direction, byItem, days);
        dayText = QString("SELECT code, day, before, crosses, totalBalance, totalReceipts, strays, stock FROM"
                          " (SELECT walked.*, ROW_NUMBER() OVER (PARTITION BY code ORDER BY crosses DESC, day%1)"
                          " AS k FROM (%2) walked) firsts WHERE k = 1")
                      .arg(direction, walked);
    }
    db::Query& perDay = ledger.prepared(dayText);
    perDay.exec(dayValues);
    QHash<QString, LayerDay> layerDays;
    while (perDay.next()) {
        const QString code = perDay.text("code");
        const std::vector<qsizetype> at = byForm.value(dialect.comparedForm(code));
        const Decimal balance = perDay.decimal("totalBalance");
        const Decimal receipts = perDay.decimal("totalReceipts");
        std::optional<Decimal> cost;
        if (perDay.integer("strays") == 0) {
            if (balance <= Decimal() || receipts <= Decimal() || perDay.integer("crosses") == 0)
                cost = Decimal();
            else
                layerDays.insert(dialect.comparedForm(code),
                                 {code, perDay.date("day"), perDay.decimal("before"), receipts - balance});
        }
        for (const qsizetype one : at) {
            figures[std::size_t(one)].stock = perDay.decimal("stock");
            figures[std::size_t(one)].cost = cost;
        }
    }
    perDay.readToEnd();
    if (!layerDays.isEmpty()) {
        // The receipt rows of each item's layer day, walked on from the
        // receipts before it to the first that passes what was consumed.
        const qsizetype pairs = paddedCount(layerDays.size());
        std::vector<db::Value> pairValues;
        for (const LayerDay& layerDay : layerDays)
            pairValues.insert(pairValues.end(), {layerDay.code, layerDay.day});
        while (qsizetype(pairValues.size()) < 2 * pairs)
            pairValues.insert(pairValues.end(), {pairValues[0], pairValues[1]});
        std::vector<db::Value> rowValues;
        for (qsizetype pair = 0; pair < pairs; ++pair)
            rowValues.insert(rowValues.end(), {pairValues[std::size_t(2 * pair)], locId_,
                                               pairValues[std::size_t(2 * pair + 1)]});
        rowValues.insert(rowValues.end(), walk.layers.values.begin(), walk.layers.values.end());
        QString& rowText = layerTexts_[QString("rows %1 %2").arg(shape).arg(pairs)];
        if (rowText.isEmpty()) {
            // Each pair whole, so that each reads the item index. The header's
            // date beside each, as the one-item walk has it, made a 100-line
            // transfer save a fifth slower on PostgreSQL.
            const QString pairSql =
                QStringList(pairs, QStringLiteral("(ItemID = ? AND LocID = ? AND LineDate = ?)")).join(" OR ");
            rowText = "SELECT code, Rate, Conver, qty FROM ("
                      + database::ledgerBranches({"ItemID AS code", "DocType AS DocType", "DocNo AS DocNo",
                                                  "pkid AS pkid", "Rate AS Rate", "Conver AS Conver", units + " AS qty"},
                                                 "(" + pairSql + ") AND " + walk.layers.sql, dialect)
                      + ") layers ORDER BY code, " + layerOrder(walk.newestFirst, 1);
        }
        db::Query& rows = ledger.prepared(rowText);
        rows.exec(perKind(rowValues));
        QHash<QString, Decimal> found;
        while (rows.next()) {
            const QString form = dialect.comparedForm(rows.text("code"));
            const auto layerDay = layerDays.find(form);
            if (layerDay == layerDays.end() || found.contains(form))
                continue;
            layerDay->running += rows.decimal("qty");
            if (layerDay->running > layerDay->consumed)
                found.insert(form, rows.decimal("Rate") / rows.decimal("Conver"));
        }
        rows.readToEnd();
        for (auto cost = found.cbegin(); cost != found.cend(); ++cost)
            for (const qsizetype one : byForm.value(cost.key()))
                figures[std::size_t(one)].cost = cost.value();
    }
}

// The walk of codes[from, from + count) in one snapshot; for a sale, the
// items it returns apart from those it issues, as Cost tells them.
void ItemCost::readLayers(db::Connection& ledger, const QStringList& codes, std::vector<IssueFigures>& figures,
                          qsizetype from, qsizetype count)
{
    // Inside the caller's transaction all reads see what it wrote.
    std::optional<db::Transaction> snapshot;
    if (!ledger.inTransaction()) {
        snapshot.emplace(ledger, db::Transaction::Access::Snapshot);
        if (ledger.backend() == db::Backend::PostgreSQL)
            db::execute(ledger, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    }
    std::vector<qsizetype> issued, returned;
    const QSet<QString> returns = tranType_ == 6 ? saleReturns(ledger, codes, from, count) : QSet<QString>();
    for (qsizetype at = from; at < from + count; ++at)
        (returns.contains(ledger.dialect().comparedForm(codes.at(at))) ? returned : issued).push_back(at);
    for (const bool isReturn : {false, true}) {
        const std::vector<qsizetype>& positions = isReturn ? returned : issued;
        if (positions.empty())
            continue;
        isReturn_ = isReturn;  // only a sale has returned items
        walkLayers(ledger, codes, figures, positions);
    }
    if (snapshot)
        snapshot->commit();
}

// The items (by compared form) whose first line on the sale priced is a
// return: what testForReturn finds item by item.
QSet<QString> ItemCost::saleReturns(db::Connection& ledger, const QStringList& codes, qsizetype from, qsizetype count)
{
    const db::Dialect& dialect = ledger.dialect();
    std::vector<db::Value> values;
    for (qsizetype at = from; at < from + count; ++at)
        values.emplace_back(codes.at(at));
    const qsizetype asked = paddedCount(count);
    values.resize(std::size_t(asked), db::Value(values.back()));
    values.insert(values.end(), {locId_, docNo_});
    const auto& kinds = database::ledgerKinds();
    const auto sale = std::find_if(kinds.begin(), kinds.end(), [](const auto& kind) { return kind.docType == 6; });
    db::Query& lines = ledger.prepared(
        "SELECT code, qty FROM ("
        + database::ledgerBranch(*sale, {"ItemID AS code", "Qty * Conver AS qty", "pkid AS pkid"},
                                 "ItemID IN (" + QStringList(asked, QStringLiteral("?")).join(", ")
                                     + ") AND LocID = ? AND DocNo = ?",
                                 dialect)
        + ") sale ORDER BY pkid");
    lines.exec(values);
    QSet<QString> seen, returns;
    while (lines.next()) {
        const QString form = dialect.comparedForm(lines.text("code"));
        if (seen.contains(form))
            continue;
        seen.insert(form);
        if (lines.decimal("qty") > Decimal())
            returns.insert(form);
    }
    lines.readToEnd();
    return returns;
}

}  // namespace costing
