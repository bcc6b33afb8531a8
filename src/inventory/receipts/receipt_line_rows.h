#pragma once

#include "core/decimal.h"
#include "inventory/receipts/receipt_line.h"
#include "platform/db/row_writer.h"

#include <cstdint>
#include <vector>

namespace db {
class Connection;
class Query;
}

namespace inventory::receipts {

// The columns of a stored line (ICRECD, ICRETD, POD share them).
db::Fields lineFields(const ReceiptLine& line);
// A return line also stores its cost per stock unit and Qty × Conver × Cost.
db::Fields returnLineFields(const ReceiptLine& line, core::Decimal cost);

// Where a line's columns stand in an executed query's result, found once:
// reading each row by name would look every name up among all columns.
class LineColumns {
public:
    explicit LineColumns(const db::Query& query);

    // The line of the query's current row; a null number reads 0, a null text
    // empty (a missing tax account is empty text, never "0").
    ReceiptLine lineOf(const db::Query& row) const;
    // A further number column of the row, by the index indexOf gave.
    static core::Decimal decimalAt(const db::Query& row, int index);
    static int indexOf(const db::Query& query, const char* column);

private:
    enum Text { ItemId, Description, Unit, Serial, Engine, TextCount };
    enum Number { Conversion, Quantity, Rate, Amount, TaxPercent, TaxAmount, NumberCount };
    int texts_[TextCount];
    int numbers_[NumberCount];
    int percents_[kTaxes];
    int amounts_[kTaxes];
    int accounts_[kTaxes];
};

// A document's lines with their items' descriptions, every line kept (an
// item no longer in the master gives an empty description).
std::vector<ReceiptLine> loadLines(db::Connection& connection, const QString& table, std::int64_t docNo,
                                   std::int64_t locId, bool byDescription);

}  // namespace inventory::receipts
