#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
class Query;
}

namespace database {

// One tax payable account of a sale and what the sale owes it.
struct SalesDetailTax {
    QString payableAcc;
    core::Decimal taxAmt;
};

// The taxes of sale (location, number): TaxAmt1..TaxAmt5 of its PSSALED
// lines summed per payable account of a non-blank TaxAcc1..TaxAcc5 (that
// of the item's tax class, else the line's account), signed as the lines are
// stored (a returned line's taxes are negative), so a return gives the
// negatives of its sale. Accounts in the order the lines first name them;
// an account whose amounts add up to 0 still has its row. Summed in
// Decimal, as SQLite sums money as a float. Runs in the caller's
// transaction; a failed read throws.
std::vector<SalesDetailTax> sp_GetSalesDetailTax(db::Connection& connection, std::int64_t locId,
                                                 std::int64_t docNo);

// The procedure's read of a sale's lines (LocID = ?, DocNo = ?), for
// sending with another statement: DetID, which orders them, then the
// taxes' columns, kSalesDetailTaxLineColumns in all. Each row read goes
// to addSalesDetailTaxLine with the index of its DetID, in DetID order.
QString salesDetailTaxLinesSelect();
inline constexpr int kSalesDetailTaxLineColumns = 11;
void addSalesDetailTaxLine(const db::Query& line, int first, std::vector<SalesDetailTax>& taxes);

}  // namespace database
