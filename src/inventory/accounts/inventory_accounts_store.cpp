/*
 * Keeps the account sets in ICACCS, addressed by location number and segment code, and looks up
 * the names shown beside the codes. Locations arrive as text and go through locationNumber, which
 * throws when the text is no whole number. find and save both compare segment codes without
 * trailing spaces, so they settle on the same row. save counts that row first and then updates or
 * inserts, all in one transaction.
 */
#include "inventory/accounts/inventory_accounts_store.h"

#include "core/error.h"
#include "core/text_width.h"
#include "database/row_stamps.h"
#include "inventory/accounts/segment_level.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

namespace {

// Only spaces at the end go, to match RTRIM in the queries; QString::trimmed would also take
// leading ones. " 1  " becomes " 1", and a text of spaces becomes empty.
QString trimmedEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == ' ')
        --end;
    return text.left(end);
}

}  // namespace

std::int64_t InventoryAccountsStore::locationNumber(const QString& typed)
{
    bool whole = false;
    // The conversion accepts the text as a whole or not at all: " 12 " gives 12, while "12a" and
    // an empty text throw.
    const qlonglong number = typed.trimmed().toLongLong(&whole);
    if (!whole)
        throw core::Error(QStringLiteral("The location \"%1\" is no location number.").arg(typed));
    return number;
}

// Serves the segment, account and price list lookups. The statement must take exactly one
// parameter, the code, and call its result column Name.
std::optional<QString> InventoryAccountsStore::name(const QString& sql, const QString& code) const
{
    db::Query query(connection_, sql);
    query.exec({code});
    if (!query.next())
        return std::nullopt;
    return query.text("Name");
}

std::optional<QString> InventoryAccountsStore::locationName(std::int64_t id) const
{
    db::Query query(connection_, "SELECT LocName FROM ICLOC WHERE LocID = ?");
    query.exec({static_cast<long long>(id)});
    if (!query.next())
        return std::nullopt;
    return query.text("LocName");
}

std::optional<QString> InventoryAccountsStore::segmentName(int link, const QString& segmentId) const
{
    const std::optional<SegmentLevel> level = segmentLevel(link);
    // An unknown link reads as "not found", so no statement is built without a table name.
    if (!level)
        return std::nullopt;
    // The names come from segmentLevel, never from outside.
    return name("SELECT " + level->nameColumn + " AS Name FROM " + level->table + " WHERE " + level->idColumn + " = ?",
                segmentId);
}

std::optional<QString> InventoryAccountsStore::accountName(const QString& accountId) const
{
    return name("SELECT AccountName AS Name FROM GLAMF WHERE AccountID = ?", accountId);
}

std::optional<QString> InventoryAccountsStore::priceListName(const QString& code) const
{
    return name("SELECT PriceListName AS Name FROM ICPRC WHERE PriceList = ?", code);
}

std::optional<InventoryAccounts> InventoryAccountsStore::find(const QString& location, const QString& segmentId) const
{
    db::Query query(connection_, "SELECT AccRec, AccRet, AccCost, SalesAcc, SalesRetAcc, COGSACC, LedType,"
                                 " AccUnRlzPr, PriceList FROM ICACCS WHERE LocID = ? AND RTRIM(SegID) = ?");
    query.exec({static_cast<long long>(locationNumber(location)), trimmedEnd(segmentId)});
    if (!query.next())
        return std::nullopt;
    // A LedType of 1 means the selling price method and any other number the specified one; save
    // writes 1 or 0 to match. The fields are filled by position.
    return InventoryAccounts{query.text("AccRec"),      query.text("AccRet"),  query.text("AccCost"),
                             query.text("SalesAcc"),    query.text("SalesRetAcc"), query.text("COGSACC"),
                             query.integer("LedType") == 1, query.text("AccUnRlzPr"), query.text("PriceList")};
}

void InventoryAccountsStore::save(const QString& location, const QString& segmentId,
                                  const InventoryAccounts& accounts)
{
    // The location is converted before the transaction opens, so a bad one throws with nothing
    // begun.
    const std::int64_t locationId = locationNumber(location);
    // These two belong to the selling price method only. With the other method they are stored
    // empty, even if the hidden boxes still hold text.
    const QString unrealizedProfit = accounts.onSellingPrice ? accounts.unrealizedProfit : QString();
    const QString priceList = accounts.onSellingPrice ? accounts.priceList : QString();
    // The blanked copies are measured, not the caller's values, so a long code left in a hidden
    // box does not count against a save that will not store it.
    for (const QString& code : {accounts.receipts, accounts.returns, accounts.adjustment, accounts.sales,
                                accounts.salesReturns, accounts.costOfSales, unrealizedProfit, priceList})
        core::requireWidth(code, 64, QStringLiteral("An account code"));
    db::Transaction transaction(connection_);
    const db::Fields fields = database::stamped(connection_,
                                                {{"AccRec", accounts.receipts},
                                                 {"AccRet", accounts.returns},
                                                 {"AccCost", accounts.adjustment},
                                                 {"SalesAcc", accounts.sales},
                                                 {"SalesRetAcc", accounts.salesReturns},
                                                 {"COGSACC", accounts.costOfSales},
                                                 {"LedType", accounts.onSellingPrice ? 1 : 0},
                                                 {"AccUnRlzPr", unrealizedProfit},
                                                 {"PriceList", priceList}},
                                                {.dbId = "dbid"});
    // Found as the load finds it, added as shown.
    db::Query exists(connection_, "SELECT COUNT(*) AS Found FROM ICACCS WHERE LocID = ? AND RTRIM(SegID) = ?");
    exists.exec({static_cast<long long>(locationId), trimmedEnd(segmentId)});
    exists.next();
    if (exists.integer("Found") > 0) {
        // The values must be pushed in the order of the question marks: the fields first, then the
        // location and the segment of the WHERE clause.
        std::vector<db::Value> values;
        QString sql = "UPDATE ICACCS SET ";
        for (const auto& [column, value] : fields) {
            // values is still empty on the first pass, so no comma leads the list; two columns A
            // and B give "A = ?, B = ?". The push has to stay after this line for that to work.
            sql += (values.empty() ? "" : ", ") + column + " = ?";
            values.push_back(value);
        }
        values.push_back(static_cast<long long>(locationId));
        values.push_back(trimmedEnd(segmentId));
        db::execute(connection_, sql + " WHERE LocID = ? AND RTRIM(SegID) = ?", values);
    } else {
        // A new row takes the segment code exactly as given, trailing spaces included; later finds
        // and saves ignore those spaces on both sides of the comparison.
        db::Fields row{{"LocID", static_cast<long long>(locationId)}, {"SegID", segmentId}};
        row.insert(row.end(), fields.begin(), fields.end());
        db::RowWriter(connection_, "ICACCS").insert(row);
    }
    transaction.commit();
}

}  // namespace inventory
