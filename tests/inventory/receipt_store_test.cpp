/*
 * Runs ReceiptStore against a database and checks with plain SQL what it wrote. Receipts and
 * openings go to ICRECH and ICRECD, returns to ICRETH and ICRETD. Most tests save a document
 * through saved(), then edit, load or remove it by type, number and location. Returns also ask the
 * fixture's FakeCosting for stock and cost, so a test sets those figures before it saves. A test
 * that forbids negative stock updates ICSETUP and then reloads the options, in that order.
 */
#include "receipt_store_fixture.h"

#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

namespace receipts_test {

namespace {

using inventory::receipts::ReceiptRefusal;

class ReceiptSaveTest : public ReceiptStoreTest {
protected:
    // Saves as STORE and reports a refusal as a test failure with its message; the message is read
    // only when the check fails, so an accepted save never touches the empty refusal. Returns 0
    // when nothing was stored.
    std::int64_t saved(const ReceiptDocument& document)
    {
        const auto result = store().save(document, "STORE");
        EXPECT_FALSE(result.refusal) << result.refusal->message.toStdString();
        return result.number.value_or(0);
    }
};

// The figures follow from the two lines: 600 + 400 is 1000, the tax at 17 percent is 102 + 68 =
// 170, and 20 percent of that tax, 34, is withheld. The bill is 1000 + 170 - 34 = 1136, and the
// freight of 50 stays out of it.
TEST_P(ReceiptSaveTest, AReceiptIsStoredAndLoadedAsItWasTyped)
{
    ReceiptDocument document = receipt();
    document.lines = {line("01-01-01-0001", "6", "1", "100", "17"), line("01-01-01-0002", "4", "1", "100", "17")};
    document.lines[1].serialNo = "SN-1";
    document.lines[1].taxAccounts[0] = "03-001-0001";
    document.lines[1].bags = 2;
    document.header.freight = 50;
    document.header.ordNo = 12;
    document.calcWithholding = true;
    const std::int64_t number = saved(document);
    // The first document of an empty location gets number 1; the query and the loads below are
    // written for that number, so the test stops here if it differs.
    ASSERT_EQ(number, 1);

    db::Query header(connection(), "SELECT * FROM ICRECH WHERE LocID = 1 AND DocNo = 1");
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.decimal("TotalQty"), 10);
    EXPECT_EQ(header.decimal("TotalAmt"), 1000);
    EXPECT_EQ(header.decimal("InclTax"), 170);
    EXPECT_EQ(header.decimal("whtax"), 34);
    EXPECT_EQ(header.decimal("BillAmt"), 1136);
    EXPECT_EQ(header.decimal("Freight"), 50);
    EXPECT_EQ(header.text("AuditUser"), "STORE");
    // The DbID comes from the company options the fixture inserted, not from the document.
    EXPECT_EQ(header.integer("DbID"), 3);
    EXPECT_FALSE(header.flag("Posted"));
    EXPECT_EQ(header.date("BillDate"), QDate(2026, 3, 9));

    const auto loaded = store().load(DocumentType::Receipt, 1, 1);
    ASSERT_TRUE(loaded);
    const ReceiptDocument& back = loaded->document;
    EXPECT_EQ(back.header.accountId, "02-001-0001");
    EXPECT_EQ(back.header.subAccId, 1);
    EXPECT_EQ(back.header.narration, "March goods");
    EXPECT_EQ(back.header.freight, 50);
    EXPECT_EQ(back.header.ordNo, 12);
    EXPECT_TRUE(back.calcTax);
    EXPECT_TRUE(back.calcWithholding);
    ASSERT_EQ(back.lines.size(), 2u);
    EXPECT_EQ(back.lines[0].description, "Soap");
    EXPECT_EQ(back.lines[1].serialNo, "SN-1");
    EXPECT_EQ(back.lines[1].taxAmount, 68);
    EXPECT_EQ(back.lines[1].taxAccounts[0], "03-001-0001");
    EXPECT_EQ(back.lines[1].taxAccounts[1], "");
    EXPECT_EQ(back.lines[1].bags, 2);
    // The totals are worked out again from the loaded lines and must reach the bill stored in the
    // header.
    EXPECT_EQ(back.totals(20).bill, 1136);
    // Number 1 exists in ICRECH, but as a receipt; the load also matches the type, although
    // openings share the table.
    EXPECT_FALSE(store().load(DocumentType::Opening, 1, 1));
    EXPECT_FALSE(store().load(DocumentType::Receipt, 1, 2));
}

// Saves the same document as each type and reads the header back. An opening is stored as posted,
// with a blank account mask and without sub-account, bill number or bill date, even though
// receipt() fills them in. The other two types keep what was typed and start unposted.
TEST_P(ReceiptSaveTest, EachKindIsStoredWithItsMarks)
{
    const struct {
        DocumentType type;
        QDate billDate;
        const char* table;
        const char* account;
        int subAccId;
        const char* billNo;
        bool posted;
    } cases[] = {
        {DocumentType::Receipt, QDate(2026, 3, 9), "ICRECH", "02-001-0001", 1, "B-9", false},
        {DocumentType::Receipt, QDate(), "ICRECH", "02-001-0001", 1, "B-9", false},
        // whatever the hidden boxes of an opening hold
        {DocumentType::Opening, QDate(2026, 3, 9), "ICRECH", "__-___-____", 0, "", true},
        {DocumentType::Return, QDate(), "ICRETH", "02-001-0001", 1, "B-9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ReceiptDocument document = receipt(c.type);
        document.header.billDate = c.billDate;
        // Covers the 24 pieces that the return takes out.
        costing_.stock.insert("01-01-01-0001", 100);
        const std::int64_t number = saved(document);
        db::Query header(connection(), QString("SELECT * FROM %1 WHERE LocID = 1 AND DocNo = ?").arg(c.table));
        header.exec({static_cast<long long>(number)});
        ASSERT_TRUE(header.next());
        EXPECT_EQ(header.text("AccountID"), c.account);
        EXPECT_EQ(header.integer("SubAccID"), c.subAccId);
        EXPECT_EQ(header.text("BillNo"), c.billNo);
        // The column is null for an invalid date, and for an opening even when the document holds
        // a valid one.
        EXPECT_EQ(header.isNull("BillDate"), !c.billDate.isValid() || c.type == DocumentType::Opening);
        EXPECT_EQ(header.flag("Posted"), c.posted);
        EXPECT_TRUE(store().load(c.type, number, 1));
    }
}

// A new return has no number until it is saved, yet the stock and cost lookups must get the number
// it will be stored under. The row with number 4 makes that number 5, so it can't be confused with
// a first document. The stored cost amount is 24 pieces at 10.5, which is 252.
TEST_P(ReceiptSaveTest, AReturnLineStoresItsCostAskedWithTheNumberStored)
{
    run("INSERT INTO ICRETH (LocID, DocNo) VALUES (1, 4)");
    run("UPDATE ICSETUP SET AllowNegative = 0");
    reloadOptions();
    // Exactly the 24 pieces returned, so the check against negative stock just passes.
    costing_.stock.insert("01-01-01-0001", 24);
    const std::int64_t number = saved(receipt(DocumentType::Return));
    ASSERT_EQ(number, 5);
    db::Query line(connection(), "SELECT Cost, CostAmt FROM ICRETD WHERE LocID = 1 AND DocNo = 5");
    line.exec();
    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.decimal("Cost"), dec("10.5"));
    EXPECT_EQ(line.decimal("CostAmt"), 252);
    // Comparing the whole list also proves that the single line led to one lookup and not several.
    EXPECT_EQ(costing_.costAskedFor, std::vector<std::int64_t>{5});
    EXPECT_EQ(costing_.stockAskedFor, std::vector<std::int64_t>{5});
}

// A document that carries a number is saved over the stored one: its lines are replaced, not added
// to. Three lines become two with quantities 1 and 7, so the sum and the header total are both 8.
// The save clears Posted but keeps LinkDetID, so the link to the voucher outlives the edit.
TEST_P(ReceiptSaveTest, AnEditedSaveLeavesTheNewLinesOnlyAndIsPostedAgain)
{
    ReceiptDocument document = receipt();
    document.lines = {line("01-01-01-0001", "1", "1", "5"), line("01-01-01-0002", "1", "1", "5"),
                      line("01-01-01-0003", "1", "1", "5")};
    const std::int64_t number = saved(document);
    run("UPDATE ICRECH SET Posted = 1, LinkDetID = 44");

    // The number in the header is what turns the next save into an edit; without it a second
    // receipt would be stored.
    document.header.docNo = number;
    document.lines.pop_back();
    document.lines[1].quantity = 7;
    EXPECT_EQ(saved(document), number);

    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECD").toInt(), 2);
    EXPECT_EQ(value("SELECT CAST(SUM(Qty) AS INTEGER) FROM ICRECD").toInt(), 8);
    EXPECT_EQ(value("SELECT Posted FROM ICRECH").toInt(), 0);
    EXPECT_EQ(value("SELECT LinkDetID FROM ICRECH").toInt(), 44);
    EXPECT_EQ(value("SELECT CAST(TotalQty AS INTEGER) FROM ICRECH").toInt(), 8);

    // Number 9 is not stored. The save then gives neither a number nor a refusal, so a caller must
    // check for both being empty.
    document.header.docNo = 9;  // deleted meanwhile
    const auto gone = store().save(document, "STORE");
    EXPECT_FALSE(gone.number);
    EXPECT_FALSE(gone.refusal);
}

// Lines in ICRECD hold their own copy of the document date. An edit that moves the date from the
// 10th to the 7th must therefore reach both lines as well as the header.
TEST_P(ReceiptSaveTest, EveryLineCarriesItsDocumentsDateThroughAnEditOfTheDate)
{
    ReceiptDocument document = receipt();
    document.lines = {line("01-01-01-0001", "1", "1", "5"), line("01-01-01-0002", "1", "1", "5")};
    document.header.docNo = saved(document);
    const auto linesDated = [&](QDate day) { return value("SELECT COUNT(*) FROM ICRECD WHERE DocDate = ?", {day}).toInt(); };
    EXPECT_EQ(linesDated(QDate(2026, 3, 10)), 2);
    document.header.docDate = QDate(2026, 3, 7);
    saved(document);
    EXPECT_EQ(linesDated(QDate(2026, 3, 7)), 2);
}

// Numbers run per location and per table. At location 1 a receipt, an opening and a receipt get 1,
// 2 and 3, while the first return starts at 1 again, as does the first receipt at location 2.
TEST_P(ReceiptSaveTest, ReceiptsAndOpeningsShareOneSequenceReturnsHaveTheirOwn)
{
    costing_.stock.insert("01-01-01-0001", 1000);
    const struct {
        DocumentType type;
        int locId;
        std::int64_t number;
    } saves[] = {
        {DocumentType::Receipt, 1, 1}, {DocumentType::Opening, 1, 2}, {DocumentType::Receipt, 1, 3},
        {DocumentType::Return, 1, 1},  {DocumentType::Receipt, 2, 1},
    };
    // The fixture grants STORE just a TransferFrom right at location 2, so this row goes in before
    // the last case saves a receipt there.
    run("INSERT INTO UserLocs (UserID, LocID, LocType) VALUES ('STORE', 2, 0)");
    for (const auto& s : saves) {
        // Asking for the next number doesn't use it up: the save that follows gets the same one.
        EXPECT_EQ(store().nextDocNo(s.type, s.locId), s.number);
        ReceiptDocument document = receipt(s.type);
        document.header.locId = s.locId;
        EXPECT_EQ(saved(document), s.number);
    }
}

// Two threads save 100 receipts each at location 1 and must end up with the numbers 1 to 200,
// without a duplicate or a gap. Each thread has its own connection, inventory, costing and store,
// so the database is the one place where they meet.
TEST_P(ReceiptSaveTest, TwoWritersAtOneLocationGetEveryNumberOnce)
{
    constexpr int kWriters = 2;
    constexpr int kReceipts = 100;
    // Holds both writers until each has opened its connection and built its store, so that their
    // saves overlap.
    std::latch start(kWriters);
    std::vector<std::string> failures(kWriters);
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
        writers.emplace_back([&, writer] {
            // An exception leaving a thread's function would end the whole test program, so its
            // text is kept for the main thread to check.
            try {
                db::Connection own(connectionString());
                own.open();
                common::Inventory inventory;
                inventory.setConnection(&own);
                FakeCosting costing;
                inventory::receipts::ReceiptStore store(own, inventory, costing);
                start.arrive_and_wait();
                for (int i = 0; i < kReceipts; ++i)
                    if (!store.save(receipt(), "STORE").number)
                        throw std::runtime_error("a save stored nothing");
            } catch (const std::exception& error) {
                // Each writer sets just its own element of a vector that is never resized
                // meanwhile, so no lock is needed; the main thread reads it after the joins.
                failures[writer] = error.what();
            }
        });
    for (auto& writer : writers)
        writer.join();
    for (const auto& failure : failures)
        EXPECT_EQ(failure, "");
    // 200 distinct numbers together with a highest number of 200 rule out both duplicates and
    // gaps. With one line in each receipt, the line count must be 200 too.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT DocNo) FROM ICRECH WHERE LocID = 1").toInt(), kWriters * kReceipts);
    EXPECT_EQ(value("SELECT MAX(DocNo) FROM ICRECH WHERE LocID = 1").toInt(), kWriters * kReceipts);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECD").toInt(), kWriters * kReceipts);
}

// A cost lookup that throws must undo the whole save, for a new return and for an edited one. The
// stored return keeps its header and both lines, and nothing of the second return stays behind.
TEST_P(ReceiptSaveTest, AFailingSaveLeavesEverythingAsItWas)
{
    costing_.stock.insert("01-01-01-0001", 1000);
    ReceiptDocument document = receipt(DocumentType::Return);
    document.lines.push_back(line("01-01-01-0001", "1", "1", "5"));
    const std::int64_t number = saved(document);
    // Set after the first save, which needs working costs to store the return used below.
    costing_.failCost = true;

    EXPECT_ANY_THROW(store().save(receipt(DocumentType::Return), "STORE"));
    // With the number set and a line dropped, this save is an edit. Had the old lines been removed
    // for good before the throw, the count of two at the end would fail.
    document.header.docNo = number;
    document.lines.pop_back();
    EXPECT_ANY_THROW(store().save(document, "STORE"));

    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRETH").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRETD").toInt(), 2);
}

// Removing a receipt also removes the voucher its LinkDetID points to, header and entries alike,
// and does so although both are marked posted. The second receipt and its line must survive.
TEST_P(ReceiptSaveTest, DeletingRemovesTheDocumentWithItsVoucher)
{
    const std::int64_t number = saved(receipt());
    const std::int64_t other = saved(receipt());
    run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, Posted) VALUES (61, 'PR', 1, 3, ?, 1)",
        {QDate(2026, 3, 10)});
    run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Amount) VALUES (1, 61, '02-001-0001', 1, -252),"
        " (2, 61, '05-001-0001', 0, 252)");
    // Links the voucher to the first receipt only; the WHERE keeps the second one unlinked.
    run("UPDATE ICRECH SET LinkDetID = 61, Posted = 1 WHERE DocNo = ?", {static_cast<long long>(number)});

    EXPECT_TRUE(store().remove(DocumentType::Receipt, number, 1));

    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECH").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECD WHERE DocNo = ?", {static_cast<long long>(other)}).toInt(), 1);
}

// Descriptions are looked up in ICITEM at load, so a line whose item was deleted comes back with
// an empty one instead of being dropped. The lines are saved as 0002, 0001 and 0009 to show that
// the load sorts them.
TEST_P(ReceiptSaveTest, TheLoadKeepsALineWhoseItemIsGone)
{
    ReceiptDocument document = receipt();
    document.lines = {line("01-01-01-0002", "1", "1", "5"), line("01-01-01-0001", "2", "1", "5"),
                      line("09-09-09-0009", "3", "1", "5")};
    // The item exists while the receipt is saved and is deleted afterwards.
    run("INSERT INTO ICITEM (ItemID, Descp, stockunit) VALUES ('09-09-09-0009', 'Gone', 'Pcs')");
    const std::int64_t number = saved(document);
    run("DELETE FROM ICITEM WHERE ItemID = '09-09-09-0009'");

    const auto byCode = store().load(DocumentType::Receipt, number, 1);
    ASSERT_TRUE(byCode);
    ASSERT_EQ(byCode->document.lines.size(), 3u);
    EXPECT_EQ(byCode->document.lines[0].itemId, "01-01-01-0001");
    EXPECT_EQ(byCode->document.lines[2].description, "");
    // The last argument sorts by description instead of item code: empty, Oil, Soap. That puts the
    // soap last, where the order by code has it first.
    const auto byName = store().load(DocumentType::Receipt, number, 1, true);
    EXPECT_EQ(byName->document.lines.back().description, "Soap");
}

// The return takes 2 cartons of 12, that is 24 pieces: a stock of 24 is just enough and 23 is one
// short. FakeCosting doesn't change with saves, so the return stored by the first case has no
// effect on the second.
TEST_P(ReceiptSaveTest, AReturnBeyondTheStockIsRefusedAtSave)
{
    run("UPDATE ICSETUP SET AllowNegative = 0");
    reloadOptions();
    const struct {
        const char* stock;
        bool refused;
    } cases[] = {{"24", false}, {"23", true}};
    for (const auto& c : cases) {
        costing_.stock.insert("01-01-01-0001", dec(c.stock));
        const auto result = store().save(receipt(DocumentType::Return), "STORE");
        EXPECT_EQ(result.refusal.has_value(), c.refused) << c.stock;
        if (c.refused) {
            EXPECT_EQ(result.refusal->message,
                      "Line 1, 01-01-01-0001: Item has not in balance and Negative Inventory not allowed.");
            // The refusal holds the row counted from 0, while its message counts lines from 1.
            EXPECT_EQ(result.refusal->line, 0u);
        }
    }
}

// The soap passes with 24 pieces against 30, the oil fails with 12 against 5, so the refusal must
// point to the second line. A refused save writes nothing, not even the header or the line that
// passed.
TEST_P(ReceiptSaveTest, AReturnRefusedAtSaveNamesTheLineItRefuses)
{
    run("UPDATE ICSETUP SET AllowNegative = 0");
    reloadOptions();
    costing_.stock.insert("01-01-01-0001", dec("30"));
    costing_.stock.insert("01-01-01-0002", dec("5"));
    ReceiptDocument document = receipt(DocumentType::Return);
    document.lines.push_back(line("01-01-01-0002", "1", "12", "5"));
    const auto result = store().save(document, "STORE");
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(result.refusal->message,
              "Line 2, 01-01-01-0002: Item has not in balance and Negative Inventory not allowed.");
    EXPECT_EQ(result.refusal->line, 1u);
    EXPECT_EQ(result.refusal->icon, inventory::receipts::ReceiptRefusal::Icon::Critical);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRETH").toInt(), 0);
}

// lineStockRefusal judges one line before it joins the document, and the row says where it would
// go. Row 1 lies past the single existing line, so 24 + 12 = 36 pieces exceed the 30 in stock. Row
// 0 replaces that line, leaving 12, which pass. A receipt brings stock in and is not refused.
TEST_P(ReceiptSaveTest, AReturnLineAboutToBeWrittenCountsWithTheOtherLinesOfItsItem)
{
    run("UPDATE ICSETUP SET AllowNegative = 0");
    reloadOptions();
    costing_.stock.insert("01-01-01-0001", dec("30"));
    const ReceiptDocument shown = receipt(DocumentType::Return);  // 24 of soap written
    const ReceiptLine more = line("01-01-01-0001", "1", "12", "5");
    const QString noStock = "Item has not in balance and Negative Inventory not allowed.";
    const struct {
        const char* name;
        DocumentType type;
        std::size_t row;
        std::optional<QString> refusal;
    } cases[] = {
        {"a new line with the written one", DocumentType::Return, 1, noStock},
        {"the written line replaced", DocumentType::Return, 0, std::nullopt},
        {"a receipt", DocumentType::Receipt, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        ReceiptDocument document = shown;
        document.type = c.type;
        EXPECT_EQ(store().lineStockRefusal(document, more, c.row), c.refusal) << c.name;
    }
}

// TEST_P only defines the cases; they need this instantiation to run against the backends.
KESTRIX_BOTH_BACKENDS(ReceiptSaveTest);

}  // namespace

}  // namespace receipts_test
