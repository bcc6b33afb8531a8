#include "gl/accountposting/rules/adjustment_posting_rule.h"

#include "common/inventory.h"
#include "database/pos_accounts_setup.h"
#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/unset_account.h"
#include "platform/db/query.h"

#include <optional>
#include <utility>

namespace gl::accountposting {

namespace {

using core::Decimal;

enum AdjustmentType { kAdjustmentWriteOff = 0, kAdjustmentDiscount = 1, kAdjustmentTransfer = 2 };

// One customer of an adjustment and the part of it that is his, with his
// name as narrations give it and his collection type's accounts.
struct AdjustmentSide {
    std::int64_t locId = 0;
    QString typeId;
    int custId = 0;
    Decimal principal;
    Decimal rent;
    QString customer;
    std::optional<database::PosAccountsSetup> setup;
};

// Side n's customer (Debtors dn) and collection type (PSCOLL cn), read with
// the adjustment's header; a NULL type or customer matches as "" or 0, as
// the value read from the header does.
QString adjustmentSideJoins(int side, const QString& locId)
{
    const QString type = QStringLiteral("COALESCE(h.TrTypeID%1, '')").arg(side);
    return QStringLiteral(" LEFT JOIN DEBTORS d%1 ON d%1.LocID = %2 AND d%1.TypeID = %3"
                          " AND d%1.SubAccID = COALESCE(h.CustID%1, 0)"
                          " LEFT JOIN PSCOLL c%1 ON c%1.LocID = %2 AND c%1.TypeID = %3")
        .arg(side)
        .arg(locId, type);
}

QString adjustmentSideColumns(int side)
{
    return QStringLiteral(", d%1.LocID AS d%1LocID, d%1.SubAccID AS d%1SubAccID, d%1.OldSL AS d%1OldSL,"
                          " d%1.SubAccName AS d%1SubAccName, ")
               .arg(side) +
           database::posAccountsSetupColumns(QStringLiteral("c%1").arg(side));
}

const HeaderRead kAdjustmentHeaderRead{
    QStringLiteral("h.DocNo, h.LocID, h.TransType, h.Amount1, h.TrTypeID1, h.CustID1, h.PrAmt1, h.RtAmt1, h.LocID2,"
                   " h.TrTypeID2, h.CustID2, h.PrAmt2, h.RtAmt2") +
        adjustmentSideColumns(1) + adjustmentSideColumns(2),
    adjustmentSideJoins(1, QStringLiteral("h.LocID")) + adjustmentSideJoins(2, QStringLiteral("h.LocID2"))};

// "3-125 Sample Stores", or "Customer Not Found.".
QString adjustmentCustomer(const db::Query& row, int side)
{
    const auto column = [side](const char* name) { return QStringLiteral("d%1").arg(side) + QLatin1String(name); };
    if (row.isNull(column("LocID")))
        return QStringLiteral("Customer Not Found.");
    return QStringLiteral("%1-%2 (%3) %4")
        .arg(QString::number(row.integer(column("LocID"))), QString::number(row.integer(column("SubAccID"))),
             row.text(column("OldSL")).trimmed(), row.text(column("SubAccName")).trimmed());
}

AdjustmentSide adjustmentSide(const db::Query& row, int side, const char* locationColumn)
{
    const auto column = [side](const char* name) { return QLatin1String(name) + QString::number(side); };
    return {row.integer(locationColumn),
            row.text(column("TrTypeID")),
            int(row.integer(column("CustID"))),
            row.decimal(column("PrAmt")),
            row.decimal(column("RtAmt")),
            adjustmentCustomer(row, side),
            database::posAccountsSetupOf(row, QStringLiteral("c%1").arg(side))};
}

// The adjustment as its lines need it.
struct AdjustmentHeader {
    QString docNo;
    Decimal amount;
    // NULL reads as 0, a write-off.
    std::int64_t type = 0;
    AdjustmentSide first;
    AdjustmentSide second;
};

// The lines of one customer of an adjustment: his collection type's
// accounts, each line's account refused when unset.
class AdjustmentLines {
public:
    AdjustmentLines(const AdjustmentSide& side, QString narration, std::vector<VoucherLine>& lines)
        : side_(side), narration_(std::move(narration)), lines_(lines)
    {
        const auto& setup = side.setup;
        if (!setup)
            throw PostingFailure(QStringLiteral("No POS accounts set up for location %1 and transaction type %2.")
                                     .arg(side.locId)
                                     .arg(side.typeId));
        setup_ = *setup;
    }

    const database::PosAccountsSetup& setup() const { return setup_; }

    // A line of the rounded amount on the account of `column` (a PSCOLL
    // column); `sign` -1 credits it. The customer's own accounts carry him
    // as sub-account.
    void add(const QString& account, const char* column, bool customers, Decimal amount, int sign)
    {
        const Decimal rounded = sign < 0 ? -roundedLine(amount) : roundedLine(amount);
        const QString where = QStringLiteral("transaction type %1 of location %2").arg(side_.typeId).arg(side_.locId);
        lines_.push_back({settledAccount(account, rounded, QStringLiteral("PSCOLL.") + QLatin1String(column), where),
                          customers ? side_.custId : 0, narration_, rounded});
    }

    // Write-off or discount: the expense debited, the customer credited; a
    // hire customer's rent part comes out of unearned income.
    void writeOff(bool discount, Decimal amount)
    {
        const QString& expense = discount ? setup_.discAcc : setup_.writeOffAcc;
        const char* expenseColumn = discount ? "DiscAcc" : "WriteOffAcc";
        if (!setup_.hireSale) {
            add(expense, expenseColumn, false, amount, 1);
            add(setup_.accountId, "AccountID", true, amount, -1);
            return;
        }
        if (!side_.rent.isZero())
            add(setup_.unEarnedAcc, "UnEarnedAcc", false, side_.rent, 1);
        if (!side_.principal.isZero()) {
            add(expense, expenseColumn, false, side_.principal, 1);
            add(setup_.accountId, "AccountID", true, side_.principal, -1);
        }
        if (!side_.rent.isZero())
            add(setup_.accountIdR, "AccountIDR", true, side_.rent, -1);
    }

    // One side of a transfer: `sign` 1 for the customer who takes the debt
    // over, -1 for the one it leaves. A hire customer's rent part moves
    // between unearned and rental income as well.
    void transfer(Decimal amount, int sign)
    {
        if (!setup_.hireSale) {
            add(setup_.accountId, "AccountID", true, amount, sign);
            return;
        }
        if (!side_.principal.isZero())
            add(setup_.accountId, "AccountID", true, side_.principal, sign);
        if (!side_.rent.isZero()) {
            add(setup_.accountIdR, "AccountIDR", true, side_.rent, sign);
            add(setup_.unEarnedAcc, "UnEarnedAcc", false, side_.rent, -sign);
            add(setup_.rentalAcc, "RentalAcc", false, side_.rent, sign);
        }
    }

private:
    AdjustmentSide side_;
    QString narration_;
    std::vector<VoucherLine>& lines_;
    database::PosAccountsSetup setup_;
};

}  // namespace

AdjustmentPostingRule::AdjustmentPostingRule()
    : PosPostingRule({QStringLiteral("POS Adjustments"), QStringLiteral("Posting POS Adjustments..."),
                      &common::Inventory::bookIdPosAdjustments, FailureForm::Short,
                      {QStringLiteral("PSADJ"), {QStringLiteral("LocID"), QStringLiteral("DocNo")}, QStringLiteral("LocID")}})
{
}

std::vector<VoucherLine> AdjustmentPostingRule::lines(db::Connection& company, const PostingDocument& document)
{
    AdjustmentHeader adjustment;
    readDocumentHeader(company, statements_, document, kAdjustmentHeaderRead, [&](const db::Query* row) {
        if (!row)
            throw PostingFailure(QStringLiteral("Adjustment %1 of location %2 is no longer there.")
                                     .arg(document.docNo)
                                     .arg(document.locId));
        adjustment = {QString::number(row->integer("DocNo")), row->decimal("Amount1"),
                      row->integer("TransType"),
                      adjustmentSide(*row, 1, "LocID"), adjustmentSide(*row, 2, "LocID2")};
    });
    const QString& docNo = adjustment.docNo;
    const Decimal amount = adjustment.amount;
    const AdjustmentSide& first = adjustment.first;

    std::vector<VoucherLine> lines;
    if (adjustment.type == kAdjustmentWriteOff || adjustment.type == kAdjustmentDiscount) {
        const QString narration = QStringLiteral("Adj. Doc. # %1 of %2").arg(docNo, first.customer);
        AdjustmentLines(first, narration, lines).writeOff(adjustment.type == kAdjustmentDiscount, amount);
        return lines;
    }
    if (adjustment.type == kAdjustmentTransfer) {
        const AdjustmentSide& second = adjustment.second;
        AdjustmentLines taking(first, QStringLiteral("Adj. Transfer Doc. # %1 to %2").arg(docNo, second.customer),
                               lines);
        AdjustmentLines leaving(second, QStringLiteral("Adj. Transfer Doc. # %1 From %2").arg(docNo, first.customer),
                                lines);
        taking.transfer(amount, 1);
        leaving.transfer(amount, -1);
        return lines;
    }
    // Marking it posted with an empty voucher would hide it for good; the
    // adjustments after it are still posted.
    throw DocumentLeftUnposted(QStringLiteral("Unknown adjustment type %1.").arg(adjustment.type));
}

std::optional<HeaderRead> AdjustmentPostingRule::headerRead() const
{
    return kAdjustmentHeaderRead;
}

}  // namespace gl::accountposting
