/*
 * Posts goods receipts and their returns with one rule, the kind choosing tables, book, accounts
 * and signs. A voucher starts with the vendor's bill and any tax withheld, then takes the stock
 * lines per item segment, then the refundable taxes. unposted() must run before lines(), because
 * it also loads the withholding account that the lines use. Positive amounts are debits, and a
 * return reverses the signs of a receipt.
 */
#include "gl/accountposting/rules/receipt_posting_rule.h"

#include "common/inventory.h"
#include "core/error.h"
#include "database/tax_detail.h"
#include "gl/accountposting/narration_text.h"
#include "gl/accountposting/segment_account_row.h"
#include "gl/accountposting/segment_summary.h"
#include "gl/accountposting/unposted_selection.h"
#include "gl/accountposting/unset_account.h"
#include "platform/db/query.h"

#include <optional>

namespace gl::accountposting {

namespace {

// The header fields the receipt's lines take.
struct ReceiptHeaderFields {
    QString accountId;
    int subAccId = 0;
    QString billNo;
    core::Decimal billAmt;
    core::Decimal whtax;
    core::Decimal inclTax;
    QString narration;
    // Kept apart from the text, so that a NULL narration can be told from a blank one.
    bool hasNarration = false;
    // The vendor's sub-ledger name; nothing when he has no sub-ledger row.
    std::optional<QString> partyName;
};

// The vendor's sub-ledger row comes with the header.
const HeaderRead kReceiptHeaderRead{
    QStringLiteral("h.AccountID, h.SubAccID, h.BillNo, h.BillAmt, h.whtax, h.InclTax, h.Narration,"
                   " s.AccountID AS PartyAccount, s.SubAccName"),
    QStringLiteral("LEFT JOIN GLAMFSL s ON s.AccountID = h.AccountID AND s.SubAccID = h.SubAccID")};

ReceiptHeaderFields readReceiptHeader(StatementCache& statements, db::Connection& company,
                                      const PostingDocument& document)
{
    ReceiptHeaderFields header;
    readDocumentHeader(company, statements, document, kReceiptHeaderRead, [&](const db::Query* row) {
        if (!row)
            throw core::Error(QStringLiteral("The document is no longer there"));
        const db::Query& query = *row;
        // The values fill the struct by position, so they must stay in the order in which its
        // fields are declared. Whether the vendor has a sub-ledger row is judged by the joined
        // AccountID, not by the name, so a row whose name is NULL still counts as found.
        header = {query.text(QStringLiteral("AccountID")),
                  static_cast<int>(query.integer(QStringLiteral("SubAccID"))),
                  query.text(QStringLiteral("BillNo")),
                  query.decimal(QStringLiteral("BillAmt")),
                  query.decimal(QStringLiteral("whtax")),
                  query.decimal(QStringLiteral("InclTax")),
                  query.text(QStringLiteral("Narration")),
                  !query.isNull(QStringLiteral("Narration")),
                  query.isNull(QStringLiteral("PartyAccount")) ? std::nullopt
                                                               : std::optional(query.text(QStringLiteral("SubAccName")))};
    });
    return header;
}

// "Sub Ledger not found." when the vendor has no sub-ledger row.
QString receiptPartyNarration(const PostingDocument& document, const ReceiptHeaderFields& header)
{
    // A missing sub-ledger row does not stop the posting; it only replaces the narration of the
    // stock and tax lines.
    if (!header.partyName)
        return QStringLiteral("Sub Ledger not found.");
    return QStringLiteral("Doc No. ") + document.docNo + QStringLiteral(" LocID ") + QString::number(document.locId) +
           QStringLiteral(" ") + header.partyName->trimmed() + QStringLiteral(" Party doc no. ") + header.billNo +
           QStringLiteral(" Dt: ") + narrationDate(document.docDate);
}

QString receiptDocumentNarration(const PostingDocument& document, const ReceiptHeaderFields& header)
{
    QString text = QStringLiteral("Doc No. ") + document.docNo + QStringLiteral(" LocID ") +
                   QString::number(document.locId) + QStringLiteral(" Party doc no. ") + header.billNo +
                   QStringLiteral(" Dt: ") + narrationDate(document.docDate);
    // A blank narration that is not NULL still adds its line break.
    if (header.hasNarration)
        text += QStringLiteral("\r\n") + header.narration.trimmed();
    return text;
}

}  // namespace

ReceiptPostingRule::ReceiptPostingRule(ReceiptKind kind, const common::Inventory& options)
    : InventoryPostingRule(options), kind_(kind)
{
}

QString ReceiptPostingRule::kindName() const
{
    return kind_ == ReceiptKind::Receipt ? QStringLiteral("Receipts") : QStringLiteral("Receipt Returns");
}

QString ReceiptPostingRule::statusText() const
{
    return kind_ == ReceiptKind::Receipt ? QStringLiteral("Posting Receipts...") : QStringLiteral("Posting Receipt Returns...");
}

std::optional<HeaderRead> ReceiptPostingRule::headerRead() const
{
    return kReceiptHeaderRead;
}

QString ReceiptPostingRule::bookId(const common::Inventory& options) const
{
    return kind_ == ReceiptKind::Receipt ? options.bookIdReceipt() : options.bookIdReturn();
}

std::vector<PostingDocument> ReceiptPostingRule::unposted(db::Connection& company)
{
    // Read once per selection rather than for each document, and kept for lines(). The ordering by
    // CompanyID makes the choice of row definite if the table holds more than one.
    withholdingAccount_ = db::scalar(company, QStringLiteral("SELECT WHTaxAcc FROM ICSETUP ORDER BY CompanyID")).toString();
    return selectUnposted(company, {kind_ == ReceiptKind::Receipt ? QStringLiteral("ICRECH") : QStringLiteral("ICRETH"),
                                    {QStringLiteral("LocID"), QStringLiteral("DocNo")},
                                    QStringLiteral("LocID")});
}

// Adds the stock side. A receipt debits each segment's stock account with the billed amount. A
// return credits the return account at cost and puts the gap between cost and billed amount on the
// cost account.
void ReceiptPostingRule::appendStockLines(db::Connection& company, const PostingDocument& document,
                                          const QString& narration, std::vector<VoucherLine>& lines)
{
    const bool isReturn = kind_ == ReceiptKind::Return;
    SegmentSummarySpec spec;
    spec.detailTable = isReturn ? QStringLiteral("ICRETD") : QStringLiteral("ICRECD");
    spec.keyColumns = {QStringLiteral("DocNo"), QStringLiteral("LocID")};
    spec.keyValues = {document.docNo.toLongLong(), document.locId};
    spec.sums = {QStringLiteral("Amount")};
    // Sum 0 is the billed amount for both kinds; sum 1, the cost, exists only for returns and must
    // not be read for a receipt.
    if (isReturn)
        spec.sums << QStringLiteral("CostAmt");
    const QString missing = QStringLiteral("No %1 Account code found for location %2")
                                .arg(isReturn ? QStringLiteral("Return") : QStringLiteral("Receipt"))
                                .arg(document.locId);
    const auto [summary, rows] =
        segmentSummaryWithAccounts(company, options_.linkOnSegment(), spec, {document.locId}, &statements_);
    for (std::size_t index = 0; index < summary.size(); ++index) {
        const SegmentSummaryRow& row = summary[index];
        const SegmentAccountRow& accounts = rows.row(index, missing);
        if (!isReturn) {
            const core::Decimal stock = roundedLine(row.sums[0]);
            lines.push_back({accounts.account(SegmentAccount::AccRec, stock), 0, narration, stock});
            continue;
        }
        // Returned goods leave at cost: with Amount 100.00 and CostAmt 90.00 this line is -90.00
        // and the difference line -10.00, which together offset the 100.00 debited to the vendor.
        const core::Decimal stock = -roundedLine(row.sums[1]);
        lines.push_back({accounts.account(SegmentAccount::AccRet, stock), 0, narration, stock});
        // From the rounded figures, so the voucher still balances.
        if (!(row.sums[1] - row.sums[0]).isZero()) {
            const core::Decimal difference = roundedLine(row.sums[1]) - roundedLine(row.sums[0]);
            lines.push_back({accounts.account(SegmentAccount::AccCost, difference), 0, narration, difference});
        }
    }
}

// Builds the voucher in a fixed order. For a receipt with a bill of 105.00, tax withheld of 5.00,
// stock of 100.00 and refundable tax of 10.00, the lines are -105.00, -5.00, 100.00 and 10.00,
// which balance; a return without a cost difference has the same figures with opposite signs.
std::vector<VoucherLine> ReceiptPostingRule::lines(db::Connection& company, const PostingDocument& document)
{
    const bool isReturn = kind_ == ReceiptKind::Return;
    const ReceiptHeaderFields header = readReceiptHeader(statements_, company, document);
    const QString documentNarration = receiptDocumentNarration(document, header);
    const QString partyNarration = receiptPartyNarration(document, header);
    // A receipt credits what a return debits.
    const auto signedAmount = [isReturn](core::Decimal amount) { return isReturn ? amount : -amount; };
    const QString documentPlace = QStringLiteral("document %1 of location %2").arg(document.docNo).arg(document.locId);

    std::vector<VoucherLine> lines;
    const core::Decimal bill = signedAmount(roundedLine(header.billAmt));
    lines.push_back({settledAccount(header.accountId, bill, QStringLiteral("AccountID"), documentPlace),
                     header.subAccId, documentNarration, bill});
    // Withheld tax takes the same side as the bill, since it is the part of the vendor's claim
    // that goes to the tax account instead.
    if (!header.whtax.isZero()) {
        const core::Decimal withheld = signedAmount(roundedLine(header.whtax));
        lines.push_back({settledAccount(withholdingAccount_, withheld, QStringLiteral("ICSETUP.WHTaxAcc"),
                                        QStringLiteral("the inventory options")),
                         0, documentNarration, withheld});
    }

    appendStockLines(company, document, partyNarration, lines);

    // The header's InclTax only decides whether the taxes are looked up; the amounts come from the
    // tax rows, one line each. The kind is passed as its number, so the values of ReceiptKind must
    // match what the lookup expects.
    if (!header.inclTax.isZero())
        for (const database::RefundableTax& tax :
             database::sp_GetTaxDetail(company, document.locId, document.docNo.toLongLong(), static_cast<int>(kind_))) {
            // Opposite in sign to the bill: a receipt debits the refundable tax and a return
            // credits it.
            const core::Decimal amount = -signedAmount(roundedLine(tax.taxAmt));
            lines.push_back({settledAccount(tax.refundableAcc, amount, QStringLiteral("RefundableAcc"), documentPlace), 0,
                             partyNarration, amount});
        }
    return lines;
}

}  // namespace gl::accountposting
