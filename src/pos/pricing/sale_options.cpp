/*
 * Reads one option from each of two tables. Only the first row of each is used, and without a row
 * the field keeps its initial value.
 */
#include "pos/pricing/sale_options.h"

#include "platform/db/query.h"

namespace pos {

SaleOptions loadSaleOptions(db::Connection& connection)
{
    SaleOptions options;
    db::Query pos(connection, "SELECT STaxIncl FROM PSOPT");
    pos.exec();
    if (pos.next())
        options.pricesIncludeTax = pos.flag("STaxIncl");
    db::Query inventory(connection, "SELECT WhTaxPer FROM ICSETUP");
    inventory.exec();
    if (inventory.next())
        options.withholdingPercent = inventory.decimal("WhTaxPer");
    return options;
}

}  // namespace pos
