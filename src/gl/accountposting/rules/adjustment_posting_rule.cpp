#include "gl/accountposting/rules/adjustment_posting_rule.h"

#include "common/inventory.h"
#include "database/pos_accounts_setup.h"
#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/unset_account.h"
#include "platform/db/query.h"

#include <utility>

namespace gl::accountposting {

namespace {

using core::Decimal;

enum AdjustmentType { kAdjustmentWriteOff = 0, kAdjustmentDiscount = 1, kAdjustmentTransfer = 2 };

// One customer of an adjustment and the part of it that is his.
struct AdjustmentSide {
    std::int64_t locId = 0;
    QString typeId;
    int custId = 0;
    Decimal principal;
    Decimal rent;
};

// "3-125 Sample Stores", or "Customer Not Found.".
QString adjustmentCustomer(db::Connection& company, const AdjustmentSide& side)
{
    db::Query debtor(company, "SELECT LocID, SubAccID, OldSL, SubAccName FROM Debtors"
                              " WHERE LocID = ? AND TypeID = ? AND SubAccID = ?");
    debtor.exec({static_cast<long long>(side.locId), side.typeId, side.custId});
    if (!debtor.next())
        return QStringLiteral("Customer Not Found.");
    return QStringLiteral("%1-%2 (%3) %4")
        .arg(QString::number(debtor.integer("LocID")), QString::number(debtor.integer("SubAccID")),
             debtor.text("OldSL").trimmed(), debtor.text("SubAccName").trimmed());
}

// The lines of one customer of an adjustment: his collection type's
// accounts, each line's account refused when unset.
class AdjustmentLines {
public:
    AdjustmentLines(db::Connection& company, const AdjustmentSide& side, QString narration,
                    std::vector<VoucherLine>& lines)
        : side_(side), narration_(std::move(narration)), lines_(lines)
    {
        auto setup = database::POSAccountsSetup(company, side.locId, side.typeId);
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
    db::Query adjustment(company, "SELECT * FROM PSADJ WHERE LocID = ? AND DocNo = ?");
    adjustment.exec({document.keyValues.value(0).toLongLong(), document.keyValues.value(1).toLongLong()});
    if (!adjustment.next())
        throw PostingFailure(QStringLiteral("Adjustment %1 of location %2 is no longer there.")
                                 .arg(document.docNo)
                                 .arg(document.locId));
    const QString docNo = QString::number(adjustment.integer("DocNo"));
    const Decimal amount = adjustment.decimal("Amount1");
    const AdjustmentSide first{adjustment.integer("LocID"), adjustment.text("TrTypeID1"),
                               int(adjustment.integer("CustID1")), adjustment.decimal("PrAmt1"),
                               adjustment.decimal("RtAmt1")};
    const auto type = adjustment.integer("TransType");

    std::vector<VoucherLine> lines;
    if (type == kAdjustmentWriteOff || type == kAdjustmentDiscount) {
        const QString narration = QStringLiteral("Adj. Doc. # %1 of %2").arg(docNo, adjustmentCustomer(company, first));
        AdjustmentLines(company, first, narration, lines).writeOff(type == kAdjustmentDiscount, amount);
        return lines;
    }
    if (type == kAdjustmentTransfer) {
        const AdjustmentSide second{adjustment.integer("LocID2"), adjustment.text("TrTypeID2"),
                                    int(adjustment.integer("CustID2")), adjustment.decimal("PrAmt2"),
                                    adjustment.decimal("RtAmt2")};
        const QString firstName = adjustmentCustomer(company, first);
        const QString secondName = adjustmentCustomer(company, second);
        AdjustmentLines taking(company, first, QStringLiteral("Adj. Transfer Doc. # %1 to %2").arg(docNo, secondName),
                               lines);
        AdjustmentLines leaving(company, second,
                                QStringLiteral("Adj. Transfer Doc. # %1 From %2").arg(docNo, firstName), lines);
        taking.transfer(amount, 1);
        leaving.transfer(amount, -1);
        return lines;
    }
    // Marking it posted with an empty voucher would hide it for good; the
    // adjustments after it are still posted.
    throw DocumentLeftUnposted(QStringLiteral("Unknown adjustment type %1.").arg(adjustment.isNull("TransType")
                                                                              ? QStringLiteral("(none)")
                                                                              : QString::number(type)));
}

}  // namespace gl::accountposting
