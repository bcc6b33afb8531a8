/*
 * Reads a price list against the item master, fills unpriced rows from sales, and writes the rows
 * back. Figures travel as text in PriceListRow and become decimals in priceCell() while saving.
 * save() checks the list code first, then takes each row through parsing, the base amount with its
 * stored commissions, and an update or, failing that, an insert. All rows share one transaction,
 * committed after the last of them, so an error on one row keeps the whole run from being
 * committed.
 */
#include "shell/forms/pricing/price_list_rows.h"

#include "core/error.h"
#include "database/base_amount.h"
#include "database/database_id.h"
#include "database/input_checks.h"
#include "database/row_stamps.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "shell/forms/pricing/stored_commissions.h"

namespace shell::forms {

namespace {

// A blank cell counts as 0. The limit itself is already out of range, and the check on the
// absolute value applies it to negative figures too. The caption and item code go into the message
// so the user can find the cell in a long grid.
core::Decimal priceCell(const PriceListRow& row, const QString& cell, const QString& caption)
{
    const auto value = database::wholeAmount(cell.trimmed().isEmpty() ? QStringLiteral("0") : cell);
    if (!value)
        throw core::Error(QStringLiteral("The %1 of item %2, \"%3\", is not a number.").arg(caption, row.itemId, cell));
    if (value->abs() >= database::kFigureLimit)
        throw core::Error(QStringLiteral("The %1 of item %2 is out of range.").arg(caption, row.itemId));
    return *value;
}

}  // namespace

std::optional<QString> PriceListRows::priceListName(db::Connection& connection, const QString& priceList)
{
    db::Query query(connection, QStringLiteral("SELECT PriceListName FROM ICPRC WHERE PriceList = ?"));
    query.exec({priceList});
    if (!query.next())
        return std::nullopt;
    const QString name = query.text(QStringLiteral("PriceListName"));
    // One row is enough for the name; the rest of the result is read off before the query is left.
    query.readToEnd();
    return name;
}

std::vector<PriceListRow> PriceListRows::load(db::Connection& connection, const QString& priceList)
{
    // The list is compared in the join, not in a WHERE clause, so an item without a price in this
    // list still gives a row. Moving the condition to WHERE would drop those items from the grid.
    db::Query query(connection, QStringLiteral("SELECT i.ItemID, i.Descp, i.StockUnit, p.Price, p.Promo, p.Disc FROM ICITEM i "
                                               "LEFT JOIN ICPRIC p ON p.ItemID = i.ItemID AND p.PriceList = ? ORDER BY i.ItemID"));
    query.exec({priceList});
    std::vector<PriceListRow> rows;
    while (query.next())
        rows.push_back({query.text(QStringLiteral("ItemID")), query.text(QStringLiteral("Descp")),
                        query.text(QStringLiteral("StockUnit")), query.decimal(QStringLiteral("Price")).toPlainString(),
                        query.decimal(QStringLiteral("Promo")).toPlainString(),
                        query.decimal(QStringLiteral("Disc")).toPlainString()});
    return rows;
}

void PriceListRows::fillFromSales(db::Connection& connection, std::vector<PriceListRow>& rows)
{
    // DetID settles the order between lines of the same document, so the line entered under the
    // highest DetID wins. The query is prepared once and run again for each item.
    db::Query latest(connection, QStringLiteral("SELECT Rate, PromoRate, Disc FROM PSSALED WHERE ItemID = ? "
                                                "ORDER BY DocDate DESC, DocNo DESC, DetID DESC LIMIT 1"));
    for (PriceListRow& row : rows) {
        const auto price = database::wholeAmount(row.price);
        // Skips a price that is no number as well as one already set: "12.50" stays, "0.00" is
        // looked up. An item without sales keeps its row unchanged.
        if (!price || !price->isZero())
            continue;
        latest.exec({row.itemId});
        if (!latest.next())
            continue;
        // The three figures are replaced together, so a promotional rate or discount typed beside
        // a zero price is overwritten as well.
        row.price = latest.decimal(QStringLiteral("Rate")).toPlainString();
        row.promo = latest.decimal(QStringLiteral("PromoRate")).toPlainString();
        row.discount = latest.decimal(QStringLiteral("Disc")).toPlainString();
        latest.readToEnd();
    }
}

void PriceListRows::save(db::Connection& connection, const QString& priceList, const QString& loadedPriceList,
                         const std::vector<PriceListRow>& rows)
{
    if (priceList.isEmpty())
        throw core::Error(QStringLiteral("Choose a price list before saving."));
    // Case is ignored, so rows loaded as "a1" can be saved as "A1".
    if (priceList.compare(loadedPriceList, Qt::CaseInsensitive) != 0)
        throw core::Error(QStringLiteral("The prices shown are those of price list %1: load %2 before saving it.")
                              .arg(loadedPriceList, priceList));
    // Matching the loaded code does not prove that the list exists, because load() returns the
    // items for an unknown code too.
    if (!priceListName(connection, priceList))
        throw core::Error(QStringLiteral("Price list %1 does not exist.").arg(priceList));
    db::Transaction transaction(connection);
    // The commissions of the whole list are read in one go, which spares a query for every row in
    // the loop.
    StoredCommissions stored(connection, priceList);
    // The two stamps are used by position below, SysDate first and dbid second.
    const db::Fields stamps = database::stamped(database::getDbId(connection), {}, {.sysDate = QStringLiteral("SysDate"), .dbId = QStringLiteral("dbid")});
    // A stored row is updated in place; a new one takes its item from the
    // master, so a code the master does not hold writes nothing.
    db::Query update(connection, QStringLiteral("UPDATE ICPRIC SET Price = ?, Promo = ?, Disc = ?, BaseAmt = ?, SysDate = ?, dbid = ? "
                                                "WHERE PriceList = ? AND ItemID = ?"));
    // Selecting from ICITEM gives no row for an unknown item, so nothing is inserted. If the key
    // turns out to be present after all, the conflict branch updates it and leaves its commissions
    // and FED alone. The placeholders come in the same order as in the update, so one set of
    // values serves both statements.
    db::Query insert(connection, QStringLiteral("INSERT INTO ICPRIC (Price, Promo, Disc, BaseAmt, SysDate, dbid, PriceList, ItemID, "
                                                "CommDistrb, CommMarkt, CommTrade, FED) "
                                                "SELECT ?, ?, ?, ?, ?, ?, ?, ItemID, 0, 0, 0, 0 FROM ICITEM WHERE ItemID = ? "
                                                "ON CONFLICT (PriceList, ItemID) DO UPDATE SET Price = excluded.Price, "
                                                "Promo = excluded.Promo, Disc = excluded.Disc, BaseAmt = excluded.BaseAmt, "
                                                "SysDate = excluded.SysDate, dbid = excluded.dbid"));
    // Slots 4 to 6 hold the stamps and the list code and stay the same for every row; the loop
    // fills 0 to 3 and 7.
    std::vector<db::Value> values{{}, {}, {}, {}, stamps[0].second, stamps[1].second, priceList, {}};
    for (const PriceListRow& row : rows) {
        const core::Decimal price = priceCell(row, row.price, QStringLiteral("price"));
        const core::Decimal promo = priceCell(row, row.promo, QStringLiteral("promotional rate"));
        const core::Decimal discount = priceCell(row, row.discount, QStringLiteral("discount"));
        // An item with no stored commissions gets an empty set, which agrees with the zeros the
        // insert writes for a new row.
        const Commissions commissions = stored.of(row.itemId);
        const auto base = database::baseAmount(price, commissions.distributor, commissions.market, commissions.trade, discount);
        if (!base)
            throw core::Error(QStringLiteral("The base amount of item %1 is out of range.").arg(row.itemId));
        values[0] = price;
        values[1] = promo;
        values[2] = discount;
        values[3] = *base;
        values[7] = row.itemId;
        // The insert runs only when the update touched no row. If it touches none either, the
        // master lacks the item, and the error leaves before the commit.
        if (update.exec(values).rowsAffected() == 0 && insert.exec(values).rowsAffected() == 0)
            throw core::Error(QStringLiteral("Item %1 does not exist.").arg(row.itemId));
    }
    transaction.commit();
}

}  // namespace shell::forms
