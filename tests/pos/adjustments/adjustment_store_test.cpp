/*
 * Exercises the store of adjustments on both backends: numbering, saving, loading and removing
 * rows of PSADJ, and what these do to instalments and vouchers. An adjustment without a number is
 * added under the next one of its location, and one with a number rewrites its row. A refused or
 * failed save throws core::Error and leaves the stored rows as they were, while an edit whose row
 * is gone returns no number. Customer 3 at location 1 and customer 4 at location 2 are the two
 * sides throughout.
 */
#include "adjustment_fixture.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "support/concurrent_stations.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST_P(AdjustmentTest, EachKindIsSavedLoadedAndDeleted)
{
    const struct {
        const char* what;
        pos::Adjustment adjustment;
    } cases[] = {
        {"a write-off", writeOff("550", "450", "100")},
        {"a discount", [] { auto a = writeOff("-100", "-81.82", "-18.18"); a.kind = pos::AdjustmentKind::Discount; return a; }()},
        {"a transfer", transferOf("500")},
    };
    // The cases run against one table, so their numbers follow on as 1, 2 and 3.
    std::int64_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Asking for the next number does not reserve it: the save that follows gets the same one.
        EXPECT_EQ(store().nextDocNo(1), expected + 1);
        const auto number = store().save(c.adjustment, "ayesha");
        ASSERT_EQ(number, ++expected);
        const auto loaded = store().load(1, *number);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->docNo, *number);
        EXPECT_EQ(loaded->date, c.adjustment.date);
        EXPECT_EQ(loaded->kind, c.adjustment.kind);
        EXPECT_EQ(loaded->amount, c.adjustment.amount);
        EXPECT_EQ(loaded->first.typeId, "HP");
        EXPECT_EQ(loaded->first.customerId, 3);
        EXPECT_EQ(loaded->first.principal, c.adjustment.first.principal);
        EXPECT_EQ(loaded->first.rent, c.adjustment.first.rent);
        EXPECT_EQ(loaded->second.has_value(), c.adjustment.second.has_value());
        // Only the transfer has a second side. Its 498 and 2 differ from the first side's parts
        // but also add up to 500, so a mix-up of the two sides would show.
        if (loaded->second) {
            EXPECT_EQ(loaded->second->location, 2);
            EXPECT_EQ(loaded->second->customerId, 4);
            EXPECT_EQ(loaded->second->principal, money("498"));
            EXPECT_EQ(loaded->second->rent, money("2"));
        }
        EXPECT_EQ(value("SELECT AuditUser FROM PSADJ WHERE DocNo = ?", {*number}).toString(), "ayesha");
        EXPECT_EQ(value("SELECT SysDate FROM PSADJ WHERE DocNo = ?", {*number}).toString(),
                  QDate::currentDate().toString("yyyyMMdd"));
        EXPECT_FALSE(value("SELECT AuditDate FROM PSADJ WHERE DocNo = ?", {*number}).isNull());
        EXPECT_EQ(count("SELECT Posted FROM PSADJ WHERE DocNo = ?", {*number}), 0);
    }
    // Number 2 is the discount, and removing it leaves the write-off and the transfer, numbers 1
    // and 3. The second removal returns false and does not throw.
    EXPECT_TRUE(store().remove(1, 2));
    EXPECT_FALSE(store().load(1, 2).has_value());
    EXPECT_FALSE(store().remove(1, 2)) << "deleted already";
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ"), 2);
    // The transfer names location 2 as its second side but is numbered at location 1, so location
    // 2 still starts at 1.
    EXPECT_EQ(store().nextDocNo(2), 1) << "numbers count per location";
    // Without a location there is no number, and 0 stands for that.
    EXPECT_EQ(store().nextDocNo(0), 0);
}

TEST_P(AdjustmentTest, NumbersFollowTheHighestOfTheLocation)
{
    run("INSERT INTO PSADJ (LocID, DocNo, TransType, TrTypeID1, CustID1, Amount1) VALUES (1, 41, 0, 'HP', 3, 1)");
    EXPECT_EQ(store().nextDocNo(1), 42);
    EXPECT_EQ(store().save(writeOff("1", "0.82", "0.18"), "ayesha"), 42);
    // With the table gone the read itself fails. Taking that for an empty table would give 1, a
    // number that is already in use at a location with rows.
    run("ALTER TABLE PSADJ RENAME TO PSADJGone");
    EXPECT_THROW(store().nextDocNo(1), core::Error) << "a failed read gives no number 1";
}

TEST_P(AdjustmentTest, InstalmentsAreUpToDateAfterEverySaveAndDelete)
{
    const auto number = store().save(writeOff("550", "450", "100"), "ayesha");
    EXPECT_EQ(received(1, 1), money("550"));
    pos::Adjustment edited = writeOff("6000", "4909.09", "1090.91");
    edited.docNo = *number;
    store().save(edited, "ayesha");
    // Instalments are worked out anew from the stored rows, not added to: 6000 fills the first one
    // with 5500 and leaves 500 for the second. Adding to the earlier 550 would have put 1050
    // there.
    EXPECT_EQ(received(1, 1), money("5500"));
    EXPECT_EQ(received(1, 2), money("500"));
    store().remove(1, *number);
    EXPECT_EQ(received(1, 1), 0) << "a deleted write-off no longer counts";
    EXPECT_EQ(received(1, 2), 0);
}

TEST_P(AdjustmentTest, ATransferUpdatesBothCustomersAndSavedAsADiscountNullsItsSecondSide)
{
    const auto number = store().save(transferOf("500"), "ayesha");
    // A transfer counts as received from its second side, so customer 4's instalment moves and
    // customer 3's stays at 0.
    EXPECT_EQ(received(2, 1), money("500")) << "customer 4 handed over 500";
    EXPECT_EQ(received(1, 1), 0);
    pos::Adjustment discount = writeOff("500", "409.09", "90.91");
    discount.kind = pos::AdjustmentKind::Discount;
    // Carrying the number makes this a rewrite of the transfer's row. The columns of the second
    // side must be emptied and the instalments of the customer who dropped out worked out again,
    // as well as those of customer 3.
    discount.docNo = *number;
    store().save(discount, "ayesha");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ WHERE LocID2 IS NULL AND TrTypeID2 IS NULL AND CustID2 IS NULL"
                    " AND PrAmt2 IS NULL AND RtAmt2 IS NULL"),
              1);
    EXPECT_EQ(received(1, 1), money("500")) << "the discount counts for customer 3";
    EXPECT_EQ(received(2, 1), 0) << "customer 4 no longer hands anything over";
}

TEST_P(AdjustmentTest, ATransferBeyondTheReceivingBalanceIsRefused)
{
    try {
        // One cent above customer 4's balance of 6000. The store refuses it by itself, whatever a
        // screen has checked before.
        store().save(transferOf("6000.01"), "ayesha");
        FAIL() << "saved";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "You are transferring more than balance amount.");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ"), 0);
    // The full balance may be transferred, and the refused attempt has used up no number.
    EXPECT_EQ(store().save(transferOf("6000"), "ayesha"), 1);
}

// The balance an edit is checked against leaves the edited transfer out:
// re-saved with a new date only, it is no transfer beyond the balance.
TEST_P(AdjustmentTest, AnEditedTransferIsCheckedWithoutItself)
{
    ASSERT_EQ(store().save(transferOf("6000"), "ayesha"), 1);
    pos::Adjustment edited = transferOf("6000");
    edited.docNo = 1;
    edited.date = QDate(2026, 4, 2);
    EXPECT_EQ(store().save(edited, "ayesha"), 1);
    // Leaving out document 1 of location 1 gives the balance before the transfer, 6000. Number 0
    // matches no document, so the transfer counts and 6000 - 6000 = 0 remains; checked against
    // that, re-saving it would be refused.
    EXPECT_EQ(store().balanceLeavingOut(*edited.second, 1, 1), money("6000"));
    EXPECT_EQ(store().balanceLeavingOut(*edited.second, 1, 0), 0);
    edited.amount = money("6000.01");
    // The parts move with the amount. The second side keeps its rent of 2, so its principal
    // becomes 5998.01 and the side still adds up to 6000.01.
    edited.first.principal = edited.amount;
    edited.second->principal = edited.amount - money("2");
    EXPECT_THROW(store().save(edited, "ayesha"), core::Error);
    // The date is that of the earlier edit, which was accepted; the refused one has not touched
    // the row.
    EXPECT_EQ(value("SELECT DocDate FROM PSADJ WHERE DocNo = 1").toDate(), QDate(2026, 4, 2));
}

// Posting books the principal and rent parts, the balance counts the
// amount: a side whose parts do not add up to it is refused.
TEST_P(AdjustmentTest, PartsThatDoNotAddUpToTheAmountAreRefused)
{
    pos::Adjustment transfer = transferOf("500");
    // The second side now makes 498 + 3 = 501 against 500, while the first side is left as it was.
    // This shows that both sides are checked. The write-offs fail on their first side, with 549
    // and 0 against 550.
    transfer.second->rent = money("3");
    for (const pos::Adjustment& apart : {writeOff("550", "450", "99"), writeOff("550", "0", "0"), transfer}) {
        try {
            store().save(apart, "ADMIN");
            // Records the failure and goes on, so the remaining cases are still tried; FAIL would
            // leave the test at once.
            ADD_FAILURE() << "saved";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), pos::partsApartFromAmount());
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ"), 0);
}

TEST_P(AdjustmentTest, AFailingInstalmentUpdateLeavesNoRow)
{
    // Both triggers make any update of an instalment fail. In SQLite, RAISE(ABORT) undoes only the
    // failing statement and leaves the transaction open, so the adjustment row disappears only if
    // the store rolls back.
    if (backend() == db::Backend::SQLite) {
        run("CREATE TRIGGER PSINSTLDRefused BEFORE UPDATE ON PSINSTLD BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        run("CREATE FUNCTION refused() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$");
        run("CREATE TRIGGER PSINSTLDRefused BEFORE UPDATE ON PSINSTLD FOR EACH ROW EXECUTE FUNCTION refused()");
    }
    // The second attempt uses the same connection, which must be usable again after the first
    // failure. PostgreSQL in particular rejects further statements, the count below included,
    // until a failed transaction is rolled back.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(store().save(writeOff("550", "450", "100"), "ayesha"), core::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ"), 0);
}

TEST_P(AdjustmentTest, AnEditedPostedAdjustmentKeepsItsVoucherUntilItIsDeleted)
{
    const auto number = store().save(writeOff("550", "450", "100"), "ayesha");
    voucherLine(1000000042, kControl, 3, "-550");
    // Puts the row in the state of a posted adjustment, linked to the voucher line inserted just
    // above.
    run("UPDATE PSADJ SET LinkDetID = 1000000042, Posted = 1 WHERE DocNo = ?", {*number});
    pos::Adjustment edited = writeOff("600", "490.91", "109.09");
    edited.docNo = *number;
    EXPECT_EQ(store().save(edited, "sana"), number);
    EXPECT_EQ(value("SELECT LinkDetID FROM PSADJ WHERE DocNo = ?", {*number}).toLongLong(), 1000000042);
    // The edit clears the posted mark but keeps the link, so the voucher can still be found when
    // the adjustment is deleted.
    EXPECT_EQ(count("SELECT Posted FROM PSADJ WHERE DocNo = ?", {*number}), 0);
    EXPECT_EQ(value("SELECT AuditUser FROM PSADJ WHERE DocNo = ?", {*number}).toString(), "sana");
    EXPECT_TRUE(store().remove(1, *number));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLTRD WHERE DetID = 1000000042"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLTRH WHERE DetID = 1000000042"), 0);
}

TEST_P(AdjustmentTest, AnEditedAdjustmentDeletedMeanwhileIsNotWritten)
{
    pos::Adjustment edited = writeOff("550", "450", "100");
    // A number marks this as an edit, and no row has it. Adding one instead would bring back a
    // document that somebody else has deleted.
    edited.docNo = 7;
    EXPECT_FALSE(store().save(edited, "ayesha").has_value());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSADJ"), 0);
}

TEST_P(AdjustmentTest, TwoStationsSavingAtOneLocationTakeDistinctNumbers)
{
    constexpr int kEach = 20;
    // Each station saves over its own connection, so both can ask for the next number at the same
    // moment. Reading the number and adding the row must exclude the other station, or both would
    // take the same one.
    const auto failures = testsupport::runStationsTogether(connectionString(), 2, [](db::Connection& own, int) {
        // The returned work runs after this function has ended, and the shared pointer it holds
        // keeps the store alive until then.
        auto saver = std::make_shared<pos::AdjustmentStore>(own);
        return [saver] {
            for (int i = 0; i < kEach; ++i)
                if (!saver->save(writeOff("1", "0.82", "0.18"), "ayesha"))
                    throw core::Error("not saved");
        };
    });
    for (const std::string& failure : failures)
        EXPECT_EQ(failure, "");
    // Counting distinct numbers covers both a lost row and a shared number: either one would give
    // fewer than 40.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT DocNo) FROM PSADJ WHERE LocID = 1"), 2 * kEach);
}

KESTRIX_BOTH_BACKENDS(AdjustmentTest);

}  // namespace
