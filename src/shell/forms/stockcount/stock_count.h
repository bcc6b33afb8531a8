#pragma once

#include "core/decimal.h"
#include "database/opening_document.h"
#include "platform/spreadsheet/sheet.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace shell::forms {

// One item whose count differs from its book stock; quantities in the
// item's stock unit.
struct VarianceLine {
    QString itemId;
    // Empty for an item the item master lacks: it cannot be saved.
    QString unit;
    core::Decimal counted;
    core::Decimal stock;
    core::Decimal rate;
    core::Decimal qty;
    core::Decimal amount;
};

struct StockCountScope {
    std::int32_t locId = 0;
    QDate date;
    QString fromItem;
    QString toItem = QStringLiteral("ZZ-ZZ-ZZ-ZZZZ");

    bool operator==(const StockCountScope&) const = default;
};

// A stock count against the book: the stock of every item in the range at
// the location up to the date (ICLEDG's Qty × Conver) with its average rate
// (value / stock at 2 decimals, a half to the even neighbour), the counted
// quantities of the sheet's "ItemID" and "Qty" columns added per item
// (items outside the range left out), and the items whose count differs.
class StockCount {
public:
    // "Location does not exist." for a location not in ICLOC; sheet cells
    // that are no item or quantity are refused naming their place.
    static std::vector<VarianceLine> variances(db::Connection& connection, const StockCountScope& scope,
                                               const platform::Sheet* counted);
    // Lines that can be saved: at least one, every item known.
    static bool savable(const std::vector<VarianceLine>& lines);
    // Throws "ItemID <code> not found." for the first line whose item the
    // master lacks now (it may have gone since the count was processed).
    static void refuseUnknownItems(db::Connection& connection, const std::vector<VarianceLine>& lines);
    static database::OpeningDocument document(const StockCountScope& scope, const QString& user,
                                              const std::vector<VarianceLine>& lines);
};

}  // namespace shell::forms
