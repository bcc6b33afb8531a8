/*
 * Checks how promises to pay are judged against the receipts that followed them. The helpers write
 * promises and receipts for customers of location 2, sp_PromiseStatus works out the result for a
 * given day, and the test reads the paid amount and status from PSCUSPS. The day is passed in, so
 * the outcome does not depend on the clock.
 */
#include "support/backend_fixture.h"

#include "database/promise_status.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

class PromiseStatusTest : public testsupport::CompanyDatabaseTest {
protected:
    void promise(int docId, QDate made, QDate promised, int customer)
    {
        // The customer is bound before the promised date, following the column list and not the
        // parameters.
        run("INSERT INTO PSCUSP (LocID, DocID, docdate, CustLocID, TypeID, CustID, DueBal, PromDate, Descp) "
            "VALUES (1, ?, ?, 2, 'HP', ?, 500, ?, 'will pay')",
            {docId, made, customer, promised});
    }

    void receipt(int docNo, QDate date, int customer, const char* amount, int status)
    {
        run("INSERT INTO PSPYRECH (LocID, RecID, DocDate, CustLocID, TypeID, CustID, TotalAmt, Status) "
            "VALUES (2, ?, ?, 2, 'HP', ?, ?, ?)",
            {docNo, date, customer, QString::fromLatin1(amount), status});
    }
};

TEST_P(PromiseStatusTest, PaidKeptBrokenAndPendingAndTheSameOnASecondRun)
{
    const QDate today(2026, 5, 10);
    promise(1, QDate(2026, 5, 1), QDate(2026, 5, 8), 11);   // paid within: kept
    promise(2, QDate(2026, 5, 1), QDate(2026, 5, 8), 12);   // paid after the date, not counted: broken
    promise(3, QDate(2026, 5, 1), QDate(2026, 5, 20), 13);  // date not passed: pending
    promise(4, QDate(2026, 5, 1), QDate(2026, 5, 10), 14);  // due today: pending
    // Both ends of the period count: receipts on the day the promise was made and on the promised
    // day give 100.10 + 0.02 = 100.12. That is enough for status 1 although 500 is due.
    receipt(1, QDate(2026, 5, 1), 11, "100.10", 1);
    receipt(2, QDate(2026, 5, 8), 11, "0.02", 1);
    receipt(3, QDate(2026, 5, 5), 11, "999", 0);  // not completed
    receipt(4, QDate(2026, 5, 9), 12, "50", 1);
    const std::vector<std::tuple<int, QString, int>> expected{{1, "100.1200", 1}, {2, "0.0000", 2}, {3, "0.0000", 0}, {4, "0.0000", 0}};
    // The second pass must leave four rows with the same figures, so a rerun may neither add rows
    // nor count a receipt twice.
    for (int run = 0; run < 2; ++run) {
        database::sp_PromiseStatus(connection(), today);
        EXPECT_EQ(value("SELECT COUNT(*) FROM PSCUSPS").toInt(), 4);
        for (const auto& [docId, paid, status] : expected) {
            SCOPED_TRACE(docId);
            db::Query row(connection(), "SELECT PaidAmt, Status FROM PSCUSPS WHERE LocID = 1 AND DocID = ?");
            row.exec({docId});
            ASSERT_TRUE(row.next());
            EXPECT_EQ(row.decimal("PaidAmt").toString(), paid);
            EXPECT_EQ(row.integer("Status"), status);
        }
    }
}

KESTRIX_BOTH_BACKENDS(PromiseStatusTest);

}  // namespace
