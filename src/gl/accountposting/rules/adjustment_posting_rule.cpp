#include "gl/accountposting/rules/adjustment_posting_rule.h"

#include "common/inventory.h"
#include "database/pos_accounts_setup.h"
#include "gl/accountposting/posting_failure.h"
#include "platform/db/query.h"

namespace gl::accountposting {

namespace {

using core::Decimal;

enum AdjustmentType { kWriteOff = 0, kDiscount = 1, kTransfer = 2 };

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
        .arg(debtor.integer("LocID"))
        .arg(debtor.integer("SubAccID"))
        .arg(debtor.text("OldSL").trimmed(), debtor.text("SubAccName").trimmed());
}

database::PosAccountsSetup adjustmentSetup(db::Connection& company, const AdjustmentSide& side)
{
    auto setup = database::POSAccountsSetup(company, side.locId, side.typeId);
    if (!setup)
        throw PostingFailure(QStringLiteral("No POS accounts set up for location %1 and transaction type %2.")
                                 .arg(side.locId)
                                 .arg(side.typeId));
    return *setup;
}

// Adds a line of the rounded amount; `sign` -1 credits it.
void addAdjustmentLine(std::vector<VoucherLine>& lines, const QString& account, int subAccount,
                       const QString& narration, Decimal amount, int sign)
{
    const Decimal rounded = roundedLine(amount);
    lines.push_back({account, subAccount, narration, sign < 0 ? -rounded : rounded});
}

// Write-off or discount of one customer: the expense debited, the customer
// credited; a hire customer's rent part comes out of unearned income.
void writeOffLines(std::vector<VoucherLine>& lines, const database::PosAccountsSetup& setup,
                   const QString& expenseAccount, const AdjustmentSide& side, Decimal amount,
                   const QString& narration)
{
    if (!setup.hireSale) {
        addAdjustmentLine(lines, expenseAccount, 0, narration, amount, 1);
        addAdjustmentLine(lines, setup.accountId, side.custId, narration, amount, -1);
        return;
    }
    if (!side.rent.isZero())
        addAdjustmentLine(lines, setup.unEarnedAcc, 0, narration, side.rent, 1);
    if (!side.principal.isZero()) {
        addAdjustmentLine(lines, expenseAccount, 0, narration, side.principal, 1);
        addAdjustmentLine(lines, setup.accountId, side.custId, narration, side.principal, -1);
    }
    if (!side.rent.isZero())
        addAdjustmentLine(lines, setup.accountIdR, side.custId, narration, side.rent, -1);
}

// One side of a transfer: `sign` 1 for the customer who takes the debt
// over, -1 for the one it leaves. A hire customer's rent part moves
// between unearned and rental income as well.
void transferLines(std::vector<VoucherLine>& lines, const database::PosAccountsSetup& setup,
                   const AdjustmentSide& side, Decimal amount, const QString& narration, int sign)
{
    if (!setup.hireSale) {
        addAdjustmentLine(lines, setup.accountId, side.custId, narration, amount, sign);
        return;
    }
    if (!side.principal.isZero())
        addAdjustmentLine(lines, setup.accountId, side.custId, narration, side.principal, sign);
    if (!side.rent.isZero()) {
        addAdjustmentLine(lines, setup.accountIdR, side.custId, narration, side.rent, sign);
        addAdjustmentLine(lines, setup.unEarnedAcc, 0, narration, side.rent, -sign);
        addAdjustmentLine(lines, setup.rentalAcc, 0, narration, side.rent, sign);
    }
}

}  // namespace

QString AdjustmentPostingRule::kindName() const
{
    return QStringLiteral("POS Adjustments");
}

QString AdjustmentPostingRule::statusText() const
{
    return QStringLiteral("Posting POS Adjustments...");
}

QString AdjustmentPostingRule::bookId(const common::Inventory& options) const
{
    return options.bookIdPosAdjustments();
}

FailureForm AdjustmentPostingRule::failureForm() const
{
    return FailureForm::Short;
}

std::vector<PostingDocument> AdjustmentPostingRule::unposted(db::Connection& company)
{
    db::Query selection(company, "SELECT LocID, DocNo, DocDate, AuditUser, LinkDetID FROM PSADJ"
                                 " WHERE Posted = 0 ORDER BY LocID, DocNo");
    selection.exec();
    std::vector<PostingDocument> documents;
    while (selection.next()) {
        const auto locId = selection.integer("LocID");
        const auto docNo = selection.integer("DocNo");
        PostingDocument document;
        document.table = QStringLiteral("PSADJ");
        document.keyColumns = {QStringLiteral("LocID"), QStringLiteral("DocNo")};
        document.keyValues = {QVariant::fromValue(locId), QVariant::fromValue(docNo)};
        document.docNo = QString::number(docNo);
        document.locId = int(locId);
        document.docDate = selection.date("DocDate");
        document.auditUser = selection.text("AuditUser");
        document.linkDetId = selection.integer("LinkDetID");
        documents.push_back(std::move(document));
    }
    return documents;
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
    if (type == kWriteOff || type == kDiscount) {
        const QString narration = QStringLiteral("Adj. Doc. # %1 of %2").arg(docNo, adjustmentCustomer(company, first));
        const auto setup = adjustmentSetup(company, first);
        writeOffLines(lines, setup, type == kWriteOff ? setup.writeOffAcc : setup.discAcc, first, amount, narration);
        return lines;
    }
    if (type == kTransfer) {
        const AdjustmentSide second{adjustment.integer("LocID2"), adjustment.text("TrTypeID2"),
                                    int(adjustment.integer("CustID2")), adjustment.decimal("PrAmt2"),
                                    adjustment.decimal("RtAmt2")};
        const QString firstName = adjustmentCustomer(company, first);
        const auto firstSetup = adjustmentSetup(company, first);
        const QString secondName = adjustmentCustomer(company, second);
        const auto secondSetup = adjustmentSetup(company, second);
        transferLines(lines, firstSetup, first, amount,
                      QStringLiteral("Adj. Transfer Doc. # %1 to %2").arg(docNo, secondName), 1);
        transferLines(lines, secondSetup, second, amount,
                      QStringLiteral("Adj. Transfer Doc. # %1 From %2").arg(docNo, firstName), -1);
        return lines;
    }
    // Marking it posted with an empty voucher would hide it for good.
    throw PostingFailure(QStringLiteral("Unknown adjustment type %1.").arg(adjustment.isNull("TransType")
                                                                              ? QStringLiteral("(none)")
                                                                              : QString::number(type)));
}

}  // namespace gl::accountposting
