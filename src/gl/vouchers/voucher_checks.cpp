/*
 * Decides whether a whole voucher may be saved, with one set of rules for the journal and another
 * for a defined book. Both run their tests in a fixed order and return the first refusal, or an
 * empty text when nothing objects. They judge only the values passed in, so header and totals must
 * be current when they are called.
 */
#include "gl/vouchers/voucher_checks.h"

namespace gl {

namespace {

const QString kEmpty = QStringLiteral("Empty voucher can not be saved.");

bool isEmpty(const VoucherTotals& totals)
{
    return totals.debit == core::Decimal() && totals.credit == core::Decimal();
}

}  // namespace

QString periodRefusal(const QDate& date, int month, int year)
{
    if (date.month() != month || date.year() != year)
        return QStringLiteral("Month of document date is invalid. Please select correct date.");
    return {};
}

QString journalRefusal(const VoucherHeaderBoxes& header, bool configShown, std::int16_t storedNormalEntry,
                       const VoucherTotals& totals)
{
    if (configShown && header.configId == 0 && storedNormalEntry != 3)
        return "Book is not selected. Document can not be saved.";
    if (QString refusal = periodRefusal(header.date, header.month, header.year); !refusal.isEmpty())
        return refusal;
    if (totals.outOf() != core::Decimal())
        return "Out of balance voucher can not be saved.";
    // Debit equals credit by now, so this catches a voucher of 0 against 0.
    if (isEmpty(totals))
        return kEmpty;
    return {};
}

QString definedBookRefusal(const VoucherHeaderBoxes& header, std::int16_t normalEntry, std::int16_t storedNormalEntry,
                           bool hasFixedAccount, const VoucherTotals& totals)
{
    if (header.configId == 0 && storedNormalEntry != 3)
        return "No defined book selected. Entry can not be saved.";
    if (QString refusal = periodRefusal(header.date, header.month, header.year); !refusal.isEmpty())
        return refusal;
    if (isEmpty(totals))
        return kEmpty;
    // Debit 500 against credit 300 gives net 200: refused under normal entry 0, accepted under 1
    // as long as a fixed account exists to take the difference.
    const core::Decimal net = totals.outOf();
    if (normalEntry == 0 && net > core::Decimal())
        return "Net debit balance is not allowed in this voucher type";
    if (normalEntry == 1 && net < core::Decimal())
        return "Net credit balance is not allowed in this voucher type";
    if ((normalEntry == 3 || !hasFixedAccount) && net != core::Decimal())
        return kDocumentOutOfBalance;
    return {};
}

}  // namespace gl
