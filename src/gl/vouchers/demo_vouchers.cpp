/*
 * Gives a demo company some journal vouchers to show, saved through VoucherStore like a draft from
 * elsewhere. It first makes sure the journal holds none, then takes two accounts and moves each
 * sample amount between them. Running it again adds nothing once a voucher is there.
 */
#include "gl/vouchers/demo_vouchers.h"

#include "gl/vouchers/voucher_store.h"
#include "platform/db/query.h"

#include <QStringList>

namespace gl {

namespace {

// The sub ledger cells are filled with 0 and kNoSubLedger, so this suits only accounts that keep
// no sub ledger, which the account query ensures.
VoucherLine demoLine(const QString& account, const QString& name, const QString& narration, const QString& debit,
                     const QString& credit)
{
    VoucherLine line;
    line.accountId = account;
    line.subId = "0";
    line.accountTitle = name;
    line.subTitle = kNoSubLedger;
    line.narration = narration;
    line.debit = debit;
    line.credit = credit;
    return line;
}

}  // namespace

void addVouchersDemo(db::Connection& company)
{
    // The opening balances' voucher, posted before these, is not one of them.
    if (!db::scalar(company, "SELECT h.DetID FROM GLTRH h WHERE h.BookID = 'JV' AND NOT EXISTS"
                             " (SELECT 1 FROM GLTRD d WHERE d.DetID = h.DetID AND d.Narration = 'Opening balances')")
             .isNull())
        return;
    db::Query accounts(company, "SELECT AccountID, AccountName FROM GLAMF WHERE SubLedger = 0 AND Inactive = 0"
                                " ORDER BY AccountID");
    accounts.exec();
    QStringList ids;
    QStringList names;
    // The loop stops at two accounts, the first by AccountID; ids and names are filled together
    // and share their index.
    while (accounts.next() && ids.size() < 2) {
        ids << accounts.text("AccountID");
        names << accounts.text("AccountName");
    }
    if (ids.size() < 2)
        return;
    const QDate today = QDate::currentDate();
    const struct {
        int day;
        const char* narration;
        const char* amount;
    } vouchers[] = {{1, "Cash drawn from the bank", "12500"}, {2, "Transfer between accounts", "3250.75"},
                    {3, "Petty cash top-up", "980.40"}};
    VoucherStore store(company);
    for (const auto& voucher : vouchers) {
        VoucherDraft draft;
        draft.period = {"JV", 0, today.month(), today.year()};
        // The day is held within the month: a sample for day 31 would fall on 30 in a month of 30
        // days.
        draft.date = QDate(today.year(), today.month(), std::min(voucher.day, today.daysInMonth()));
        draft.user = "ADMIN";
        // The first account is debited and the second credited with the same amount, so each
        // voucher balances.
        draft.lines = {demoLine(ids[0], names[0], voucher.narration, voucher.amount, "0"),
                       demoLine(ids[1], names[1], voucher.narration, "0", voucher.amount)};
        store.save(draft);
    }
}

}  // namespace gl
