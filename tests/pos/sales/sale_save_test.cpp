/*
 * Runs the sale store end to end: a test builds a document and a payment with the fixture's
 * helpers, saves them, and reads the tables back as text rows. The saves number the sale and its
 * receipt, write the lines and the instalment plan, and on an edit replace what the earlier save
 * left, so most tests depend on the order of their saves and on rows inserted between them. Later
 * tests cover refused, failing and simultaneous saves, where the row counts matter as much as the
 * result.
 */
#include "sale_store_fixture.h"

#include "core/error.h"
#include "database/clear_installments.h"
#include "gl/accountposting/rules/payment_receipt_posting_rule.h"

#include "support/concurrent_stations.h"

#include <memory>

namespace {

using pos::SaleSaveResult;

TEST_P(SaleStoreTest, APlainSaleWritesItsLinesAndTheReceiptOfTheMoneyTaken)
{
    // A cash sale must be paid exactly: the least and the most it may receive are both the bill of
    // 1,000.
    const auto bounds = pos::paymentBounds(cashSale("1000"), dec("0"));
    EXPECT_EQ(bounds.least, dec("1000"));
    EXPECT_EQ(bounds.most, dec("1000"));
    const SaleSaveResult result = save(cashSale("1000"), cash("1000"));
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.docNo, 1);
    EXPECT_EQ(result.recId, 1);
    EXPECT_EQ(pos::saleSavedMessage(result), "Document No. 1 has successfully saved.\rPayment Receipt No. 1");
    EXPECT_EQ(rows("SELECT DocNo, TypeID, CustID, totamt, OrdNo, RetDocNo, Posted, DbID, AuditUser FROM PSSALEH"),
              QStringList({"1|CASH|0|1000|0||0|5|ayesha"}));
    // The document also holds a line for B with quantity 0. Only A is expected here, so a line
    // without quantity must not reach the table.
    EXPECT_EQ(rows("SELECT ItemID, Qty, Cost, CostAmt FROM PSSALED"), QStringList({"A|2|0|0"}));
    EXPECT_EQ(rows("SELECT RecID, DocNo, CustID, TotalAmt, Status, ComNo, OpenUser, AuditUser, CmpUser FROM PSPYRECH"),
              QStringList({"1|1|0|1000|0||ayesha|ayesha|"}));
    // The WHERE clause is part of the check: a receipt line stored with any description would drop
    // out of the result.
    EXPECT_EQ(rows("SELECT RecID, PayModeID, Amount FROM PSPYRECD WHERE Descp IS NULL"), QStringList({"1|1|1000"}));
    // The voucher that posting makes of the receipt names the user too.
    const auto receipts = gl::accountposting::PaymentReceiptPostingRule().unposted(connection());
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].auditUser, "ayesha");
}

TEST_P(SaleStoreTest, ACreditSaleWithNothingReceivedHasNoReceipt)
{
    // On credit the customer may pay anything from nothing up to the bill of 800.
    const auto bounds = pos::paymentBounds(creditSale("800", 42), dec("0"));
    EXPECT_EQ(bounds.least, dec("0"));
    EXPECT_EQ(bounds.most, dec("800"));
    // A payment of zero carries no payment lines. The store then writes no receipt and returns
    // receipt number 0, and the message ends after its first part.
    const SaleSaveResult result = save(creditSale("800", 42), cash("0"));
    EXPECT_EQ(result.recId, 0);
    EXPECT_EQ(pos::saleSavedMessage(result), "Document No. 1 has successfully saved.\r");
    EXPECT_EQ(rows("SELECT CustID FROM PSSALEH"), QStringList({"42"}));
    EXPECT_EQ(rows("SELECT RecID FROM PSPYRECH"), QStringList());
}

TEST_P(SaleStoreTest, AHireSaleAtASelfCompletingLocationWritesItsPlanAndACompletedReceipt)
{
    singleUserReceipt_ = true;
    // Gives the new receipt something to count from: receipt 7 leads to 8, and completion number 4
    // leads to 5.
    run("INSERT INTO PSPYRECH (RecID, LocID, ComNo, Status) VALUES (7, 1, 4, 1)");
    const auto bounds = pos::paymentBounds(hireSale(42), dec("50"));
    // The least is the down payment plus the service charges, 1,000 + 50. The most is the bill,
    // the hire charges and the service charges together, 10,000 + 900 + 50 = 10,950.
    EXPECT_EQ(bounds.least, dec("1050"));
    EXPECT_EQ(bounds.most, dec("10950"));
    const SaleSaveResult result = save(hireSale(42), cash("1050"), false, {.serviceCharges = dec("50")});
    EXPECT_EQ(result.recId, 8);
    EXPECT_EQ(rows("SELECT Status, ComNo, CmpUser FROM PSPYRECH WHERE RecID = 8"), QStringList({"1|5|ayesha"}));
    // The last cell is empty because Inactive is still NULL: a plan is active until a return marks
    // it 1.
    EXPECT_EQ(rows("SELECT BillAmt, HireAmt, Advance, ServiceAmt, InstNos, InsType, CustID, TypeID, Inactive"
                   " FROM PSINSTLH"),
              QStringList({"10000|900|1000|50|3|3|42|HIRE|"}));
    EXPECT_EQ(rows("SELECT InsNo, InsAmt, RecAmt FROM PSINSTLD ORDER BY InsNo"),
              QStringList({"1|3300|0", "2|3300|0", "3|3300|0"}));
}

TEST_P(SaleStoreTest, AnEditedHireSaleKeepsWhatWasPaidOfItsInstalments)
{
    save(hireSale(42), cash("1000"));
    // An instalment received later on the receipt screen.
    run("INSERT INTO PSPYRECH (RecID, LocID, DocNo, DocDate, CustLocID, TypeID, CustID, TotalAmt, Status)"
        " VALUES (2, 1, 0, ?, 1, 'HIRE', 42, 3300, 1)",
        {QDate(2026, 4, 2)});
    // Spreads the later receipt over the customer's instalments. Its 3,300 covers exactly the
    // first one, which gives the edit below a paid amount to preserve.
    database::ClearInstallments(connection(), 1, 42);
    pos::SaleDocument edited = hireSale(42);
    edited.choices.docNo = 1;
    EXPECT_TRUE(save(edited, cash("1000"), true).saved);
    EXPECT_EQ(rows("SELECT InsNo, RecAmt FROM PSINSTLD ORDER BY InsNo"), QStringList({"1|3300", "2|0", "3|0"}));
}

TEST_P(SaleStoreTest, AHireSaleMovedToAnotherCustomerSpreadsTheOldOnesPaymentsAgain)
{
    user_ = "ADMIN";  // who alone may sell a second hire plan to one customer
    // Each save also writes a receipt for its down payment, numbers 1 and 2, which is why the
    // later receipt is inserted as 3.
    save(hireSale(42), cash("1000"));  // sale 1
    save(hireSale(42), cash("1000"));  // sale 2
    // An instalment received later on the receipt screen: it pays sale 1's first.
    run("INSERT INTO PSPYRECH (RecID, LocID, DocNo, DocDate, CustLocID, TypeID, CustID, TotalAmt, Status)"
        " VALUES (3, 1, 0, ?, 1, 'HIRE', 42, 3300, 1)",
        {QDate(2026, 4, 2)});
    database::ClearInstallments(connection(), 1, 42);
    // Reads just the first instalment of each sale, which is enough to see which sale the 3,300
    // was put against.
    const QString received = "SELECT DocID, InsNo, RecAmt FROM PSINSTLD WHERE InsNo = 1 ORDER BY DocID";
    EXPECT_EQ(rows(received), QStringList({"1|1|3300", "2|1|0"}));

    // Only the customer differs from the stored sale 1. The save has to redo the old customer's
    // instalments as well as the new one's, or the 3,300 would remain on a plan that customer 42
    // no longer has.
    pos::SaleDocument moved = hireSale(43);
    moved.choices.docNo = 1;
    EXPECT_TRUE(save(moved, cash("1000"), true).saved);
    // Bilal's instalment now pays his remaining sale; Karim has paid nothing beyond the down payment.
    EXPECT_EQ(rows(received), QStringList({"1|1|0", "2|1|3300"}));
}

TEST_P(SaleStoreTest, AnEditedSaleLosesItsVoucherAndKeepsItsReceiptNumbers)
{
    save(creditSale("800", 42), cash("800"));
    // Puts the sale and its receipt in the state that posting and completion leave: voucher 57
    // belongs to the sale and 58 to the receipt.
    run("UPDATE PSSALEH SET LinkDetID = 57, Posted = 1");
    run("UPDATE PSPYRECH SET ComNo = 5, Status = 1, LinkDetID = 58");
    for (const int voucher : {57, 58}) {
        run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate) VALUES (?, 'JV', 1, ?, 3, ?)",
            {voucher, voucher, QDate(2026, 3, 2)});
        run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (?, ?, '10', 0)", {voucher, voucher});
    }
    pos::SaleDocument edited = creditSale("900", 42);
    edited.choices.docNo = 1;
    EXPECT_THROW(save(edited, cash("900"), true), core::Error);  // completed: ADMIN's alone
    // The refused edit must leave both the old bill and the posted mark as they were.
    EXPECT_EQ(rows("SELECT totamt, Posted FROM PSSALEH"), QStringList({"800|1"}));
    user_ = "ADMIN";
    const SaleSaveResult result = save(edited, cash("900"), true);
    EXPECT_EQ(result.docNo, 1);
    EXPECT_EQ(result.recId, 1);
    // The sale returns to unposted but keeps 57 in its link, while the receipt's link is emptied.
    // The receipt also goes back to status 0 yet holds on to completion number 5.
    EXPECT_EQ(rows("SELECT totamt, LinkDetID, Posted FROM PSSALEH"), QStringList({"900|57|0"}));
    EXPECT_EQ(rows("SELECT RecID, ComNo, Status, TotalAmt, LinkDetID FROM PSPYRECH"),
              QStringList({"1|5|0|900|"}));
    // The union covers headers and details, so an empty result proves that nothing of either
    // voucher is left.
    EXPECT_EQ(rows("SELECT DetID FROM GLTRH UNION SELECT DetID FROM GLTRD"), QStringList());
    // Still one line: an edit replaces the stored lines and does not add to them.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PSSALED"), QStringList({"1"}));
}

TEST_P(SaleStoreTest, AnEditedSaleThatIsGoneWritesNothing)
{
    pos::SaleDocument edited = creditSale("900", 42);
    edited.choices.docNo = 3;
    EXPECT_FALSE(save(edited, cash("900"), true).saved);
    // UNION ALL is needed here, since a plain UNION would merge the two equal zeros into one row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PSSALEH UNION ALL SELECT COUNT(*) FROM PSPYRECH"),
              QStringList({"0", "0"}));
}

TEST_P(SaleStoreTest, AHireReturnDeactivatesTheSoldPlanWhileItNamesIt)
{
    // Sales 1 to 120 are inserted and the last is deleted, so the highest number left is 119 and
    // the hire sale below becomes 120.
    for (int i = 0; i < 120; ++i)
        run("INSERT INTO PSSALEH (LocID, DocNo) VALUES (1, ?)", {i + 1});
    run("DELETE FROM PSSALEH WHERE DocNo = 120");
    save(hireSale(42), cash("1000"));  // sale 120
    pos::SaleDocument ret = hireSale(42);
    ret.lines = {saleLine("A", "-2", "500")};
    ret.totals.quantity = dec("-2");
    ret.totals.billAmount = dec("-1000");
    ret.schedule.clear();
    // A return takes no down payment: nothing is the least it receives.
    ret.installment = {};
    const SaleSaveResult returned = save(ret, cash("0"), false, {.returnOfDocNo = 120});
    EXPECT_EQ(returned.docNo, 121);
    EXPECT_EQ(rows("SELECT RetDocNo FROM PSSALEH WHERE DocNo = 121"), QStringList({"120"}));
    // Both plans end inactive: the sold one because it was returned, and the return's own.
    EXPECT_EQ(rows("SELECT DocNo, Inactive FROM PSINSTLH ORDER BY DocNo"), QStringList({"120|1", "121|1"}));

    ret.choices.docNo = 121;
    ret.kind.hireSale = false;  // re-saved under a type without the hire flag: no return of a hire sale
    save(ret, cash("0"), true, {.returnOfDocNo = 120});
    // The remarks still name sale 120, but without the hire flag the reference is not stored. The
    // return's own plan row goes too, and the sold plan becomes active again.
    EXPECT_EQ(rows("SELECT RetDocNo FROM PSSALEH WHERE DocNo = 121"), QStringList({""}));
    EXPECT_EQ(rows("SELECT DocNo, Inactive FROM PSINSTLH ORDER BY DocNo"), QStringList({"120|"}));
}

TEST_P(SaleStoreTest, AFailureAmongTheLinesOrTheReceiptLeavesNothing)
{
    // An engine that was never given a connection makes the save fail while it works on the lines.
    costing::ItemCost unconnected;
    pos::SaleDocument document = cashSale("1000");
    pos::SaleSaveRequest request{&document, cash("1000"), false, false, "ayesha"};
    EXPECT_THROW(pos::saveSale(connection(), unconnected, request), core::Error);
    // With the receipt's detail table out of reach, the save fails at the receipt. The counts
    // below show that the sale and its lines are undone with it.
    run("ALTER TABLE PSPYRECD RENAME TO PSPYRECDGONE");
    EXPECT_THROW(save(cashSale("1000"), cash("1000")), core::Error);
    run("ALTER TABLE PSPYRECDGONE RENAME TO PSPYRECD");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PSSALEH UNION ALL SELECT COUNT(*) FROM PSSALED"
                   " UNION ALL SELECT COUNT(*) FROM PSPYRECH"),
              QStringList({"0", "0", "0"}));
}

TEST_P(SaleStoreTest, TheKeptConnectionSavesOnAfterAFailedSave)
{
    EXPECT_EQ(save(cashSale("1000"), cash("1000")).docNo, 1);
    run("ALTER TABLE PSPYRECD RENAME TO PSPYRECDGONE");
    EXPECT_THROW(save(cashSale("1000"), cash("1000")), core::Error);
    run("ALTER TABLE PSPYRECDGONE RENAME TO PSPYRECD");
    // Number 2 follows directly on 1, so the failed save used up no number, and the kept
    // connection was left fit for another save.
    EXPECT_EQ(save(cashSale("1000"), cash("1000")).docNo, 2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PSSALEH UNION ALL SELECT COUNT(*) FROM PSPYRECD"), QStringList({"2", "2"}));
}

TEST_P(SaleStoreTest, TwoWorkstationsTakeDistinctNumbers)
{
    constexpr int kStations = 2;
    constexpr int kSales = 15;
    run("UPDATE ICLOC SET SURec = 1");
    // Open receipts are numbered inside their insert, completed ones take a
    // completion number too: both ways under two stations at once.
    for (const bool completed : {false, true}) {
        const auto failures = testsupport::runStationsTogether(
            connectionString(), kStations, [&](db::Connection& own, int) -> testsupport::StationWork {
                // Each station needs an engine on its own connection. The shared pointer keeps it
                // alive after this setup function has returned, for as long as the work holds it.
                auto cost = std::make_shared<costing::ItemCost>();
                cost->setConnection(own);
                return [&own, cost, completed, this] {
                    const pos::SaleDocument document = cashSale("1000");
                    const pos::SaleSaveRequest request{&document, cash("1000"), false, completed, "ayesha"};
                    for (int i = 0; i < kSales; ++i)
                        pos::saveSale(own, *cost, request);
                };
            });
        for (const auto& failure : failures)
            EXPECT_EQ(failure, "");
    }
    // One round makes 2 × 15 = 30 sales and both rounds make 60. A distinct count equal to the
    // highest number means that no number was repeated or left out. Completion numbers reach only
    // 30, because open receipts have none.
    const QString each = QString::number(kStations * kSales);
    const QString all = QString::number(2 * kStations * kSales);
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT DocNo), MAX(DocNo) FROM PSSALEH"), QStringList({all + "|" + all}));
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT RecID), MAX(RecID), COUNT(DISTINCT ComNo), MAX(ComNo) FROM PSPYRECH"),
              QStringList({all + "|" + all + "|" + each + "|" + each}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PSPYRECD d JOIN PSPYRECH h ON h.LocID = d.LocID AND h.RecID = d.RecID"),
              QStringList({all}));
}

KESTRIX_BOTH_BACKENDS(SaleStoreTest);

}  // namespace
