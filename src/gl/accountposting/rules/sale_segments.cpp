#include "gl/accountposting/rules/sale_segments.h"

#include "gl/accountposting/posting_failure.h"
#include "platform/db/query.h"

namespace gl::accountposting {

std::vector<SaleSegment> saleSegments(db::Connection& company, long long locId, long long docNo, int level,
                                      bool pricesIncludeTax)
{
    static const char* const segmentColumns[] = {"seg1id", "seg2id", "seg3id"};
    QString posted;
    for (int slot = 1; slot <= 5; ++slot)
        posted += QStringLiteral(" + CASE WHEN TRIM(COALESCE(d.taxacc%1, '')) <> '' THEN COALESCE(d.taxamt%1, 0)"
                                 " ELSE 0 END")
                      .arg(slot);
    db::Query summary(company, QStringLiteral("SELECT i.%1 AS Segment, SUM(d.CostAmt) AS Cost,"
                                              " SUM(CASE WHEN d.CostAmt IS NULL THEN 1 ELSE 0 END) AS Uncosted,"
                                              " SUM(d.Amount) AS Amount, SUM(0%2) AS Taxes"
                                              " FROM PSSALED d JOIN ICITEM i ON i.ItemID = d.ItemID"
                                              " WHERE d.LocID = ? AND d.DocNo = ? GROUP BY i.%1 ORDER BY i.%1")
                                   .arg(QLatin1String(segmentColumns[level]), posted));
    summary.exec({locId, docNo});
    std::vector<SaleSegment> segments;
    while (summary.next()) {
        const QString segment = summary.text("Segment");
        if (summary.integer("Uncosted") > 0)
            throw PostingFailure(
                QStringLiteral("A line of item segment %1 of the sale has no cost.").arg(segment.trimmed()));
        const core::Decimal amount = summary.decimal("Amount");
        segments.push_back({segment, summary.decimal("Cost"),
                            pricesIncludeTax ? amount - summary.decimal("Taxes") : amount});
    }
    return segments;
}

SegmentAccounts saleSegmentAccounts(db::Connection& company, long long locId, const QString& segment, bool noPost)
{
    db::Query accounts(company, "SELECT AccRec, SalesAcc, COGSACC FROM ICACCS WHERE LocID = ? AND RTRIM(SegID) = ?");
    accounts.exec({locId, segment.trimmed()});
    if (!accounts.next())
        throw PostingFailure(QStringLiteral("No %1 Account code found for location %2")
                                 .arg(noPost ? QStringLiteral("Sales") : QStringLiteral("Stock"))
                                 .arg(locId));
    return {accounts.text("AccRec"), accounts.text("SalesAcc"), accounts.text("COGSACC")};
}

}  // namespace gl::accountposting
