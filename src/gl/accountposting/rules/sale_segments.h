#pragma once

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

// The segments of sale (location, number) by the item segment `level`
// (0..2) picks, in segment order; lines whose item is unknown take no part.
// A segment with a line of no cost fails the sale.
std::vector<SaleSegment> saleSegments(db::Connection& company, long long locId, long long docNo, int level,
                                      bool pricesIncludeTax);

// The inventory accounts of a location and item segment that a sale posts to.
struct SegmentAccounts {
    QString stock;
    QString sales;
    QString costOfSales;
};

// Fails the sale when the location has no accounts row for the segment.
SegmentAccounts saleSegmentAccounts(db::Connection& company, long long locId, const QString& segment,
                                    bool noPost);

}  // namespace gl::accountposting
