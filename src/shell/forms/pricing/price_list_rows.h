#pragma once

#include "core/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace shell::forms {

// One item's figures in a price list, as the pricing grid shows them.
struct PriceListRow {
    QString itemId;
    QString description;
    QString unit;
    QString price;
    QString promo;
    QString discount;
};

// Every item of the master with its price, promotional rate and discount
// in one price list (0 where it has none), in item order; the prices kept
// as text, as the grid's cells hold them.
class PriceListRows {
public:
    // The list's name; nothing when ICPRC has no such list.
    static std::optional<QString> priceListName(db::Connection& connection, const QString& priceList);
    static std::vector<PriceListRow> load(db::Connection& connection, const QString& priceList);
    // Rows priced 0 take rate, promotional rate and discount of the item's
    // latest sale line (latest DocDate, then DocNo); others stay.
    static void fillFromSales(db::Connection& connection, std::vector<PriceListRow>& rows);
    // Writes every row in one transaction: the commissions and FED of a
    // stored row are kept, BaseAmt is the price less the commissions, less
    // the discount on that. Refuses, writing nothing, an empty code, one
    // not in ICPRC or not the one loaded, a new row for an item not in the
    // master and a cell that is no number.
    static void save(db::Connection& connection, const QString& priceList, const QString& loadedPriceList,
                     const std::vector<PriceListRow>& rows);
};

}  // namespace shell::forms
