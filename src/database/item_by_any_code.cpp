#include "database/item_by_any_code.h"

#include "core/error.h"
#include "platform/db/cell_reader.h"
#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace database {

namespace {

// One indexed probe per kind of code, best kind first (a serial that
// several items share finds the lowest item code), each a value of its own
// that is read only when the kinds before it found nothing; the item's row
// is then read by what the probe found. How it matched is told from the
// row: an item code is the key itself, and only a code that is also the
// item's serial number asks whether it is one of its linked codes too (a
// join to the match is planned far slower). Its tax classes come in one
// join, a row per class with the taxes it is the class of (bit k for tax
// k): five joins cost more than the probes.
// The class's columns come first: a further row is read only that far.
const QString kItemColumns = QStringLiteral(
    "SELECT CASE WHEN t.ClassID = i.Stax THEN 1 ELSE 0 END + CASE WHEN t.ClassID = i.Stax1 THEN 2 ELSE 0 END"
    " + CASE WHEN t.ClassID = i.Stax2 THEN 4 ELSE 0 END + CASE WHEN t.ClassID = i.Stax3 THEN 8 ELSE 0 END"
    " + CASE WHEN t.ClassID = i.Stax4 THEN 16 ELSE 0 END,"
    " t.TaxPer, t.RefundableAcc, i.ItemID, i.Descp, i.stockunit,"
    " CASE WHEN i.ItemID = ? THEN 1 WHEN i.barcode = ? AND NOT EXISTS"
    " (SELECT 1 FROM ICITEML l WHERE %1 AND l.ItemID = i.ItemID) THEN 3 ELSE 2 END"
    " FROM ICITEM i LEFT JOIN TXSALE t ON %2 IN (i.Stax, i.Stax1, i.Stax2, i.Stax3, i.Stax4) WHERE ");

// On SQLite the code columns compare without case (NOCASE, ASCII letters
// only) through their own indexes, and each probe gives the item's row id
// from the index it walks, so the row is read without a further search.
// The few tax classes are scanned: through their key, the list of the
// item's classes would be built into a table for every item.
const QString kFindItemSqlite = kItemColumns.arg(QStringLiteral("l.item = ?"), QStringLiteral("+t.ClassID")) + QStringLiteral(
    "i.rowid = COALESCE((SELECT rowid FROM ICITEM WHERE ItemID = ?),"
    " (SELECT k.rowid FROM ICITEML l JOIN ICITEM k ON k.ItemID = l.ItemID WHERE l.item = ?),"
    " (SELECT rowid FROM ICITEM WHERE barcode = ? ORDER BY ItemID LIMIT 1))");

// On PostgreSQL the probes compare codes folded to lower case through
// indexes on lower(code): every step down a citext index folds both texts,
// which costs twice the probe (lower() folds as citext does).
const QString kFindItemPostgres =
    kItemColumns.arg(QStringLiteral("lower(l.item) = lower(?)"), QStringLiteral("t.ClassID")) + QStringLiteral(
    "lower(i.ItemID) = lower(COALESCE((SELECT ItemID FROM ICITEM WHERE lower(ItemID) = lower(?)),"
    " (SELECT l.ItemID FROM ICITEML l JOIN ICITEM k ON lower(k.ItemID) = lower(l.ItemID)"
    " WHERE lower(l.item) = lower(?)),"
    " (SELECT MIN(ItemID) FROM ICITEM WHERE lower(barcode) = lower(?))))");

// The positions of the columns above, read by position: the statement is
// fixed, so looking names up at every code would only repeat the work.
enum Column { Taxes, Rate, Account, ItemId, Description, StockUnit, MatchKind, ColumnCount };

// One row's cells as the back end holds them, without a QVariant for each
// where the back end gives them so: texts decoded once, whole numbers as
// they are, each column taken only in the form it is used in (the rate is
// read from the row itself).
class FoundRow final : public db::CellReader {
public:
    // The first `count` columns.
    void read(const db::Query& row, int count) { row.readRow(count, *this); }
    const QString& text(Column column) const { return texts_[column]; }
    std::int64_t whole(Column column) const { return wholes_[column]; }

private:
    // Whole numbers and texts as the server has them: no QVariant a cell.
    bool takesServerText() const override { return true; }
    void at(int index) override
    {
        column_ = index;
        texts_[index].clear();
        wholes_[index] = 0;
    }
    static bool isWhole(int column) { return column == Taxes || column == MatchKind; }

    void integer(std::int64_t value) override
    {
        if (isWhole(column_))
            wholes_[column_] = value;
        else if (column_ != Rate)
            texts_[column_] = QString::number(value);
    }
    void real(double value) override { wholes_[column_] = std::int64_t(value); }
    void text(const char* utf8, qsizetype size) override
    {
        if (column_ != Rate)
            texts_[column_] = QString::fromUtf8(utf8, size);
    }
    void variant(const QVariant& value) override
    {
        if (isWhole(column_))
            wholes_[column_] = value.toLongLong();
        else if (column_ != Rate)
            texts_[column_] = value.toString();
    }

    int column_ = 0;
    std::array<QString, ColumnCount> texts_;
    std::array<std::int64_t, ColumnCount> wholes_{};
};

}  // namespace

ItemCodeFinder::ItemCodeFinder(db::Connection& connection)
    : query_(std::make_unique<db::Query>(connection, statement(connection.backend())))
{
}

const QString& ItemCodeFinder::statement(db::Backend backend)
{
    return backend == db::Backend::SQLite ? kFindItemSqlite : kFindItemPostgres;
}

ItemCodeFinder::~ItemCodeFinder() = default;

std::optional<FoundItem> ItemCodeFinder::find(const QString& code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    db::Query& row = *query_;
    row.exec({code, code, code, code, code, code});
    if (!row.next())
        return std::nullopt;
    FoundRow cells;
    FoundItem item;
    // Reading to the last row also ends the statement, which on SQLite would
    // otherwise keep the connection's read snapshot open.
    for (bool first = true; first || row.next(); first = false) {
        cells.read(row, first ? ColumnCount : ItemId);
        if (first) {
            item.itemId = cells.text(ItemId);
            item.kind = static_cast<ItemCodeKind>(cells.whole(MatchKind));
            item.description = cells.text(Description);
            item.stockUnit = cells.text(StockUnit);
        }
        const std::int64_t taxes = cells.whole(Taxes);
        if (taxes == 0)
            continue;
        // Read as value() gives it, so it converts as every other amount does.
        const QVariant rate = row.value(Rate);
        std::optional<core::Decimal> decimal;
        if (!rate.isNull()) {
            decimal = db::toDecimal(rate);
            if (!decimal) {
                // The statement is kept: not left on a row holding its read.
                row.readToEnd();
                throw core::Error(
                    QStringLiteral("Item %1's tax rate \"%2\" is not a number").arg(item.itemId, rate.toString()));
            }
        }
        for (int tax = 0; tax < 5; ++tax) {
            if (taxes & (1 << tax)) {
                item.taxRates[tax] = decimal;
                item.refundableAccounts[tax] = cells.text(Account);
            }
        }
    }
    return item;
}

std::optional<FoundItem> findItemByAnyCode(db::Connection& connection, const QString& code)
{
    return ItemCodeFinder(connection).find(code);
}

}  // namespace database
