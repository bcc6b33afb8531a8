#pragma once

#include "core/decimal.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// One tax payable account of a sale and what the sale owes it.
struct SalesDetailTax {
    QString payableAcc;
    core::Decimal taxAmt;
};

// The taxes of sale (location, number): TaxAmt1..TaxAmt5 of its PSSALED
// lines summed per non-blank TaxAcc1..TaxAcc5, signed as the lines are
// stored (a returned line's taxes are negative), so a return gives the
// negatives of its sale. Accounts in the order the lines first name them;
// an account whose amounts add up to 0 still has its row. Summed in
// Decimal, as SQLite sums money as a float. Runs in the caller's
// transaction; a failed read throws.
std::vector<SalesDetailTax> sp_GetSalesDetailTax(db::Connection& connection, std::int64_t locId,
                                                 std::int64_t docNo);

// The same sums on PostgreSQL as one SELECT over the sale's lines
// (LocID = ?, DocNo = ?), to be sent with another statement: the account
// as exact text, its amount and the order the lines first name it. Blank
// accounts come too; postedSalesDetailTax keeps what the procedure keeps.
QString salesDetailTaxSumsSelect();
std::vector<SalesDetailTax> postedSalesDetailTax(std::vector<SalesDetailTax> sums);

}  // namespace database
