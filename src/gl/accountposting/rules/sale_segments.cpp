/*
 * Sums a sale's detail lines by item segment and pairs each sum with the segment's account row at
 * the sale's location. One call to segmentSummaryWithAccounts gets both, and a rider passed along
 * with it can bring the sale's tax lines too. The sums are then turned into cost, net amount and a
 * missing-cost flag.
 */
#include "gl/accountposting/rules/sale_segments.h"

#include "gl/accountposting/segment_summary.h"

namespace gl::accountposting {

namespace {

// The taxes of a line that sp_GetSalesDetailTax posts: those of its
// non-blank tax accounts.
QString lineTaxesPosted()
{
    QStringList taxParts;
    for (int slot = 1; slot <= 5; ++slot)
        taxParts << QStringLiteral("CASE WHEN TRIM(COALESCE(taxacc%1, '')) <> '' THEN COALESCE(taxamt%1, 0) ELSE 0 END")
                     .arg(slot);
    return taxParts.join(QStringLiteral(" + "));
}

}  // namespace

SaleSegments saleSegments(db::Connection& company, long long locId, long long docNo, common::QvSegmentLinkOn linkOn,
                          bool pricesIncludeTax, StatementCache* statements)
{
    SegmentSummarySpec spec;
    spec.detailTable = QStringLiteral("PSSALED");
    spec.keyColumns = {QStringLiteral("LocID"), QStringLiteral("DocNo")};
    spec.keyValues = {locId, docNo};
    // The loop below reads these by position: cost, amount, taxes posted, and the number of lines
    // whose CostAmt is NULL, so a new sum belongs at the end.
    spec.sums = {QStringLiteral("CostAmt"), QStringLiteral("Amount"), lineTaxesPosted(),
                 QStringLiteral("CASE WHEN CostAmt IS NULL THEN 1 ELSE 0 END")};
    SaleSegments made{{}, SegmentAccountRows({}), {}};
    std::vector<database::SalesDetailTax> taxes;
    SummaryRider rider{database::salesDetailTaxLinesSelect(), database::kSalesDetailTaxLineColumns,
                       [&](const db::Query& line, int first) { database::addSalesDetailTaxLine(line, first, taxes); }};
    auto [summary, accounts] = segmentSummaryWithAccounts(company, linkOn, spec, {int(locId)}, statements, &rider);
    made.accounts = std::move(accounts);
    // With tax-inclusive prices, an amount of 117 with posted taxes of 17 gives a net amount of
    // 100; otherwise 117 stays.
    for (const SegmentSummaryRow& row : summary)
        made.segments.push_back({row.segment, row.sums[0], pricesIncludeTax ? row.sums[1] - row.sums[2] : row.sums[1],
                                 !row.sums[3].isZero()});
    if (rider.sent)
        made.taxes = std::move(taxes);
    return made;
}

}  // namespace gl::accountposting
