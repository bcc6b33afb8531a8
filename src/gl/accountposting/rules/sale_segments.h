#pragma once

#include "common/segment_link_on.h"
#include "core/decimal.h"
#include "gl/accountposting/segment_account_row.h"

#include <QString>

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
};

// The segments and each one's ICACCS row at the sale's location, ask i
// for segment i.
struct SaleSegments {
    std::vector<SaleSegment> segments;
    SegmentAccountRows accounts;
};

// The segment summary of sale (location, number). A segment with a line
// of no cost fails the sale: its stock would be posted at 0.
SaleSegments saleSegments(db::Connection& company, long long locId, long long docNo, common::QvSegmentLinkOn linkOn,
                          bool pricesIncludeTax, StatementCache* statements);

}  // namespace gl::accountposting
