/*
 * Fills a demo company with one customer promise and one answered claim, through the promise and
 * claim stores. One entry function checks which tables are still empty and hands the same date to
 * both helpers, so the sample dates are all offsets from one day. The branch's half of the claim
 * is written as a raw row first, because the store then loads that row to add the answer.
 */
#include "shell/forms/demo_forms.h"

#include "database/debtor_balance.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "shell/forms/claims/claim_store.h"
#include "shell/forms/promises/promise_store.h"

namespace shell::forms {

namespace {

void addPromiseDemo(db::Connection& company, const QDate& today)
{
    // MIN without a matching row still gives one row holding null, so a company without such an
    // account ends at the null test.
    const QVariant customer = db::scalar(company, QStringLiteral("SELECT MIN(s.SubAccID) FROM PSCOLL c JOIN GLAMFSL s ON "
                                                                 "s.AccountID = c.AccountID WHERE c.LocID = 1 AND c.TypeID = 'HIRE'"));
    if (customer.isNull())
        return;
    const auto customerId = static_cast<std::int32_t>(customer.toLongLong());
    core::Decimal owed = database::DebtorBalance(company, 1, QStringLiteral("HIRE"), customerId);
    // A customer who owes nothing still gets a promise with an amount, 5000.
    if (owed.isZero())
        owed = core::Decimal(5000);
    PromiseStore::save(company,
                       {1, 0, today.addDays(-2), 1, QStringLiteral("HIRE"), customerId, owed, today.addDays(12),
                        QStringLiteral("Pays the instalment after his salary")},
                       true);
}

void addClaimDemo(db::Connection& company, const QDate& today)
{
    // The branch's side of a claim comes from outside the suite.
    db::RowWriter(company, QStringLiteral("Complaints"))
        .insert({{QStringLiteral("DocID"), 1},
                 {QStringLiteral("docdate"), today.addDays(-5)},
                 {QStringLiteral("Title"), 0},
                 {QStringLiteral("Customer"), QStringLiteral("Imran Siddiqui")},
                 {QStringLiteral("contact"), QStringLiteral("0300-1234567")},
                 {QStringLiteral("BillNo"), QStringLiteral("1-1")},
                 {QStringLiteral("BranchID"), 2},
                 {QStringLiteral("Type"), 2},
                 {QStringLiteral("CustRemarks"), QStringLiteral("The fan makes a noise")},
                 {QStringLiteral("MgrRemarks"), QStringLiteral("Sent to head office")},
                 {QStringLiteral("Complete"), 0}});
    // Loaded back so that the answer is laid over the branch's own fields. The dereference relies
    // on the row inserted just above with DocID 1.
    Claim claim = *ClaimStore::load(company, 1);
    claim.headOfficeRemarks = QStringLiteral("Repair under warranty");
    claim.approximateDate = today.addDays(7);
    claim.action = 1;
    ClaimStore::save(company, claim);
}

}  // namespace

void addFormsDemo(db::Connection& company)
{
    // One row in PSCUSP is enough to skip both halves, so a second run adds nothing.
    if (!db::scalar(company, QStringLiteral("SELECT 1 FROM PSCUSP")).isNull())
        return;
    const QDate today = QDate::currentDate();
    addPromiseDemo(company, today);
    if (db::scalar(company, QStringLiteral("SELECT 1 FROM Complaints")).isNull())
        addClaimDemo(company, today);
}

}  // namespace shell::forms
