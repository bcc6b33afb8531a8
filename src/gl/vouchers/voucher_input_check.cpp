/*
 * Checks a voucher draft in two independent halves. checkValues works without the database and
 * returns the amounts it has read, while unknownIdRefusal asks the connection whether the named
 * rows exist. The helpers report a failure by throwing core::Error, which both functions turn into
 * a refusal text, so the first failure ends the check. Other exceptions pass on to the caller.
 */
#include "gl/vouchers/voucher_input_check.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "database/input_checks.h"
#include "gl/vouchers/voucher_checks.h"
#include "gl/vouchers/voucher_line_model.h"
#include "gl/vouchers/voucher_store.h"

#include <map>

namespace gl {

namespace {

// The range is tested on the number as typed, before rounding. An accepted 12.345 is then returned
// as 12.34, half to even.
core::Decimal checkedAmount(const QString& cell, const QString& field)
{
    const std::optional<core::Decimal> amount = core::Decimal::leadingInRange(cell);
    if (!amount)
        throw core::Error(QStringLiteral("%1 is out of range.").arg(field));
    database::refuseOutOfRange(*amount, field);
    return VoucherLineModel::cellAmount(*amount);
}

void refuseUnknownAccounts(db::Connection& connection, const VoucherDraft& draft)
{
    std::vector<db::Value> accounts;
    // The sub-ledger entries named under each account.
    std::map<QString, std::vector<db::Value>> entries;
    const auto name = [&](const QString& accountId, std::int64_t subAccId) {
        accounts.emplace_back(accountId);
        if (subAccId != 0)
            entries[accountId].emplace_back(static_cast<long long>(subAccId));
    };
    for (const VoucherLine& line : draft.lines)
        name(line.accountId, core::leadingNumber(line.subId));
    if (draft.balancing && !draft.balancing->accountId.isEmpty())
        name(draft.balancing->accountId, draft.balancing->subAccId);
    // Accounts go first, so an unknown one is reported as such and not as a missing sub-ledger
    // entry.
    database::refuseUnknownIds(connection, {QStringLiteral("Account"), QStringLiteral("GLAMF"), QStringLiteral("AccountID")},
                               accounts);
    for (const auto& [accountId, subAccIds] : entries)
        database::refuseUnknownIds(connection,
                                   {QStringLiteral("Sub-ledger account"), QStringLiteral("GLAMFSL"),
                                    QStringLiteral("SubAccID"), {{QStringLiteral("AccountID"), accountId}}},
                                   subAccIds);
}

}  // namespace

CheckedValues checkValues(const VoucherDraft& draft)
{
    CheckedValues checked;
    try {
        database::refuseInvalidDate(draft.date, QStringLiteral("Document date"));
        checked.amounts.reserve(draft.lines.size());
        // Amounts keep the order of the draft's lines, so both can be walked by the same index.
        // Braces evaluate from left to right, so a bad debit is reported before a bad credit.
        for (const VoucherLine& line : draft.lines)
            checked.amounts.push_back({checkedAmount(line.debit, QStringLiteral("Debit amount")),
                                       checkedAmount(line.credit, QStringLiteral("Credit amount"))});
    } catch (const core::Error& error) {
        // Amounts read before the failure are dropped.
        return {error.description(), {}};
    }
    // The amounts stay filled even when the period is refused, so look at the refusal first.
    checked.refusal = periodRefusal(draft.date, draft.period.month, draft.period.year);
    return checked;
}

QString unknownIdRefusal(db::Connection& connection, const VoucherDraft& draft)
{
    try {
        // The journal book "JV" has no row of its own.
        if (draft.period.bookId.compare(QLatin1String("JV"), Qt::CaseInsensitive) != 0)
            database::refuseUnknownId(connection,
                                      {QStringLiteral("Book"), QStringLiteral("GLBOOKS"), QStringLiteral("BookID")},
                                      draft.period.bookId);
        // 0 means no configuration. Any other number must exist under this same book, not just
        // somewhere in the table.
        if (draft.period.configId != 0)
            database::refuseUnknownId(connection,
                                      {QStringLiteral("Configuration"), QStringLiteral("GLCONFIG"),
                                       QStringLiteral("ConfigID"), {{QStringLiteral("BookID"), draft.period.bookId}}},
                                      draft.period.configId);
        refuseUnknownAccounts(connection, draft);
    } catch (const core::Error& error) {
        return error.description();
    }
    return {};
}

}  // namespace gl
