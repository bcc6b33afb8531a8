/*
 * Turns each unposted consumption into one credit per item segment and a single debit on the cost
 * centre. The header read supplies the centre and its account, the segment summary supplies the
 * values, and the debit is built up from the credits already rounded, so the voucher balances
 * whatever the rounding does.
 */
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

std::optional<HeaderRead> ConsumptionPostingRule::headerRead() const
{
    // The cost centre's account comes with the header's cost centre.
    return HeaderRead{QStringLiteral("h.CCID, c.CCID AS CentreID, c.AccountID, c.SubAccID"),
                      QStringLiteral("LEFT JOIN ICCCNT c ON c.CCID = h.CCID")};
}

std::vector<VoucherLine> ConsumptionPostingRule::lines(db::Connection& company, const PostingDocument& document)
{
    const long long docNo = document.docNo.toLongLong();
    QString costCentre;
    bool hasCentre = false;
    QString centreAccount;
    int centreSubAccount = 0;
    // The row is null when the header is gone. The fields then keep their defaults, and the
    // missing centre ends the posting further down.
    readDocumentHeader(company, statements_, document, *headerRead(), [&](const db::Query* row) {
        if (!row)
            return;
        costCentre = row->text(QStringLiteral("CCID"));
        // CentreID comes from the joined ICCCNT row, so NULL means the header's cost centre has no
        // such row. The code itself is taken from the header, which lets the failure text name it.
        hasCentre = !row->isNull(QStringLiteral("CentreID"));
        if (!hasCentre)
            return;
        centreAccount = row->text(QStringLiteral("AccountID"));
        centreSubAccount = static_cast<int>(row->integer(QStringLiteral("SubAccID")));
    });
    const QString narration = QStringLiteral("Consumed at Loc ") + QString::number(document.locId) +
                              QStringLiteral(" vide Doc. No. ") + document.docNo + QStringLiteral(" Dt: ") +
                              narrationDate(document.docDate);

    // DocNo alone is the key here, as in the selection; the location only serves to find the
    // accounts.
    SegmentSummarySpec spec;
    spec.detailTable = QStringLiteral("ICCNSD");
    spec.keyColumns = {QStringLiteral("DocNo")};
    spec.keyValues = {docNo};
    spec.sums = {QStringLiteral("Amount")};
    const QString missing = QStringLiteral("No Account code found for location %1").arg(document.locId);
    std::vector<VoucherLine> lines;
    core::Decimal total;
    const auto [summary, rows] =
        segmentSummaryWithAccounts(company, options_.linkOnSegment(), spec, {document.locId}, &statements_);
    for (std::size_t index = 0; index < summary.size(); ++index) {
        // Each segment's own stock account.
        const SegmentAccountRow& accounts = rows.row(index, missing);
        const core::Decimal stock = -roundedLine(summary[index].sums[0]);
        lines.push_back({accounts.account(SegmentAccount::AccRec, stock), 0, narration, stock});
        // Subtracting the negative stock amounts builds a positive total: segments of 60.00 and
        // 40.00 give lines of -60.00 and -40.00 and a total of 100.00.
        total -= stock;
    }

    // Checked after the stock lines, so a failure over a segment's account is reported before one
    // over the cost centre.
    if (!hasCentre)
        throw PostingFailure(QStringLiteral("No Account code found for cost center ") + costCentre);
    lines.push_back({settledAccount(centreAccount, total, QStringLiteral("ICCCNT.AccountID"),
                                    QStringLiteral("cost center ") + costCentre),
                     centreSubAccount, narration, total});
    return lines;
}

}  // namespace gl::accountposting
