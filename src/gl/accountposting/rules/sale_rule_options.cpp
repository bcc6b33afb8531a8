/*
 * Reads the switches that shape a sale's voucher from the first ICSETUP row by CompanyID and from
 * one PSOPT row, leaving the struct's defaults where a table is empty.
 */
#include "gl/accountposting/rules/sale_rule_options.h"

#include "core/error.h"
#include "platform/db/query.h"

namespace gl::accountposting {

SaleRuleOptions readSaleRuleOptions(db::Connection& company)
{
    SaleRuleOptions options;
    // The row and the test the posting screen reads NoPost by.
    db::Query inventory(company, "SELECT SalesLinkOn, AccLinkOn, NoPost FROM ICSETUP ORDER BY CompanyID");
    inventory.exec();
    if (inventory.next()) {
        options.salesLinkOn = inventory.integer("SalesLinkOn") != 0;
        const auto segment = inventory.integer("AccLinkOn");
        // Checked before the cast, so that a stored 3 or -1 stops the read instead of becoming an
        // enum value outside 0 to 2.
        if (segment < 0 || segment > 2)
            throw core::Error(QStringLiteral("ICSETUP.AccLinkOn holds %1, which names no item segment").arg(segment));
        options.linkOnSegment = static_cast<common::QvSegmentLinkOn>(segment);
        options.noPost = inventory.integer("NoPost") == 1;
    }
    db::Query pos(company, "SELECT STaxIncl FROM PSOPT");
    pos.exec();
    if (pos.next())
        options.pricesIncludeTax = pos.integer("STaxIncl") != 0;
    return options;
}

}  // namespace gl::accountposting
