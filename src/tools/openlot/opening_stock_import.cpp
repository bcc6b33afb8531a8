/*
 * Turns a sheet of opening stock into one document and has it written. openingDocument checks the
 * location, then walks the rows, and throws at the first thing it refuses; only a finished
 * document reaches writeOpeningDocument. sheetQuantity offers the total on its own, reading cells
 * through the same helper, so a caller can test it without a database.
 */
#include "tools/openlot/opening_stock_import.h"

#include "database/sheet_cells.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QSet>

#include <limits>

namespace openlot {

namespace {

const QString kItemId = QStringLiteral("itemid");
const QString kUnit = QStringLiteral("unit");
const QString kConver = QStringLiteral("conver");
const QString kQty = QStringLiteral("qty");
const QString kRate = QStringLiteral("rate");
const QString kAmount = QStringLiteral("amount");

// The places ICRECD keeps of its figures.
constexpr int kPlaces = 4;

core::Decimal quantityOf(const platform::Sheet& sheet, const platform::SheetRow& row)
{
    // The last argument lets an empty cell count as 0 instead of being refused.
    return database::sheetDecimal(sheet, row, kQty, kPlaces, false);
}

}  // namespace

std::vector<widgets::RequiredColumn> requiredColumns()
{
    std::vector<widgets::RequiredColumn> columns;
    for (const QString& name : {kItemId, kUnit, kConver, kQty, kRate, kAmount})
        columns.push_back({name, name.toUpper()});
    return columns;
}

core::Decimal sheetQuantity(const platform::Sheet& sheet)
{
    core::Decimal total;
    for (const platform::SheetRow& row : sheet.rows)
        total = total + quantityOf(sheet, row);
    return total;
}

// Keeps the id apart from the message so that the window can word its own status text.
UnknownItem::UnknownItem(const QString& itemId)
    : core::Error(QStringLiteral("ItemID %1 not found.").arg(itemId)), itemId_(itemId)
{
}

database::OpeningDocument openingDocument(db::Connection& connection, const platform::Sheet& sheet,
                                          const OpeningImport& import)
{
    // The number is tested while still 64 bits wide, before the cast below. Otherwise 4294967297
    // could narrow to 1 and name a real location. The range tests come first, so an impossible
    // number is never queried.
    if (import.locId < 1 || import.locId > std::numeric_limits<std::int32_t>::max()
        || !db::scalar(connection, QStringLiteral("SELECT 1 FROM ICLOC WHERE LocID = ?"), {import.locId}).isValid())
        throw core::Error(QStringLiteral("Location does not exist."));
    database::OpeningDocument document{static_cast<std::int32_t>(import.locId), import.docDate, import.user, {}};
    QSet<QString> known;
    core::Decimal total;
    for (const platform::SheetRow& row : sheet.rows) {
        const core::Decimal qty = quantityOf(sheet, row);
        // Skipped before any other cell is read, so a row without a quantity may have a blank or
        // wrong item, unit or amount.
        if (qty.isZero())
            continue;
        total += qty;
        database::OpeningLine line;
        line.itemId = database::sheetText(sheet, row, kItemId, 13, true);
        line.unit = database::sheetText(sheet, row, kUnit, 10);
        line.conver = database::sheetDecimal(sheet, row, kConver, kPlaces);
        if (line.conver <= core::Decimal(0))
            database::refuseSheetCell(sheet, row.sheetRow, kConver,
                                      QStringLiteral("the conversion must be above 0."));
        line.qty = qty;
        // An empty rate is let through like an empty quantity, but an empty amount on the next
        // line is refused.
        line.rate = database::sheetDecimal(sheet, row, kRate, kPlaces, false);
        line.amount = database::sheetDecimal(sheet, row, kAmount, kPlaces);
        // Each item is queried once however many rows name it. The set holds upper-case ids, so
        // "ab1" after "AB1" needs no second query; the line keeps the sheet's own spelling.
        if (!known.contains(line.itemId.toUpper())) {
            if (!db::scalar(connection, QStringLiteral("SELECT 1 FROM ICITEM WHERE ItemID = ?"), {line.itemId}).isValid())
                throw UnknownItem(line.itemId);
            known.insert(line.itemId.toUpper());
        }
        document.lines.push_back(std::move(line));
    }
    // What the window stops before an import, whoever imports.
    if (total.isZero())
        throw core::Error(QStringLiteral("The quantities of the sheet add up to 0: nothing to save."));
    return document;
}

std::int64_t importOpeningStock(db::Connection& connection, const platform::Sheet& sheet, const OpeningImport& import)
{
    // The inner call finishes before the write starts, so a refused sheet leaves the database
    // untouched.
    return database::writeOpeningDocument(connection, openingDocument(connection, sheet, import));
}

}  // namespace openlot
