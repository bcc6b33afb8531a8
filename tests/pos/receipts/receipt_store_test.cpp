/*
 * Drives the receipt store against a database and checks what saving, completing, writing
 * post-dated cheques and deleting leave in the tables. Each test seeds receipts, vouchers or
 * instalment plans as it needs, calls the store, and reads headers, lines and ledger rows back by
 * SQL. Refusals such as Locked and NotFound come back as outcomes, whereas a failing statement is
 * thrown. Receipt and completion numbers carry on from what is stored, so the order of calls
 * within a test matters.
 */
#include "receipt_store_fixture.h"

#include "core/error.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

using pos::ReceiptOutcome;

// The surcharge comes off before the split: 600 + 400 - 50 leaves 950, and the 800 to 200 share
// makes that 760 principal and 190 rent, which with the 50 add up to the 1000 total. The cash type
// is given the same surcharge, share and deferral date, yet stores none of them.
TEST_P(ReceiptStoreTest, ASavedReceiptSplitsWhatItTakesIntoPrincipalAndRentForHireTypesOnly)
{
    const struct {
        const char* type;
        const char* principal;
        const char* rent;
        const char* surcharge;
    } cases[] = {
        {"HP", "760.00", "190.00", "50"},
        {"CS", "0", "0", "0"},
    };
    int expectedRecId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The zero cash line is there to be dropped: three lines go in and two are stored. The
        // cheque has no date, so its PDCDate must be null like that of the cash line.
        pos::ReceiptDocument receipt = receiptOf(c.type, {cash("600"), cash("0"), cheque("400", {})});
        receipt.surcharge = 50;
        receipt.share = pos::PrincipalShare{database::InstalmentSplit(800, 200), {}};
        receipt.deferredUntil = QDate(2026, 4, 1);
        const auto [outcome, recId] = store().save(receipt);
        ASSERT_EQ(outcome, ReceiptOutcome::Done);
        // Both receipts are saved at location 1, so the numbers run on from 1 to 2 across the
        // types.
        EXPECT_EQ(recId, ++expectedRecId);
        EXPECT_EQ(amount("PrAmt", recId), money(c.principal));
        EXPECT_EQ(amount("RtAmt", recId), money(c.rent));
        EXPECT_EQ(amount("SurchAmt", recId), money(c.surcharge));
        EXPECT_EQ(amount("TotalAmt", recId), money("1000"));
        EXPECT_EQ(column("Status", recId).toInt(), 0);
        EXPECT_EQ(column("AuditUser", recId).toString(), "ayesha");
        // Compares two booleans: the deferral date is null exactly when the type is "CS".
        EXPECT_EQ(column("DeffDate", recId).isNull(), QString(c.type) == "CS");
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECD WHERE LocID = 1 AND RecID = ?", {recId}), 2);
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECD WHERE LocID = 1 AND RecID = ? AND PDCDate IS NULL", {recId}),
                  2);
        // The cash line has no cheque number, not an empty one that posting would print.
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECD WHERE LocID = 1 AND RecID = ? AND PayModeID = 1"
                          " AND Descp IS NULL",
                          {recId}),
                  1);
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECD WHERE LocID = 1 AND RecID = ? AND Descp = 'C-1'", {recId}), 1);
    }
}

TEST_P(ReceiptStoreTest, AnEditedReceiptLosesItsVoucherAndACompletedOneReopensWithItsNumber)
{
    // Receipt 5 is completed, numbered 7, posted and linked to voucher 9001, so the edit has each
    // of these to reset or keep. Receipt 6 belongs to sale 20 and serves the refusal further down.
    receipt(1, 5, "HP", 3, {.total = "300", .status = 1});
    run("UPDATE PSPYRECH SET ComNo = 7, LinkDetID = 9001, Posted = 1 WHERE RecID = 5");
    run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Amount) VALUES (1, 5, 1, 300)");
    voucherLine(9001, kControl, 3, "-300");
    receipt(1, 6, "HP", 3, {.total = "200", .saleNo = 20});

    pos::ReceiptDocument edited = receiptOf("HP", {cash("250")});
    edited.recId = 5;
    // A completed receipt is locked for an ordinary user, and the refusal must come before
    // anything is touched, so the voucher is still there.
    EXPECT_EQ(store().save(edited).first, ReceiptOutcome::Locked);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM GLTRH WHERE DetID = 9001"), 1);

    // ADMIN may edit it. The receipt goes back to open and unposted but keeps number 7, so
    // completing it again uses up no new one. LinkDetID also stays 9001 although the voucher's
    // header and lines are deleted.
    ASSERT_EQ(store("ADMIN").save(edited).first, ReceiptOutcome::Done);
    EXPECT_EQ(column("Status", 5).toInt(), 0);
    EXPECT_EQ(column("ComNo", 5).toInt(), 7);
    EXPECT_EQ(column("Posted", 5).toInt(), 0);
    EXPECT_EQ(column("LinkDetID", 5).toLongLong(), 9001);
    EXPECT_EQ(amount("TotalAmt", 5), money("250"));
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM GLTRH WHERE DetID = 9001"), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM GLTRD WHERE DetID = 9001"), 0);
    EXPECT_EQ(value("SELECT Amount FROM PSPYRECD WHERE LocID = 1 AND RecID = 5").toString().toDouble(), 250);
    // The old 300 line is replaced, not added to: one line of 250 remains.
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECD WHERE LocID = 1 AND RecID = 5"), 1);

    // A sale's own receipt is not edited here, nor one that is gone.
    edited.recId = 6;
    EXPECT_EQ(store("ADMIN").save(edited).first, ReceiptOutcome::NotFound);
    edited.recId = 66;
    EXPECT_EQ(store("ADMIN").save(edited).first, ReceiptOutcome::NotFound);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECH"), 2);
}

// The cases share one database and run in order, each building on the numbers given before it. At
// location 1, receipt 5 takes 1, receipt 6 totals zero and takes none, so receipt 7 takes 2.
// Location 2 starts its own count at 1.
TEST_P(ReceiptStoreTest, CompletionNumbersCountPerLocationAndAreGivenOnce)
{
    receipt(1, 5, "HP", 3, {.total = "100"});
    receipt(1, 6, "HP", 3, {.total = "0"});
    receipt(1, 7, "CS", 3, {.total = "50"});
    receipt(2, 1, "HP", 3, {.total = "70"});
    const struct {
        int location;
        int recId;
        const char* user;
        ReceiptOutcome outcome;
        QVariant comNo;
    } cases[] = {
        {1, 5, "ayesha", ReceiptOutcome::Done, 1},
        {1, 6, "ayesha", ReceiptOutcome::Done, QVariant()},
        {1, 7, "ayesha", ReceiptOutcome::Done, 2},
        {2, 1, "ayesha", ReceiptOutcome::Done, 1},
        {1, 5, "ayesha", ReceiptOutcome::Locked, 1},
        {1, 5, "ADMIN", ReceiptOutcome::Done, 1},
        {1, 99, "ayesha", ReceiptOutcome::NotFound, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.location << "/" << c.recId << " " << c.user);
        EXPECT_EQ(store(c.user).complete(c.location, c.recId).outcome, c.outcome);
        const QVariant comNo = column("ComNo", c.recId, c.location);
        // A null and a zero both count as no number, which also covers receipt 99, for which there
        // is no row to read.
        EXPECT_EQ(comNo.isNull() || comNo.toInt() == 0, c.comNo.isNull());
        if (!c.comNo.isNull()) {
            EXPECT_EQ(comNo.toInt(), c.comNo.toInt());
        }
    }
    // The zero receipt is still completed, only without a number.
    EXPECT_EQ(column("Status", 6).toInt(), 1);
    // ADMIN's second completion of receipt 5 replaces the completing user but keeps number 1, so
    // the next free number is 3 and not 4.
    EXPECT_EQ(column("CmpUser", 5).toString(), "ADMIN");
    EXPECT_EQ(store().nextComNo(1), 3);
}

TEST_P(ReceiptStoreTest, PostDatedChequesBecomeCompletedReceiptsOfTheirOwnAndAreSpread)
{
    // Another customer's receipt sets the starting points: receipt number 41 and completion number
    // 17 make the new ones begin at 42 and 18. These seeding calls stand before the local variable
    // `receipt`, which hides the helper of that name from there on.
    receipt(1, 41, "HP", 8, {.total = "10", .status = 1});
    run("UPDATE PSPYRECH SET ComNo = 17 WHERE RecID = 41");
    sale(1, 20, "HP", 3, "900");
    plan(1, 20, "HP", 3, {.bill = "900", .advance = "150", .hire = "250"});
    instalment(1, 20, 1, QDate(2026, 4, 5), "1000");

    // Four cheques give three receipts, because the zero one is skipped and uses up neither a
    // receipt number nor a completion number.
    pos::ReceiptDocument receipt = receiptOf("HP", {cheque("1000", QDate(2026, 4, 5), "101"),
                                                    cheque("0", QDate(2026, 4, 20)),
                                                    cheque("1000", QDate(2026, 5, 5), "102"),
                                                    cheque("1000", QDate(2026, 6, 5), "103")});
    receipt.postDated = true;
    receipt.share = pos::PrincipalShare{database::InstalmentSplit(750, 250), {}};
    EXPECT_EQ(store().savePostDated(receipt), (std::vector<std::int64_t>{42, 43, 44}));
    const struct {
        int recId;
        int comNo;
        QDate date;
    } written[] = {{42, 18, QDate(2026, 4, 5)}, {43, 19, QDate(2026, 5, 5)}, {44, 20, QDate(2026, 6, 5)}};
    // Each receipt holds one cheque and is split by itself: 1000 at 750 to 250. It is complete at
    // once, so the same user stands as both its writer and its completer.
    for (const auto& w : written) {
        SCOPED_TRACE(w.recId);
        EXPECT_EQ(column("ComNo", w.recId).toInt(), w.comNo);
        EXPECT_EQ(column("Status", w.recId).toInt(), 1);
        EXPECT_EQ(column("PDC", w.recId).toInt(), 1);
        EXPECT_EQ(column("CmpUser", w.recId).toString(), "ayesha");
        EXPECT_EQ(column("AuditUser", w.recId).toString(), "ayesha");
        EXPECT_EQ(amount("TotalAmt", w.recId), money("1000"));
        EXPECT_EQ(amount("PrAmt", w.recId), money("750.00"));
        EXPECT_EQ(amount("RtAmt", w.recId), money("250.00"));
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECD WHERE LocID = 1 AND RecID = ?", {w.recId}), 1);
    }
    // DocDate must be the cheque's own date, not the document's date of 1 March. Reading it
    // through the query's date getter gives a QDate on either backend.
    db::Query dated(connection(), "SELECT DocDate FROM PSPYRECH WHERE LocID = 1 AND RecID >= 42 ORDER BY RecID");
    dated.exec();
    for (const auto& w : written) {
        ASSERT_TRUE(dated.next());
        EXPECT_EQ(dated.date("DocDate"), w.date);
    }
    // Paid: the plans' 1000 less his balance, 900 + 250 - 3000.
    EXPECT_EQ(amount("TotalAmt", 41), money("10"));
    // The plan's 1000 is 900 - 150 + 250, and the balance is -1850, so 1000 + 1850 = 2850 counts
    // as paid. With one instalment to go to, all of it lands there, even beyond that instalment's
    // 1000.
    EXPECT_EQ(money(value("SELECT RecAmt FROM PSINSTLD WHERE DocID = 20").toString().toUtf8()), money("2850"));
}

// A share is supplied here too, but a type that is not hire ignores it and stores zeros. With no
// receipts seeded, both numbers start at 1.
TEST_P(ReceiptStoreTest, PostDatedChequesOfATypeThatIsNotHireCarryNoSplit)
{
    pos::ReceiptDocument receipt = receiptOf("CS", {cheque("500", QDate(2026, 4, 5))});
    receipt.share = pos::PrincipalShare{database::InstalmentSplit(750, 250), {}};
    EXPECT_EQ(store().savePostDated(receipt), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(amount("PrAmt", 1), money("0"));
    EXPECT_EQ(amount("RtAmt", 1), money("0"));
    EXPECT_EQ(column("ComNo", 1).toInt(), 1);
}

TEST_P(ReceiptStoreTest, ADeleteTakesTheVoucherAndLinesAndSpreadsWhatIsLeft)
{
    sale(1, 20, "HP", 3, "1000");
    plan(1, 20, "HP", 3, {.bill = "1000", .advance = "0", .hire = "0"});
    instalment(1, 20, 1, QDate(2026, 2, 1), "1000");
    receipt(1, 5, "HP", 3, {.total = "400"});
    run("UPDATE PSPYRECH SET LinkDetID = 9001 WHERE RecID = 5");
    run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Amount) VALUES (1, 5, 1, 400)");
    voucherLine(9001, kControl, 3, "-400");
    // The instalment starts out paid by receipt 5, so the delete has to work the paid amount out
    // afresh; otherwise 400 would remain against a receipt that is gone.
    run("UPDATE PSINSTLD SET RecAmt = 400, RecID = 5");
    receipt(1, 6, "HP", 3, {.total = "100", .status = 1});

    // Receipt 6 is completed, so an ordinary user cannot delete it, and it stays to be spread
    // afterwards.
    EXPECT_EQ(store().remove(1, 6).outcome, ReceiptOutcome::Locked);
    const pos::ReceiptChange removed = store().remove(1, 5);
    ASSERT_EQ(removed.outcome, ReceiptOutcome::Done);
    // The change carries the deleted receipt's data, as its row can no longer be read.
    EXPECT_EQ(removed.receipt.custId, 3);
    EXPECT_TRUE(removed.receipt.paysInstalments());
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECH WHERE RecID = 5"), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECD WHERE RecID = 5"), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM GLTRH WHERE DetID = 9001"), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM GLTRD WHERE DetID = 9001"), 0);
    // Only receipt 6 is left to pay the instalment.
    EXPECT_EQ(money(value("SELECT RecAmt FROM PSINSTLD WHERE DocID = 20").toString().toUtf8()), money("100"));
    EXPECT_EQ(store().remove(1, 5).outcome, ReceiptOutcome::NotFound);
}

// A trigger refuses each payment line, so the save cannot finish. The header must not survive it,
// and the next receipt number must still be 1.
TEST_P(ReceiptStoreTest, AFailedStepUndoesTheWholeSave)
{
    run("CREATE TABLE Refused (x INTEGER)");
    if (backend() == db::Backend::SQLite) {
        run("CREATE TRIGGER PSPYRECDRefused BEFORE INSERT ON PSPYRECD BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        // PostgreSQL triggers call a function, so one is created first, while SQLite takes the
        // body inside the trigger itself.
        run("CREATE FUNCTION refused() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$");
        run("CREATE TRIGGER PSPYRECDRefused BEFORE INSERT ON PSPYRECD FOR EACH ROW EXECUTE FUNCTION refused()");
    }
    EXPECT_ANY_THROW(store().save(receiptOf("HP", {cash("100")})));
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECH"), 0);
    EXPECT_EQ(store().nextRecId(1), 1);
}

// Tests written with TEST_P run only once their suite is instantiated with parameters.
KESTRIX_BOTH_BACKENDS(ReceiptStoreTest);

}  // namespace
