#include "gl/accountposting/rules/consumption_posting_rule.h"

#include "common/inventory.h"
#include "gl/accountposting/narration_text.h"
#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/segment_account_row.h"
#include "gl/accountposting/segment_summary.h"
#include "gl/accountposting/unposted_selection.h"
#include "gl/accountposting/unset_account.h"
#include "platform/db/query.h"

namespace gl::accountposting {

QString ConsumptionPostingRule::bookId(const common::Inventory& options) const
{
    return options.bookIdConsumption();
}

std::vector<PostingDocument> ConsumptionPostingRule::unposted(db::Connection& company)
{
    return selectUnposted(company, {QStringLiteral("ICCNSH"), {QStringLiteral("DocNo")}, QStringLiteral("LocID")});
}

std::vector<VoucherLine> ConsumptionPostingRule::lines(db::Connection& company, const PostingDocument& document)
{
    const long long docNo = document.docNo.toLongLong();
    db::Query& header = statements_.query(company, QStringLiteral("SELECT CCID FROM ICCNSH WHERE DocNo = ?")).exec({docNo});
    const QString costCentre = header.next() ? header.text(QStringLiteral("CCID")) : QString();
    endQuery(header);
    const QString narration = QStringLiteral("Consumed at Loc ") + QString::number(document.locId) +
                              QStringLiteral(" vide Doc. No. ") + document.docNo + QStringLiteral(" Dt: ") +
                              narrationDate(document.docDate);

    SegmentSummarySpec spec;
    spec.detailTable = QStringLiteral("ICCNSD");
    spec.keyColumns = {QStringLiteral("DocNo")};
    spec.keyValues = {docNo};
    spec.sums = {QStringLiteral("Amount")};
    const QString missing = QStringLiteral("No Account code found for location %1").arg(document.locId);
    std::vector<VoucherLine> lines;
    core::Decimal total;
    const std::vector<SegmentSummaryRow> summary = segmentSummary(company, options_.linkOnSegment(), spec, &statements_);
    const SegmentAccountRows rows(company, segmentAsks(document.locId, summary), &statements_);
    for (std::size_t index = 0; index < summary.size(); ++index) {
        // Each segment's own stock account.
        const SegmentAccountRow& accounts = rows.row(index, missing);
        const core::Decimal stock = -roundedLine(summary[index].sums[0]);
        lines.push_back({accounts.account(SegmentAccount::AccRec, stock), 0, narration, stock});
        total -= stock;
    }

    db::Query& centre =
        statements_.query(company, QStringLiteral("SELECT AccountID, SubAccID FROM ICCCNT WHERE CCID = ?")).exec({costCentre});
    if (!centre.next())
        throw PostingFailure(QStringLiteral("No Account code found for cost center ") + costCentre);
    lines.push_back({settledAccount(centre.text(QStringLiteral("AccountID")), total, QStringLiteral("ICCCNT.AccountID"),
                                    QStringLiteral("cost center ") + costCentre),
                     static_cast<int>(centre.integer(QStringLiteral("SubAccID"))), narration, total});
    endQuery(centre);
    return lines;
}

}  // namespace gl::accountposting
