/*
 * Selects the assemblies waiting to be posted and turns each into voucher lines on its item
 * segments' stock accounts. Detail amounts are summed per segment and line type, each sum is
 * paired by index with its segment's accounts, and the line type decides the sign. No balancing
 * line is added, so a voucher balances only when raw materials and produced items come to the same
 * rounded value.
 */
#include "gl/accountposting/rules/assembly_posting_rule.h"

#include "common/inventory.h"
#include "gl/accountposting/narration_text.h"
#include "gl/accountposting/segment_account_row.h"
#include "gl/accountposting/segment_summary.h"
#include "gl/accountposting/unposted_selection.h"

namespace gl::accountposting {

namespace {

constexpr int kRawMaterialLine = 9;

}  // namespace

QString AssemblyPostingRule::bookId(const common::Inventory& options) const
{
    return options.bookIdAssembly();
}

std::vector<PostingDocument> AssemblyPostingRule::unposted(db::Connection& company)
{
    // ROUND to four places keeps a remainder such as 0.00004 from counting as value. The book id
    // is bound to the ? of the second EXISTS.
    return selectUnposted(
        company, {QStringLiteral("ICASMH"),
                  {QStringLiteral("LocID"), QStringLiteral("DocNo")},
                  QStringLiteral("LocID"),
                  QStringLiteral("EXISTS (SELECT 1 FROM ICASMD d WHERE d.LocID = h.LocID AND d.DocNo = h.DocNo"
                                 " AND ROUND(d.Amount, 4) <> 0)"
                                 " OR EXISTS (SELECT 1 FROM GLTRH g WHERE g.DetID = h.LinkDetID AND g.BookID = ?)"),
                  {options_.bookIdAssembly()}});
}

std::vector<VoucherLine> AssemblyPostingRule::lines(db::Connection& company, const PostingDocument& document)
{
    const QString narration = QStringLiteral("Doc No. ") + document.docNo + QStringLiteral(" LocID ") +
                              QString::number(document.locId) + QStringLiteral(" Assembly Dt: ") +
                              narrationDate(document.docDate);
    // Without the grouping by TransType, raw materials and products of one segment would fall into
    // one sum and could not take opposite signs. Key values follow the order of keyColumns, number
    // first.
    const SegmentSummarySpec spec{.detailTable = QStringLiteral("ICASMD"),
                                  .keyColumns = {QStringLiteral("DocNo"), QStringLiteral("LocID")},
                                  .keyValues = {document.docNo.toLongLong(), document.locId},
                                  .sums = {QStringLiteral("Amount")},
                                  .alsoGroupedBy = QStringLiteral("TransType"),
                                  .nonZeroOnly = true};
    const QString missing = QStringLiteral("No Stock Account code found for location %1").arg(document.locId);
    std::vector<VoucherLine> lines;
    const auto [summary, rows] =
        segmentSummaryWithAccounts(company, options_.linkOnSegment(), spec, {document.locId}, &statements_);
    for (std::size_t index = 0; index < summary.size(); ++index) {
        const SegmentSummaryRow& row = summary[index];
        const SegmentAccountRow& accounts = rows.row(index, missing);
        // A raw material sum of 80.00 gives -80.00, a credit; a produced sum of 80.00 gives 80.00,
        // a debit.
        const core::Decimal amount = row.group == kRawMaterialLine ? -roundedLine(row.sums[0]) : roundedLine(row.sums[0]);
        lines.push_back({accounts.account(SegmentAccount::AccRec, amount), 0, narration, amount});
    }
    return lines;
}

}  // namespace gl::accountposting
