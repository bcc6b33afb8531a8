#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace db {
class Connection;
}

namespace shell::transfer {

// One staged item line of pos_sales and the sale line made of it.
struct StagedLine {
    core::Decimal quantity;
    core::Decimal amount;
    core::Decimal discount;
    core::Decimal taxPercent;
};

struct BranchSaleLine {
    core::Decimal rate;       // amount / quantity; 0 without a quantity
    core::Decimal amount;     // 0 without a quantity
    core::Decimal taxAmount;  // staged amount × tax per cent / 100
    core::Decimal total;      // amount − discount + tax amount
};

BranchSaleLine branchSaleLine(const StagedLine& staged);

// Whether the location has a sale document dated within the days, of any
// type. A failing query throws; it never counts as imported.
bool isAlreadyImported(db::Connection& connection, int locId, const QDate& firstDay, const QDate& lastDay);

// Takes the lock that the location's sale numbers are taken under, inside
// the caller's transaction: two imports of one branch day, and a sale
// saved meanwhile, wait for each other, so the day check stays true until
// the import commits.
void lockBranchSales(db::Connection& connection, int locId);

// Writes the staged sales (pos_sales) of the location and day as one cash
// sale of type "POS", numbered within the location inside the caller's
// transaction, and returns its number. Refuses, as the sale store does, a
// location or item that names no row, a date that is no date and figures
// beyond what the columns hold. Throws core::Error when nothing is staged
// for that day, and for every failure; the caller rolls back.
std::int64_t saveBranchSale(db::Connection& connection, int locId, const QDate& day);

}  // namespace shell::transfer
