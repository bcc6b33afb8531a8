/*
 * Applies the rules of a single voucher line and adds lines up. Typed cells enter through
 * acceptCell, which may change neighbouring fields, while retitle renews the looked-up fields of a
 * line that was not just typed. Both leave the result of the account lookup in the titles, and
 * refusal later relies on an empty title to stop the row. The row check and the totals read
 * amounts through the same rounding.
 */
#include "gl/vouchers/voucher_line_model.h"

#include "core/leading_number.h"
#include "gl/vouchers/voucher_routines.h"
#include "platform/db/query.h"

namespace gl {

namespace {

QString amountText(core::Decimal amount)
{
    return amount.toPlainString();
}

}  // namespace

core::Decimal VoucherLineModel::cellAmount(const QString& text)
{
    return cellAmount(core::Decimal::leading(text));
}

// A half goes to the even neighbour: 2.345 becomes 2.34 and 2.355 becomes 2.36.
core::Decimal VoucherLineModel::cellAmount(core::Decimal number)
{
    return number.round(2, core::Decimal::Rounding::HalfToEven);
}

QString VoucherLineModel::acceptCell(VoucherLine& line, int column)
{
    switch (column) {
    case kAccountId:
        return checkAccount(line);
    case kSubId:
        // The sub title left by the account check tells that there is no sub ledger, so anything
        // typed here turns back into 0.
        if (line.subTitle == kNoSubLedger)
            line.subId = "0";
        else
            checkSubAccount(line);
        return {};
    case kNarration:
        defaultNarration_ = line.narration;
        return {};
    case kDebit:
    case kCredit:
        acceptAmount(line, column);
        return {};
    default:
        return {};
    }
}

// Keeps an amount on one side only. A debit of 50 sets the credit to 0, and a debit of -50 ends as
// debit 0 and credit 50. Typing 0 clears both sides.
void VoucherLineModel::acceptAmount(VoucherLine& line, int column)
{
    QString& typed = column == kDebit ? line.debit : line.credit;
    QString& other = column == kDebit ? line.credit : line.debit;
    const core::Decimal amount = cellAmount(typed);
    typed = amountText(amount);
    other = "0";
    if (amount < core::Decimal()) {
        other = amountText(amount.abs());
        typed = "0";
    }
}

QString VoucherLineModel::checkAccount(VoucherLine& line)
{
    QString message;
    db::Query query(connection_, "SELECT AccountName, SubLedger, Inactive FROM GLAMF WHERE AccountID = ?");
    query.exec({line.accountId});
    // Cleared before the result is read, so an unknown or inactive account leaves no title and the
    // row check stops the line. Only the inactive one gives a message.
    line.accountTitle.clear();
    line.subTitle.clear();
    if (query.next()) {
        if (query.flag("Inactive")) {
            message = "Invalid input. Account is inactive.";
        } else {
            line.accountTitle = query.text("AccountName");
            // With a sub ledger the sub title stays empty, so the row cannot be stored until an
            // entry is found. The balance waits for that entry too.
            if (query.flag("SubLedger")) {
                line.balance = core::Decimal();
            } else {
                line.subTitle = kNoSubLedger;
                line.balance = balanceOf(line.accountId, 0);
            }
            if (line.narration.trimmed().isEmpty())
                line.narration = defaultNarration_;
        }
    }
    // A sub ID typed earlier belonged to the previous account, so it is reset whatever the lookup
    // found.
    line.subId = "0";
    return message;
}

void VoucherLineModel::checkSubAccount(VoucherLine& line) const
{
    const std::int64_t subId = core::leadingNumber(line.subId);
    if (subId == 0)
        return;
    db::Query query(connection_, "SELECT SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    query.exec({line.accountId, static_cast<long long>(subId)});
    if (query.next()) {
        line.subTitle = query.text("SubAccName");
        line.balance = balanceOf(line.accountId, subId);
    } else {
        line.subTitle.clear();
        line.balance = core::Decimal();
    }
}

void VoucherLineModel::retitle(VoucherLine& line) const
{
    db::Query account(connection_, "SELECT AccountName, SubLedger, Inactive FROM GLAMF WHERE AccountID = ?");
    account.exec({line.accountId});
    line.accountTitle.clear();
    line.subTitle.clear();
    line.balance = core::Decimal();
    // An inactive account is treated like a missing one: the line keeps its codes but gets no
    // titles and a zero balance.
    if (!account.next() || account.flag("Inactive"))
        return;
    line.accountTitle = account.text("AccountName");
    const std::int64_t subId = core::leadingNumber(line.subId);
    if (!account.flag("SubLedger")) {
        line.subTitle = kNoSubLedger;
        line.subId = "0";
        line.balance = balanceOf(line.accountId, 0);
        return;
    }
    checkSubAccount(line);
    if (subId == 0)
        line.subTitle.clear();
}

QString VoucherLineModel::refusal(const VoucherLine& line)
{
    return refusal(line, cellAmount(line.debit), cellAmount(line.credit));
}

// The titles are tested instead of the codes, so a code that matched nothing is refused as blank.
// One amount other than zero is enough.
QString VoucherLineModel::refusal(const VoucherLine& line, core::Decimal debit, core::Decimal credit)
{
    if (line.accountTitle.isEmpty())
        return "Account code can not be blank.";
    if (line.subTitle.isEmpty())
        return "Sub-Ledger account code can not be blank.";
    if (line.narration.isEmpty())
        return "Narration can not be blank.";
    if (debit == core::Decimal() && credit == core::Decimal())
        return "Debit/Credit amount can not be blank.";
    return {};
}

// Each cell is rounded before it is added: two debits of 0.005 give 0.00, not 0.01, in line with
// what each row is worth on its own.
VoucherTotals VoucherLineModel::totals(const std::vector<VoucherLine>& lines)
{
    VoucherTotals totals;
    for (const VoucherLine& line : lines) {
        totals.debit = totals.debit + cellAmount(line.debit);
        totals.credit = totals.credit + cellAmount(line.credit);
    }
    return totals;
}

// The balance is only shown: one that cannot be read shows 0.
core::Decimal VoucherLineModel::balanceOf(const QString& accountId, std::int64_t subId) const
{
    try {
        return getAccountBalance(accountId, static_cast<std::int32_t>(subId), connection_);
    } catch (const std::exception&) {
        return core::Decimal();
    }
}

}  // namespace gl
