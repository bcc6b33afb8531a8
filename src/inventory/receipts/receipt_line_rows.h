#pragma once

#include "core/decimal.h"
#include "inventory/receipts/receipt_line.h"
#include "platform/db/row_cells.h"
#include "platform/db/row_writer.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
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

// Where a line's columns stand in an executed query's result, found once
// (reading each row by name would look every name up among all columns),
// and the cells of its rows read as the back end hands them over.
class LineColumns {
public:
    // The line's columns and the further number columns named.
    explicit LineColumns(const db::Query& query, std::initializer_list<const char*> further = {});

    // Takes the query's current row; a null number reads 0, a null text
    // empty (a missing tax account is empty text, never "0").
    void read(const db::Query& row);
    // The row's line, its texts moved out of the row read.
    ReceiptLine line();
    // The further number column `k` of the row read.
    core::Decimal further(int k) const;

private:
    enum Text { ItemId, Description, Unit, Serial, Engine, TextCount };
    enum Number { Conversion, Quantity, Rate, Amount, TaxPercent, TaxAmount, NumberCount };
    int indexOf(const char* column);
    core::Decimal decimalAt(int index) const;

    const db::Query& query_;
    int texts_[TextCount];
    int numbers_[NumberCount];
    int percents_[kTaxes];
    int amounts_[kTaxes];
    int accounts_[kTaxes];
    std::vector<int> further_;
    int next_ = 0;  // where the next name is looked for first
    std::optional<db::RowCells> cells_;
};

// A document's lines with their items' descriptions, every line kept (an
// item no longer in the master gives an empty description).
std::vector<ReceiptLine> loadLines(db::Connection& connection, const QString& table, std::int64_t docNo,
                                   std::int64_t locId, bool byDescription);

}  // namespace inventory::receipts
