/*
 * Turns a stock transfer into voucher lines that credit stock at the sending location and debit it
 * at the receiving one. For each document, the header gives the receiving location, the detail
 * lines are summed by item segment, and each segment yields two lines, or three when its amount
 * and its cost differ after rounding.
 */
#include "gl/accountposting/rules/transfer_posting_rule.h"

#include "common/inventory.h"
#include "gl/accountposting/narration_text.h"
#include "gl/accountposting/segment_account_row.h"
#include "gl/accountposting/segment_summary.h"
#include "gl/accountposting/unposted_selection.h"
#include "platform/db/query.h"

namespace gl::accountposting {

QString TransferPostingRule::bookId(const common::Inventory& options) const
{
    return options.bookIdTransfer();
}

std::vector<PostingDocument> TransferPostingRule::unposted(db::Connection& company)
{
    return selectUnposted(company, {QStringLiteral("ICTRANH"), {QStringLiteral("FromLocID"), QStringLiteral("DocNo")},
                                    QStringLiteral("FromLocID")});
}

std::optional<HeaderRead> TransferPostingRule::headerRead() const
{
    // The lines method looks this column up by its name, ToLocID, so the two must change together.
    return HeaderRead{QStringLiteral("h.ToLocID")};
}

std::vector<VoucherLine> TransferPostingRule::lines(db::Connection& company, const PostingDocument& document)
{
    const int fromLoc = document.locId;
    const long long docNo = document.docNo.toLongLong();
    // Stays 0 when the header row is not found.
    int toLoc = 0;
    readDocumentHeader(company, statements_, document, *headerRead(), [&](const db::Query* row) {
        if (row)
            toLoc = static_cast<int>(row->integer(QStringLiteral("ToLocID")));
    });
    const QString vide = QStringLiteral(" vide Doc. No. ") + document.docNo + QStringLiteral(" Dt: ") +
                         narrationDate(document.docDate);
    const QString outNarration = QStringLiteral("Stock Transfer to Loc ") + QString::number(toLoc) + vide;
    const QString inNarration = QStringLiteral("Stock Transfer From Loc ") + QString::number(fromLoc) + vide;
    const auto missing = [&](int locId) {
        return QStringLiteral("No Account code found for location %1 document %2").arg(locId).arg(document.docNo);
    };

    SegmentSummarySpec spec;
    spec.detailTable = QStringLiteral("ICTRAND");
    // Columns and values pair up by position, so both lists must keep the same order.
    spec.keyColumns = {QStringLiteral("DocNo"), QStringLiteral("FromLocID")};
    spec.keyValues = {docNo, fromLoc};
    spec.sums = {QStringLiteral("Amount"), QStringLiteral("Qty * Cost")};
    std::vector<VoucherLine> lines;
    // Each segment's row at the sending location, then at the receiving one.
    const auto [summary, rows] =
        segmentSummaryWithAccounts(company, options_.linkOnSegment(), spec, {fromLoc, toLoc}, &statements_);
    for (std::size_t index = 0; index < summary.size(); ++index) {
        const SegmentSummaryRow& row = summary[index];
        // Rows come in pairs, one per location: segment 0 has rows 0 and 1, segment 1 has rows 2
        // and 3, sender first.
        const SegmentAccountRow& from = rows.row(2 * index, missing(fromLoc));
        const core::Decimal sent = roundedLine(row.sums[0]);
        lines.push_back({from.account(SegmentAccount::AccRec, -sent), 0, outNarration, -sent});
        const SegmentAccountRow& to = rows.row(2 * index + 1, missing(toLoc));
        const core::Decimal atCost = roundedLine(row.sums[1]);
        // Both receiving lines share this account, so together they debit it with the full amount
        // sent.
        const QString toAccount = to.account(SegmentAccount::AccRec, sent);
        lines.push_back({toAccount, 0, inNarration, atCost});
        // The rest of the stored value, from the rounded lines.
        const core::Decimal rest = sent - atCost;
        // An amount of 100.00 with a cost of 92.50 gives -100.00, 92.50 and 7.50, which add up to
        // zero. Taking the rest from the rounded figures keeps that sum exact, and a cost above
        // the amount makes the rest negative.
        if (!rest.isZero())
            lines.push_back({toAccount, 0, inNarration, rest});
    }
    return lines;
}

}  // namespace gl::accountposting
