/*
 * Gives an item a new code, or merges it into another item when the new code already exists.
 * itemChangeWithin checks both codes, moves the columns listed by itemCodeColumns to the new code
 * and then renames or deletes the ICITEM row. It opens no transaction, so its caller must hold
 * one: sp_itemchange wraps a single change, and changeItemCodes wraps a whole sheet so that its
 * rows take effect together or not at all.
 */
#include "database/item_change.h"

#include "core/error.h"
#include "core/item_code.h"
#include "database/item_code_columns.h"
#include "database/sheet_cells.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>

namespace database {

namespace {

// Accepts letters and digits in groups of 2, 2, 2 and 4, such as AB-01-XY-0001; `which` only names
// the code in the message.
void refuseIllFormedCode(const QString& code, const QString& which)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-Za-z]{2}-[0-9A-Za-z]{2}-[0-9A-Za-z]{2}-[0-9A-Za-z]{4}$"));
    if (code.trimmed().isEmpty())
        throw core::Error(QStringLiteral("The %1 item code is empty.").arg(which));
    if (!form.match(code).hasMatch())
        throw core::Error(QStringLiteral("The %1 item code \"%2\" is not an item code.").arg(which, code));
}

// Returns the code as the item master spells it, or an empty string when there is no such item.
QString storedItem(db::Connection& connection, const QString& code)
{
    const QVariant found = db::scalar(connection, QStringLiteral("SELECT ItemID FROM ICITEM WHERE ItemID = ?"), {code});
    return found.isValid() ? found.toString() : QString();
}

// The table and column names become part of the SQL text, so they must be constants; only the
// value is bound.
void refuseUnknownSegment(db::Connection& connection, const QString& table, const QString& column, const QString& value,
                          const QString& code)
{
    if (!db::scalar(connection, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column), {value}).isValid())
        throw core::Error(QStringLiteral("The item code %1 has the segment %2, which is not in %3.").arg(code, value, table));
}

QString withoutDashes(const QString& code)
{
    return QString(code).remove(QLatin1Char('-'));
}

}  // namespace

void itemChangeWithin(db::Connection& connection, const QString& fromCode, const QString& toCode)
{
    refuseIllFormedCode(fromCode, QStringLiteral("from"));
    refuseIllFormedCode(toCode, QStringLiteral("to"));
    // Without this check an item changed to its own code would count as a merge with itself, and
    // its master row would be deleted at the end.
    if (fromCode.compare(toCode, Qt::CaseInsensitive) == 0)
        throw core::Error(QStringLiteral("The item codes %1 and %2 are the same.").arg(fromCode, toCode));
    const QString from = storedItem(connection, fromCode);
    if (from.isEmpty())
        throw core::Error(QStringLiteral("The item code %1 is not in the item master.").arg(fromCode));
    const QString existing = storedItem(connection, toCode);
    const bool combine = !existing.isEmpty();
    // A merge goes on with the stored spelling, so the moved rows read exactly like those the item
    // already has.
    const QString to = combine ? existing : toCode;
    const core::ItemCode segments(to);
    // A merge needs no segment check, because its target is already in the item master.
    if (!combine) {
        refuseUnknownSegment(connection, QStringLiteral("ICSEG1"), QStringLiteral("Seg1ID"), segments.joined(1), to);
        refuseUnknownSegment(connection, QStringLiteral("ICSEG2"), QStringLiteral("Seg2ID"), segments.joined(2), to);
        refuseUnknownSegment(connection, QStringLiteral("ICSEG3"), QStringLiteral("Seg3ID"), segments.joined(3), to);
    }
    for (const ItemCodeColumn& column : itemCodeColumns()) {
        // Where the code is part of a key, a row of the old item that has a counterpart under the
        // new one is deleted first, as the update below would otherwise make two rows with one
        // key. In a table keyed by LocID too, the old row for location 1 goes if the new item has
        // a row there, while one for location 2 without a counterpart is moved. With no further
        // key columns, one row of the new item is enough to drop the old item's rows.
        if (combine && column.keyedBy) {
            QString sameKey;
            for (const QString& key : *column.keyedBy)
                sameKey += QStringLiteral(" AND k.%1 = %2.%1").arg(key, column.table);
            db::execute(connection,
                        QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND EXISTS (SELECT 1 FROM %1 k WHERE k.%2 = ?%3)")
                            .arg(column.table, column.column, sameKey),
                        {from, to});
        }
        db::execute(connection, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(column.table, column.column), {to, from});
    }
    if (combine) {
        db::execute(connection, QStringLiteral("DELETE FROM ICITEM WHERE ItemID = ?"), {from});
        return;
    }
    // The segment columns are derived from the code, so they change in the same statement.
    db::execute(connection, QStringLiteral("UPDATE ICITEM SET ItemID = ?, seg1id = ?, seg2id = ?, seg3id = ? WHERE ItemID = ?"),
                {to, segments.joined(1), segments.joined(2), segments.joined(3), from});
    // Looks for the link under the new ItemID, so it must come after the loop that moves the
    // columns. Only the link equal to the old code without dashes is rewritten; other linked codes
    // keep their text.
    db::execute(connection, QStringLiteral("UPDATE ICITEML SET item = ? WHERE ItemID = ? AND item = ?"),
                {withoutDashes(to), to, withoutDashes(from)});
}

void sp_itemchange(db::Connection& connection, const QString& from, const QString& to)
{
    db::Transaction transaction(connection);
    itemChangeWithin(connection, from, to);
    transaction.commit();
}

int changeItemCodes(db::Connection& connection, const platform::Sheet& sheet,
                    const std::function<void(const QString& from, const QString& to)>& step)
{
    const QString fromColumn = QStringLiteral("fromitemid");
    const QString toColumn = QStringLiteral("toitemid");
    db::Transaction transaction(connection);
    // Rows apply in sheet order and each sees the changes before it, so A to B followed by B to C
    // ends at C. A blank cell is refused as an empty code and stops the whole sheet.
    for (const platform::SheetRow& row : sheet.rows) {
        const QString from = sheetCell(sheet, row, fromColumn).shown().trimmed();
        const QString to = sheetCell(sheet, row, toColumn).shown().trimmed();
        // Called before the change is tried, so it also reports the row that then fails.
        if (step)
            step(from, to);
        try {
            itemChangeWithin(connection, from, to);
        } catch (const core::Error& error) {
            // Adds the sheet and row to the message; the exception leaves before the commit, so
            // the earlier rows are not committed either.
            throw core::Error(QStringLiteral("Sheet %1, row %2: %3").arg(sheet.name).arg(row.sheetRow).arg(error.description()));
        }
    }
    transaction.commit();
    return static_cast<int>(sheet.rows.size());
}

}  // namespace database
