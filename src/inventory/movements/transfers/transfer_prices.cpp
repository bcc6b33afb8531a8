/*
 * Reads the price-list codes and an item's price in one of them; only the price lookup swallows
 * database errors.
 */
#include "inventory/movements/transfers/transfer_prices.h"

#include "core/error.h"
#include "platform/db/query.h"

namespace inventory::transfers {

QStringList priceLists(db::Connection& connection)
{
    db::Query lists(connection, "SELECT PriceList FROM ICPRC ORDER BY PriceList");
    lists.exec();
    QStringList codes;
    while (lists.next())
        codes << lists.text("PriceList").trimmed();
    return codes;
}

core::Decimal salePrice(db::Connection& connection, const QString& itemId, const QString& priceList)
{
    // A missing price and a failed read both come back as 0, so the caller cannot tell them apart.
    try {
        db::Query price(connection, "SELECT Price FROM ICPRIC WHERE ItemID = ? AND PriceList = ?");
        price.exec({itemId, priceList});
        return price.next() ? price.decimal("Price") : core::Decimal();
    } catch (const core::Error&) {
        return {};
    }
}

}  // namespace inventory::transfers
