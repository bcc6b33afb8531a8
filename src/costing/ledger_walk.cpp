/*
 * Builds the SQL fragments and placeholder values that the FIFO and LIFO walks put into their
 * ledger statements; nothing here runs a query. The text varies with the backend, the document
 * kind and the walk's own conditions. A condition's values travel beside its text, and dayColumns
 * adds both in the same left-to-right order, so a changed placeholder needs the same change in the
 * values.
 */
#include "costing/ledger_walk.h"

#include "platform/db/connection.h"

#include <bit>

namespace costing {

QString walkUnits(const db::Connection& ledger)
{
    if (ledger.backend() == db::Backend::SQLite)
        return QStringLiteral("CASE WHEN Qty * Conver = CAST(Qty * Conver AS INTEGER) THEN Qty * Conver"
                              " ELSE ROUND(Qty * Conver, 4) END");
    return QStringLiteral("ROUND(Qty * Conver, 4)");
}

QString layerOrder(bool newestFirst, int fixedKeys)
{
    static const QStringList walkKeys{"DocDate", "DocType", "DocNo", "pkid"};
    const QString direction = newestFirst ? QStringLiteral(" DESC") : QString();
    QStringList order;
    // Leaves out leading keys only: newestFirst with fixedKeys 2 gives "DocNo DESC, pkid DESC".
    for (const QString& key : walkKeys.mid(fixedKeys))
        order << key + direction;
    return order.join(", ");
}

qsizetype itemsPerRead(const db::Connection* connection)
{
    return connection && connection->backend() == db::Backend::SQLite ? 8 : 256;
}

// bit_ceil turns 5 into 8, leaves 8 alone and turns 0 into 1. Both read limits are powers of two,
// so padding a batch within its limit cannot exceed it.
qsizetype paddedCount(qsizetype count)
{
    return qsizetype(std::bit_ceil(std::size_t(count)));
}

std::vector<db::Value> perKind(const std::vector<db::Value>& values)
{
    std::vector<db::Value> all;
    for (std::size_t kind = 0; kind < database::ledgerKinds().size(); ++kind)
        all.insert(all.end(), values.begin(), values.end());
    return all;
}

// kLayer on one kind: sale lines are layers when they come back.
std::optional<ItemCost::Condition> ItemCost::Walk::layersOf(const database::LedgerKind& kind) const
{
    if (kind.docType != 6)
        return std::nullopt;
    if (returnNo)
        return Condition{"Qty > 0 AND NOT (DocNo >= ?)", {*returnNo}};
    return Condition{"Qty > 0", {}};
}

QStringList ItemCost::Walk::dayColumns(const database::LedgerKind& kind, const QString& units,
                                       std::vector<db::Value>* values) const
{
    const auto add = [values](const Condition& condition) {
        if (values)
            values->insert(values->end(), condition.values.begin(), condition.values.end());
    };
    QStringList columns;
    if (kind.docType == tranType) {
        columns << QString("CASE WHEN NOT (%1) THEN %2 END AS balance").arg(leftOut.sql, units);
        add(leftOut);
    } else {
        columns << units + " AS balance";
    }
    if (allLayers(kind)) {
        // A null date or product fails the WHEN test, falls to ELSE and counts as a stray.
        columns << units + " AS receipts"
                << "CASE WHEN LineDate = DocDate AND NOT (Qty * Conver < 0) THEN 0 ELSE 1 END AS strays";
    } else if (const std::optional<Condition> some = layersOf(kind)) {
        columns << QString("CASE WHEN %1 THEN %2 END AS receipts").arg(some->sql, units)
                << QString("CASE WHEN LineDate = DocDate AND NOT (%1 AND Qty * Conver < 0) THEN 0"
                           " ELSE 1 END AS strays").arg(some->sql);
        // The condition stands in both the receipts and the strays column, so its values are bound
        // twice.
        add(*some);
        add(*some);
    } else {
        columns << "NULL AS receipts" << "CASE WHEN LineDate = DocDate THEN 0 ELSE 1 END AS strays";
    }
    return columns;
}

}  // namespace costing
