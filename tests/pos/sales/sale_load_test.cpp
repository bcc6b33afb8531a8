/*
 * Checks loading a saved sale and deleting it. Each test saves through the fixture, changes rows
 * by SQL to reach the state it needs, and then loads. A load returns nothing if the sale doesn't
 * exist, and otherwise the document with its edit lock, type check and voucher id. Deletion works
 * on such a loaded sale, so a load must come first, but it checks the receipt again because the
 * state may have changed in between.
 */
#include "sale_store_fixture.h"

#include "core/error.h"
#include "pos/sales/sale_store.h"
#include "pos/sales/sale_store_receipt.h"

namespace {

class SaleLoadTest : public SaleStoreTest {
protected:
    // One id serves as the voucher's key, its document number and its detail row's key, so
    // vouchers with different ids do not clash.
    void insertVoucher(int detId)
    {
        run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate) VALUES (?, 'JV', 1, ?, 3, ?)",
            {detId, detId, QDate(2026, 3, 2)});
        run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (?, ?, '10', 0)", {detId, detId});
    }
    // A table name cannot be a bound parameter, so it is put into the text; pass fixed names only.
    int count(const char* table) { return value(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

// A completed receipt locks the sale for the users tried here except ADMIN, and the case of the
// name matters, as admin is refused. With an open receipt or none, the sale stays editable.
TEST_P(SaleLoadTest, TheEditLockFollowsTheReceiptAndTheUser)
{
    // A receipt typed later with the sale's number (a higher RecID) is not the sale's.
    const struct {
        const char* receipt;  // "", "open", "completed"
        const char* later;    // a second receipt: "", "open", "completed"
        const char* user;
        bool editable;
    } cases[] = {
        {"", "", "ayesha", true},           {"open", "", "ayesha", true},       {"completed", "", "ayesha", false},
        {"completed", "", "ADMIN", true},   {"completed", "", "KESTRIX", false}, {"completed", "", "admin", false},
        {"open", "", "KESTRIX", true},      {"open", "completed", "ayesha", true},
        {"completed", "open", "ayesha", false},
    };
    save(creditSale("800", 42), cash("0"));
    for (const auto& c : cases) {
        run("DELETE FROM PSPYRECH");
        // The first receipt gets RecID 3 and the later one 4. For open then completed, the one at
        // 3 decides and the sale stays editable; the other way round it is locked.
        int recId = 3;
        for (const QString receipt : {c.receipt, c.later})
            if (receipt != "")
                run("INSERT INTO PSPYRECH (RecID, LocID, DocNo, Status) VALUES (?, 1, 1, ?)",
                    {recId++, receipt == "open" ? 0 : 1});
        const auto sale = pos::loadSale(connection(), 1, 1, c.user);
        ASSERT_TRUE(sale);
        EXPECT_EQ(sale->editable, c.editable) << c.receipt << " " << c.later << " " << c.user;
        // The lock can also be asked for without loading the sale, and both ways must give the
        // same answer.
        EXPECT_EQ(sale->editable, pos::saleIsEditable(connection(), 1, 1, c.user));
    }
    // Location and number together identify a sale: number 2 at location 1 and number 1 at
    // location 2 both find nothing.
    EXPECT_FALSE(pos::loadSale(connection(), 1, 2, "ayesha"));
    EXPECT_FALSE(pos::loadSale(connection(), 2, 1, "ayesha"));
}

TEST_P(SaleLoadTest, TheTypeCheckIsTheOneTheTypeBoxMakes)
{
    save(creditSale("800", 42), cash("0"));
    run("INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES ('LOST', 'Not Collected', 1)");
    // The type is changed under a sale already saved. The load must return the sale for each of
    // these types and carry the outcome in typeCheck, rather than fail.
    for (const char* type : {"CREDIT", "HIRE", "CASH", "LOST", "NONE"}) {
        SCOPED_TRACE(type);
        run("UPDATE PSSALEH SET TypeID = ?", {QString(type)});
        const auto sale = pos::loadSale(connection(), 1, 1, "ayesha");
        ASSERT_TRUE(sale);
        pos::SaleKind kind;
        // The check fills kind through its last parameter, and the loaded document must hold the
        // same values even where the check does not pass.
        const pos::TypeCheckResult check = pos::checkTransactionType(connection(), 1, type, kind);
        EXPECT_EQ(sale->typeCheck.passed, check.passed);
        EXPECT_EQ(sale->typeCheck.description, check.description);
        EXPECT_EQ(sale->typeCheck.message, check.message);
        EXPECT_EQ(sale->document.kind.nature, kind.nature);
        EXPECT_EQ(sale->document.kind.controlAccount, kind.controlAccount);
        EXPECT_EQ(sale->document.kind.hireSale, kind.hireSale);
        EXPECT_EQ(sale->document.kind.installmentTabOpen, kind.installmentTabOpen);
        EXPECT_EQ(sale->document.kind.customerEnabled, kind.customerEnabled);
    }
}

TEST_P(SaleLoadTest, EveryLineLoadsInItsOrderWithItsBoxes)
{
    pos::SaleDocument document = creditSale("800", 42);
    document.lines = {saleLine("A", "2", "500", "1", "25"), saleLine("GONE", "1", "10")};
    document.lines[0].taxAccounts[0] = "20-001-0001";
    // The item exists for the save and is deleted before the load, so the line must load without
    // it, keeping its code and showing an empty description.
    run("INSERT INTO ICITEM (ItemID, Descp, StockUnit) VALUES ('GONE', 'Gone', 'PCS')");
    save(document, cash("0"), false, {.narration = "  spring  ", .invoiceNo = "INV-7"});
    run("DELETE FROM ICITEM WHERE ItemID = 'GONE'");
    // The two NULLs load differently: the account as empty text, the amount as 0.
    run("UPDATE PSSALED SET taxacc2 = NULL, taxamt2 = NULL");
    // A link of 0 means no voucher, so voucherId must be empty and not hold 0; further down a link
    // of 57 loads as 57.
    run("UPDATE PSSALEH SET LinkDetID = 0");
    const auto sale = pos::loadSale(connection(), 1, 1, "ayesha");
    ASSERT_TRUE(sale);
    const auto& lines = sale->document.lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].description, "Fan");
    EXPECT_EQ(lines[1].itemCode, "GONE");
    EXPECT_EQ(lines[1].description, "");
    EXPECT_EQ(lines[0].taxAccounts[0], "20-001-0001");
    EXPECT_EQ(lines[0].taxAccounts[1], "");
    EXPECT_EQ(lines[0].taxAmounts[1], dec("0"));
    EXPECT_TRUE(sale->document.choices.priceListDiscount);
    EXPECT_TRUE(sale->typeCheck.passed);
    // The narration was given with spaces on both sides, which are gone after a save and a load.
    EXPECT_EQ(sale->document.remarks.narration, "spring");
    EXPECT_EQ(sale->document.remarks.invoiceNo, "INV-7");
    EXPECT_FALSE(sale->voucherId);
    run("UPDATE PSSALEH SET LinkDetID = 57");
    EXPECT_EQ(pos::loadSale(connection(), 1, 1, "ayesha")->voucherId, 57);
}

TEST_P(SaleLoadTest, AHireSaleLoadsItsPlanAndInstalments)
{
    // The cash of 1050 is the advance of 1000 plus the service charges of 50; the load must give
    // the two back as separate figures.
    save(hireSale(42), cash("1050"), false, {.serviceCharges = dec("50")});
    const auto sale = pos::loadSale(connection(), 1, 1, "ayesha");
    ASSERT_TRUE(sale);
    EXPECT_TRUE(sale->document.kind.hireSale);
    EXPECT_EQ(sale->document.installment.advance, dec("1000"));
    EXPECT_EQ(sale->document.installment.hireCharges, dec("900"));
    EXPECT_EQ(sale->document.remarks.serviceCharges, dec("50"));
    ASSERT_EQ(sale->document.schedule.size(), 3u);
    // Instalments are numbered from 1, so the one at index 2 is number 3.
    EXPECT_EQ(sale->document.schedule[2].number, 3);
    EXPECT_EQ(sale->document.schedule[2].amount, dec("3300"));
}

TEST_P(SaleLoadTest, ADeletionTakesTheReceiptAndBothVouchers)
{
    for (const bool vouchers : {false, true}) {
        save(hireSale(42), cash("1000"));
        if (vouchers) {
            // Voucher 57 is linked from the sale and 58 from its receipt, so the deletion has to
            // follow both links to leave GLTRH and GLTRD empty. The links are set before the load,
            // since the loaded sale carries its voucher id.
            insertVoucher(57);
            insertVoucher(58);
            run("UPDATE PSSALEH SET LinkDetID = 57, Posted = 1");
            run("UPDATE PSPYRECH SET LinkDetID = 58");
        }
        const auto sale = pos::loadSale(connection(), 1, 1, "ayesha");
        ASSERT_TRUE(sale);
        pos::deleteSale(connection(), *sale, "ayesha");
        for (const char* table : {"PSSALEH", "PSSALED", "PSPYRECH", "PSPYRECD", "PSINSTLH", "PSINSTLD", "GLTRH",
                                  "GLTRD"})
            EXPECT_EQ(count(table), 0) << table << (vouchers ? " with vouchers" : "");
    }
}

TEST_P(SaleLoadTest, ADeletionThatFailsOrMeetsACompletedReceiptKeepsTheSale)
{
    save(creditSale("800", 42), cash("800"));
    // Loaded while the receipt is still open, so this copy says editable throughout; the first
    // refusal below can only come from a fresh look at the database.
    const auto sale = pos::loadSale(connection(), 1, 1, "ayesha");
    ASSERT_TRUE(sale && sale->editable);
    run("UPDATE PSPYRECH SET Status = 1");  // completed by a cashier since the load
    EXPECT_THROW(pos::deleteSale(connection(), *sale, "ayesha"), core::Error);
    run("UPDATE PSPYRECH SET Status = 0");
    // With the receipt open again, the missing table makes the deletion itself fail. The sale, its
    // receipt and the receipt's detail must all still be there, so a deletion happens as a whole
    // or not at all.
    run("ALTER TABLE PSSALED RENAME TO PSSALEDGONE");
    EXPECT_THROW(pos::deleteSale(connection(), *sale, "ayesha"), core::Error);
    run("ALTER TABLE PSSALEDGONE RENAME TO PSSALED");
    EXPECT_EQ(count("PSSALEH"), 1);
    EXPECT_EQ(count("PSPYRECH"), 1);
    EXPECT_EQ(count("PSPYRECD"), 1);
}

TEST_P(SaleLoadTest, DeletingAHireReturnGivesTheSoldPlanBack)
{
    save(hireSale(42), cash("1000"));
    pos::SaleDocument ret = hireSale(42);
    // A return is a sale with negative quantity, and the document's total quantity has to be set
    // to match its lines.
    ret.lines = {saleLine("A", "-2", "500")};
    ret.totals.quantity = dec("-2");
    ret.schedule.clear();
    // A return takes no down payment: nothing is the least it receives.
    ret.installment = {};
    save(ret, cash("0"), false, {.returnOfDocNo = 1});
    EXPECT_EQ(value("SELECT Inactive FROM PSINSTLH WHERE DocNo = 1").toInt(), 1);
    pos::SaleStore store(connection(), itemCost_);
    // The return was saved as sale 2. Removing it must make the plan of sale 1 active again, with
    // Inactive back to NULL rather than 0.
    store.remove(*store.load(1, 2, "ayesha"), "ayesha");
    EXPECT_TRUE(value("SELECT Inactive FROM PSINSTLH WHERE DocNo = 1").isNull());
}

KESTRIX_BOTH_BACKENDS(SaleLoadTest);

}  // namespace
