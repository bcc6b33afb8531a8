#pragma once

#include "common/segment_link_on.h"

namespace db {
class Connection;
}

namespace gl::accountposting {

// The options that shape a sale's voucher.
struct SaleRuleOptions {
    // ICSETUP.SalesLinkOn: sales and cost of sales on the collection type's
    // accounts; otherwise on each item segment's inventory accounts.
    bool salesLinkOn = false;
    // ICSETUP.AccLinkOn: the item segment that picks ICACCS rows.
    common::QvSegmentLinkOn linkOnSegment = common::QvSegmentLinkOn::SEGMENT_1;
    // ICSETUP.NoPost: no stock and cost-of-sales lines.
    bool noPost = false;
    // PSOPT.STaxIncl: the goods amount already carries the sales tax.
    bool pricesIncludeTax = false;
};

// The options as the company database holds them; defaults where a table
// has no row. A failed read throws.
SaleRuleOptions readSaleRuleOptions(db::Connection& company);

}  // namespace gl::accountposting
