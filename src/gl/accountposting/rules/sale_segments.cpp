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
    spec.sums = {QStringLiteral("CostAmt"), QStringLiteral("Amount"), lineTaxesPosted(),
                 QStringLiteral("CASE WHEN CostAmt IS NULL THEN 1 ELSE 0 END")};
    spec.riderSelect = database::salesDetailTaxSumsSelect();
    std::optional<std::vector<SummaryRider>> riders;
    auto [summary, accounts] = segmentSummaryWithAccounts(company, linkOn, spec, {int(locId)}, statements, &riders);
    SaleSegments made{{}, std::move(accounts), {}};
    for (const SegmentSummaryRow& row : summary)
        made.segments.push_back({row.segment, row.sums[0], pricesIncludeTax ? row.sums[1] - row.sums[2] : row.sums[1],
                                 !row.sums[3].isZero()});
    if (riders) {
        std::vector<database::SalesDetailTax> sums;
        for (const SummaryRider& rider : *riders)
            sums.push_back({rider.text, rider.amount});
        made.taxes = database::postedSalesDetailTax(std::move(sums));
    }
    return made;
}

}  // namespace gl::accountposting
