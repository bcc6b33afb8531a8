#pragma once

#include "common/segment_link_on.h"
#include "core/decimal.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace gl::accountposting {

// A sale's lines of one item segment: their cost, and their amount less
// the taxes posted for them when prices include the tax.
struct SaleSegment {
    QString segment;
    core::Decimal cost;
    core::Decimal netAmount;
};

// The segment summary of sale (location, number). A segment with a line
// of no cost fails the sale: its stock would be posted at 0.
std::vector<SaleSegment> saleSegments(db::Connection& company, long long locId, long long docNo,
                                      common::QvSegmentLinkOn linkOn, bool pricesIncludeTax);

}  // namespace gl::accountposting
