/*
 * Maps a column number to the matching field of a voucher line, so callers can read or fill a line
 * in a loop. The balance alone is converted, to plain text on reading and from its leading number
 * on writing. A number outside the columns reads as empty and is ignored on writing.
 */
#include "gl/vouchers/voucher_line.h"

#include "core/leading_number.h"

namespace gl {

QString VoucherLine::cell(int column) const
{
    switch (column) {
    case kAccountId: return accountId;
    case kSubId: return subId;
    case kAccountTitle: return accountTitle;
    case kSubTitle: return subTitle;
    case kNarration: return narration;
    case kChequeNo: return chequeNo;
    case kDebit: return debit;
    case kCredit: return credit;
    case kBalance: return balance.toPlainString();
    default: return {};
    }
}

void VoucherLine::setCell(int column, const QString& text)
{
    switch (column) {
    case kAccountId: accountId = text; break;
    case kSubId: subId = text; break;
    case kAccountTitle: accountTitle = text; break;
    case kSubTitle: subTitle = text; break;
    case kNarration: narration = text; break;
    case kChequeNo: chequeNo = text; break;
    case kDebit: debit = text; break;
    case kCredit: credit = text; break;
    case kBalance: balance = core::Decimal::leading(text); break;
    default: break;
    }
}

}  // namespace gl
