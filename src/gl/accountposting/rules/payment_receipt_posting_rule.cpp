/*
 * Turns a payment receipt into a voucher: credits for the customer and the income accounts, then
 * debits for the payments received. The header is read once into a plain struct, together with the
 * accounts of the customer's collection type, and the lines are derived from it in a fixed order.
 * Payment rows come last, because cash among them is first used up by the service charges, and the
 * amount used up goes to the collection account instead. Positive amounts are debits and negative
 * ones credits.
 */
#include "gl/accountposting/rules/payment_receipt_posting_rule.h"

#include "common/inventory.h"
#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/narration_text.h"
#include "gl/accountposting/unset_account.h"
#include "platform/db/query.h"

#include <map>

namespace gl::accountposting {

namespace {

using core::Decimal;

constexpr int kCashPaymentMode = 0;

// "Receipt No. 15 Dt:12/14/26Customer ID 212": the date runs into the
// customer, and an open receipt (no ComNo yet) shows no number.
QString paymentReceiptNarration(const QString& comNo, const QString& date, const QString& custId)
{
    return QStringLiteral("Receipt No. %1 Dt:%2Customer ID %3").arg(comNo, date, custId);
}

QString paymentLineNarration(const QString& comNo, const std::optional<QString>& descp, const QString& date,
                             const QString& custId)
{
    // A NULL descp drops the cheque label as well, not just its text.
    const QString cheque = descp ? QStringLiteral(" Chq./Apr. ") + *descp : QString();
    return QStringLiteral("Rec. No. %1%2 Dt:%3Customer ID %4").arg(comNo, cheque, date, custId);
}

QString paymentReceiptNumber(const db::Query& row, int column)
{
    // NULL gives an empty text, not 0, so that a missing number does not look like a real one in
    // the narration.
    return row.isNull(column) ? QString() : QString::number(row.integer(column));
}

// The accounts of the customer's collection type that PSPYRECHV gives a
// receipt (it calls PSCOLL's AccountID CashAcc).
const char* const kReceiptTypeAccounts[] = {"CashAcc",      "AccountIDR",  "DiscAcc",   "ChAccountID",
                                            "SurAccountID", "UnEarnedAcc", "RentalAcc", "CollAccountID"};

// The receipt as PSPYRECHV shows it: the header's own columns from the
// header row, what the view joins from its row; read by position
// (readDocumentHeader), the accounts after these.
enum PaymentReceiptColumn : int {
    // These positions must follow the column list in paymentReceiptHeaderRead one for one,
    // starting at 1. Adding a column in one place only would shift the fields after it. The
    // accounts begin at 14, so CashAcc is read from 14 and AccountIDR from 15.
    kReceiptComNo = 1,
    kReceiptCustId,
    kReceiptDocDate,
    kReceiptTotal,
    kReceiptPrincipal,
    kReceiptRent,
    kReceiptSurcharge,
    kReceiptCharges,
    kReceiptDiscount,
    kReceiptTypeId,
    kReceiptCustLocId,
    kReceiptSaleCharges,
    kReceiptHireSale,
    kReceiptFirstAccount
};

// Builds the select list: thirteen fixed columns in the order of PaymentReceiptColumn, then the
// type accounts in the order of kReceiptTypeAccounts. The reader relies on both orders.
HeaderRead paymentReceiptHeaderRead()
{
    QString columns = QStringLiteral("h.ComNo, h.CustID, h.DocDate, h.TotalAmt, h.PrAmt, h.RtAmt, h.SurchAmt,"
                                     " h.ServiceChrgs, h.Disc, h.TypeID, h.CustLocID, v.ServiceAmt, v.HireSale");
    for (const char* account : kReceiptTypeAccounts)
        columns += QStringLiteral(", v.") + QLatin1String(account);
    return {columns, {}, QStringLiteral("PSPYRECHV"), QStringLiteral("v")};
}

// Shared by headerRead() and the reader below, so both ask for the same columns in the same
// positions.
const HeaderRead kPaymentReceiptHeaderRead = paymentReceiptHeaderRead();

struct PaymentReceiptHeader {
    QString comNo;
    QString custIdText;
    int custId = 0;
    QDate docDate;
    Decimal total, principal, rent, surcharge, charges, saleCharges, discount;
    bool hire = false;
    QString typeId;
    std::int64_t custLocId = 0;
    // Keyed by the names in kReceiptTypeAccounts, with one entry for each of them once the header
    // is read.
    std::map<QString, QString> accounts;
};

// Copies the receipt's row into a struct, so the line building no longer depends on the query. A
// receipt that has gone since it was selected raises a PostingFailure; locId and recId serve only
// to name it there.
PaymentReceiptHeader readPaymentReceiptHeader(db::Connection& company, StatementCache& statements,
                                              const PostingDocument& document, long long locId, long long recId)
{
    PaymentReceiptHeader header;
    readDocumentHeader(company, statements, document, kPaymentReceiptHeaderRead, [&](const db::Query* row) {
        if (!row)
            throw PostingFailure(
                QStringLiteral("Payment receipt %1 of location %2 is no longer there.").arg(recId).arg(locId));
        const db::Query& receipt = *row;
        header.comNo = paymentReceiptNumber(receipt, kReceiptComNo);
        header.custIdText = paymentReceiptNumber(receipt, kReceiptCustId);
        header.custId = int(receipt.integer(kReceiptCustId));
        header.docDate = receipt.date(kReceiptDocDate);
        // Missing amounts count as 0: a NULL surcharge must not leave the
        // customer's credit out of a voucher that would then not balance.
        header.total = receipt.decimal(kReceiptTotal);
        header.principal = receipt.decimal(kReceiptPrincipal);
        header.rent = receipt.decimal(kReceiptRent);
        header.surcharge = receipt.decimal(kReceiptSurcharge);
        header.charges = receipt.decimal(kReceiptCharges);
        header.saleCharges = receipt.decimal(kReceiptSaleCharges);
        header.discount = receipt.decimal(kReceiptDiscount);
        header.hire = receipt.integer(kReceiptHireSale) != 0;
        header.typeId = receipt.text(kReceiptTypeId);
        header.custLocId = receipt.integer(kReceiptCustLocId);
        for (std::size_t index = 0; index < std::size(kReceiptTypeAccounts); ++index)
            header.accounts[QLatin1String(kReceiptTypeAccounts[index])] =
                receipt.text(kReceiptFirstAccount + int(index));
    });
    return header;
}

}  // namespace

// Receipts of 0 are never posted; numbers of all locations interleave.
PaymentReceiptPostingRule::PaymentReceiptPostingRule()
    : PosPostingRule({QStringLiteral("Payment Receipts"), QStringLiteral("Posting Payment Receipts..."),
                      &common::Inventory::BookID_PaymentReceitps, FailureForm::Short,
                      {QStringLiteral("PSPYRECH"),
                       {QStringLiteral("LocID"), QStringLiteral("RecID")},
                       QStringLiteral("LocID"),
                       QStringLiteral("h.TotalAmt <> 0"),
                       {},
                       QStringLiteral("PSPYRECHV"),
                       QStringLiteral("RecID"),
                       {QStringLiteral("RecID"), QStringLiteral("LocID")},
                       true}})
{
}

std::vector<VoucherLine> PaymentReceiptPostingRule::lines(db::Connection& company, const PostingDocument& document)
{
    // The positions follow the key columns given to the constructor: LocID first, then RecID.
    const long long locId = document.keyValues.value(0).toLongLong();
    const long long recId = document.keyValues.value(1).toLongLong();
    const PaymentReceiptHeader receipt = readPaymentReceiptHeader(company, statements_, document, locId, recId);
    const QString& comNo = receipt.comNo;
    const QString& custIdText = receipt.custIdText;
    const int custId = receipt.custId;
    const QString date = narrationDate(receipt.docDate);
    const QString narration = paymentReceiptNarration(comNo, date, custIdText);
    const Decimal total = receipt.total;
    const Decimal principal = receipt.principal;
    const Decimal rent = receipt.rent;
    const Decimal surcharge = receipt.surcharge;
    const Decimal charges = receipt.charges;
    const Decimal saleCharges = receipt.saleCharges;
    const Decimal discount = receipt.discount;
    const bool hire = receipt.hire;

    const QString typeWhere = QStringLiteral("transaction type %1 of location %2")
                                  .arg(receipt.typeId, QString::number(receipt.custLocId));
    std::vector<VoucherLine> lines;
    // A line on an account of the customer's collection type (PSPYRECHV
    // calls its AccountID CashAcc).
    const auto add = [&](const char* column, int subAccount, Decimal amount) {
        // The column must be one of kReceiptTypeAccounts, since at() throws for any other name.
        // The amount is rounded before the account is settled, so the check and the line see the
        // same figure.
        const Decimal rounded = roundedLine(amount);
        const QString typeColumn = qstrcmp(column, "CashAcc") == 0 ? QStringLiteral("AccountID") : QLatin1String(column);
        lines.push_back({settledAccount(receipt.accounts.at(QLatin1String(column)), rounded, QStringLiteral("PSCOLL.") + typeColumn, typeWhere),
                         subAccount, narration, rounded});
    };
    Decimal principalShare, rentShare;
    if (!discount.isZero()) {
        // The discount is split in the ratio of principal to rent, and the rent share is the
        // remainder, so the two always add up to the discount. A discount of 10.00 on principal
        // 70.00 and rent 30.00 gives 7.00 and 3.00; 0.05 on equal parts gives 0.02 (half to even)
        // and 0.03.
        principalShare = Decimal::quotient({discount, principal}, {principal + rent}, 2, Decimal::Rounding::HalfToEven);
        rentShare = roundedLine(discount - principalShare);
        add("DiscAcc", 0, principalShare);
    }
    if (!charges.isZero())
        add("ChAccountID", 0, -charges);
    if (!saleCharges.isZero())
        add("ChAccountID", 0, -saleCharges);
    if (!surcharge.isZero())
        add("SurAccountID", 0, -surcharge);
    // True only for a hire sale with a rent part. It both keeps the rent out of the customer's
    // general credit and triggers the three rent lines further down, so the two places cannot
    // disagree.
    const bool rentMoved = hire && !rent.isZero();
    // A hire customer is credited with the principal. Other receipts, and hire receipts without
    // principal, are credited with what is left of the total: 110.00 with a surcharge of 10.00
    // credits 100.00. For a hire receipt of 40.00 made up of rent 30.00 and surcharge 10.00
    // nothing is left, and no line is written.
    if (hire && !principal.isZero()) {
        add("CashAcc", custId, -principal);
    } else {
        // The rent part goes to the rent account below, not here as well.
        const Decimal credited = total - saleCharges - charges - surcharge - (rentMoved ? rent : Decimal());
        if (!credited.isZero())
            add("CashAcc", custId, -credited);
    }
    // Credits the customer with the discount. The principal share offsets the DiscAcc debit above.
    // The rent share is offset by unearned income instead, so it never reaches DiscAcc. With no
    // rent the principal share is the whole discount.
    if (!discount.isZero()) {
        add("CashAcc", custId, -principalShare);
        if (!rent.isZero()) {
            add("AccountIDR", custId, -rentShare);
            add("UnEarnedAcc", 0, rentShare);
        }
    }
    // The rent credit to the customer is matched by the payment debits, while the next two lines
    // cancel each other. With principal 70.00, rent 30.00 and surcharge 10.00, the lines are
    // -10.00, -70.00, -30.00, 30.00 and -30.00, which the 110.00 received balances.
    if (rentMoved) {
        add("AccountIDR", custId, -rent);
        add("UnEarnedAcc", 0, rent);
        add("RentalAcc", 0, -rent);
    }

    // Service charges paid in cash come out of the first cash lines.
    const Decimal serviceTotal = charges + saleCharges;
    Decimal serviceLeft = serviceTotal;
    // The order by DetID fixes which cash rows absorb the service charges, so posting the same
    // receipt again gives the same lines.
    db::Query& payments =
        statements_.query(company, QStringLiteral("SELECT * FROM PSPYRECDV WHERE LocID = ? AND RecID = ? ORDER BY DetID"));
    payments.exec({locId, recId});
    while (payments.next()) {
        const Decimal amount = payments.decimal("Amount");
        // A NULL ModeType is not cash, although cash is mode 0.
        const bool cash = !payments.isNull("ModeType") && payments.integer("ModeType") == kCashPaymentMode;
        // Reads the account, sub-account and mode from the current payment row, so it must be
        // called before the next fetch.
        const auto addPayment = [&](const QString& lineNarration, Decimal lineAmount) {
            const Decimal rounded = roundedLine(lineAmount);
            const QString where =
                QStringLiteral("payment mode %1 of location %2").arg(payments.integer("PayModeID")).arg(locId);
            lines.push_back({settledAccount(payments.text("AccountID"), rounded, QStringLiteral("PSRECTYP.AccountID"),
                                            where),
                             int(payments.integer("SubAccID")), lineNarration, rounded});
        };
        // With charges of 5.00 and cash rows of 3.00 and 20.00, the first row is absorbed whole
        // and gives no line, leaving 2.00; the second gives a line of 18.00. A row equal to what
        // is left is absorbed too.
        if (cash && !serviceLeft.isZero()) {
            if (amount.abs() > serviceLeft.abs()) {
                addPayment(narration, amount - serviceLeft);
                serviceLeft = Decimal();
            } else {
                serviceLeft -= amount;
            }
            // A cash row handled here must not reach the ordinary payment line below, or its money
            // would be debited twice.
            continue;
        }
        const std::optional<QString> descp =
            payments.isNull("descp") ? std::nullopt : std::optional<QString>(payments.text("descp"));
        addPayment(paymentLineNarration(comNo, descp, date, custIdText), amount);
    }
    // Only what cash really covered goes to the collection account, 5.00 in the example above.
    // With no cash row this is 0, and the other payments carry the charges within their full
    // amounts.
    const Decimal takenFromCash = serviceTotal - serviceLeft;
    if (!takenFromCash.isZero())
        add("CollAccountID", 0, takenFromCash);
    return lines;
}

std::optional<HeaderRead> PaymentReceiptPostingRule::headerRead() const
{
    return kPaymentReceiptHeaderRead;
}

}  // namespace gl::accountposting
