#pragma once

#include "common/segment_link_on.h"
#include "core/decimal.h"
#include "database/sales_detail_tax.h"
#include "gl/accountposting/segment_account_row.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace gl::accountposting {

class StatementCache;

// A sale's lines of one item segment: their cost, and their amount less
// the taxes posted for them when prices include the tax.
struct SaleSegment {
    QString segment;
    core::Decimal cost;
    core::Decimal netAmount;
    // A line of the segment has no cost: its stock would be posted at 0.
    bool costMissing = false;
};

// The segments and each one's ICACCS row at the sale's location, ask i
// for segment i; the sale's taxes (sp_GetSalesDetailTax) when they came
// with them.
struct SaleSegments {
    std::vector<SaleSegment> segments;
    SegmentAccountRows accounts;
    std::optional<std::vector<database::SalesDetailTax>> taxes;
};

// The segment summary of sale (location, number), with its taxes on
// PostgreSQL.
SaleSegments saleSegments(db::Connection& company, long long locId, long long docNo, common::QvSegmentLinkOn linkOn,
                          bool pricesIncludeTax, StatementCache* statements);

}  // namespace gl::accountposting
