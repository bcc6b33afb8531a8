/*
 * Exercises the order store against a database: saving, loading, checking and deleting orders, and
 * the price list fill, customer ledger and item lookup that feed an order. The fixture first
 * inserts a location, items, transaction types and customers, so an order built by its helpers is
 * valid until a test spoils one thing. Orders go in through the save helper and are then read back
 * by plain SQL counts or by loadOrder. A refusal arrives as a core::Error whose description is the
 * text compared, while checkOrder hands its refusal back as a value.
 */
#include "pos/pos_database_test.h"

#include "core/error.h"
#include "pos/orders/customer_ledger.h"
#include "pos/orders/order_checks.h"
#include "pos/orders/order_document.h"
#include "pos/orders/order_store.h"
#include "pos/pricing/sale_item_lookup.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"
#include "support/decimal_literal.h"
#include "support/refusal_case.h"

namespace {


// Builds an untaxed line, so the amount before tax equals the amount: quantity 5 at rate 10 gives
// 50 for both. Unit PCS with conversion 1 matches the stock unit of the items that SetUp inserts;
// another unit makes the save refuse the line.
pos::SaleLine orderLine(const char* item, const char* qty, const char* rate)
{
    pos::SaleLine line;
    line.itemCode = item;
    line.description = item;
    line.unit = "PCS";
    line.conversion = dec("1");
    line.qty = dec(qty);
    line.rate = dec(rate);
    line.amount = line.qty * line.rate;
    line.exclTaxAmount = line.amount;
    return line;
}

// Orders of location 3 for the items A, B and C.
class OrderStoreTest : public PosDatabaseTest {
protected:
    void SetUp() override
    {
        PosDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before anything is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertSetup(5);
        insertLocation(3, "Depot");
        for (const char* item : {"A", "B", "C"})
            testsupport::Item(item).description(QString("Item ") + item).stockUnit("PCS").insert(connection());
        // Cash without customers; credit to the customers 42 and 43.
        for (const char* type : {"CASH", "CREDIT"})
            insertTransactionType(type, type, 0);
        // The account ties a type to its customers. CREDIT collects on 01-001-0002, where customer
        // 42 sits, while 43 sits under 01-001-0005. So 43 exists and is still wrong for a credit
        // order.
        insertCollectionType(collectionType(3, "CASH", "01-001-0001"));
        insertCollectionType(collectionType(3, "CREDIT", "01-001-0002"));
        insertAccount("01-001-0002", true);
        insertAccount("01-001-0005", true);
        insertParty("01-001-0002", 42, "Bilal");
        insertParty("01-001-0005", 43, "Karim");
    }
    // Gives a cash order of location 3 without a customer, which passes the checks if its lines
    // do. Totals are left unset because the save computes them.
    static pos::OrderDocument order(std::vector<pos::SaleLine> lines)
    {
        pos::OrderDocument order;
        order.header.locId = 3;
        order.header.docDate = QDate(2026, 4, 1);
        order.header.typeId = "CASH";
        order.lines = std::move(lines);
        return order;
    }
    // Takes the document by value, so a test can spoil a field, save, and go on with its own copy
    // unchanged. An edited number of 0 saves a new order; another number replaces that order. An
    // empty result becomes -1, which no saved order has here.
    std::int64_t save(pos::OrderDocument document, std::int64_t edited = 0)
    {
        return pos::saveOrder(connection(), document, edited, "ayesha").value_or(-1);
    }
};

TEST_P(OrderStoreTest, ANewOrderTakesTheNextNumberOfItsLocation)
{
    // A location without orders starts at 1, while location 0 gets 0, meaning no number.
    EXPECT_EQ(pos::nextOrderNo(connection(), 3), 1);
    EXPECT_EQ(pos::nextOrderNo(connection(), 0), 0);
    run("INSERT INTO PSOrdH (LocID, DocNo) VALUES (3, 41)");
    // Location 4 already stands at 90, which must not leak into location 3: its highest number is
    // 41, so the next one is 42.
    run("INSERT INTO PSOrdH (LocID, DocNo) VALUES (4, 90)");
    EXPECT_EQ(pos::nextOrderNo(connection(), 3), 42);
    EXPECT_EQ(save(order({orderLine("A", "5", "10")})), 42);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdH WHERE LocID = 3 AND DocNo = 42 AND DbID = 5 AND Posted = 1"
                    " AND AuditUser = 'ayesha'"),
              1);
}

TEST_P(OrderStoreTest, OnlyLinesWithAQuantityAreSavedWithTheOrdersOwnTotals)
{
    // Line B has a rate but no quantity, so it is dropped like C. Only A is stored, and the header
    // must read 5 x 10 = 50 and a total quantity of 5.
    pos::OrderDocument document = order({orderLine("A", "5", "10"), orderLine("B", "0", "7"), orderLine("C", "0", "1")});
    document.totals.amount = dec("999");  // stale: the save recomputes
    const std::int64_t number = save(document);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD WHERE LocID = 3 AND DocNo = ?", {number}), 1);
    EXPECT_EQ(value("SELECT Amount FROM PSOrdH WHERE DocNo = ?", {number}).toString().toDouble(), 50.0);
    EXPECT_EQ(value("SELECT TotalQty FROM PSOrdH WHERE DocNo = ?", {number}).toString().toDouble(), 5.0);
}

TEST_P(OrderStoreTest, ALineInAUnitNotTheItemsOwnIsRefused)
{
    // The bad line comes second, after a good one, so the empty header table at the end shows that
    // a refusal keeps nothing of the lines before it.
    pos::SaleLine boxed = orderLine("A", "1", "10");
    boxed.unit = "BOX";
    boxed.conversion = dec("12");
    // The message itself is compared, which EXPECT_THROW can't do. ADD_FAILURE reports a save that
    // went through without throwing.
    try {
        save(order({orderLine("B", "1", "10"), boxed}));
        ADD_FAILURE() << "saved";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Unit BOX with conversion 12 is not a unit of item A.");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdH"), 0);
}

TEST_P(OrderStoreTest, ABoxThatHoldsNoNumberFailsTheSaveAndLeavesNothing)
{
    pos::OrderDocument document = order({orderLine("A", "5", "10")});
    // The boxes hold text, so the save has to parse them. Bonus is put back to 0 before fed is
    // spoiled, so that the second failure can only come from fed.
    document.boxes.bonus = "fifty";
    EXPECT_THROW(save(document), core::Error);
    document.boxes.bonus = "0";
    document.boxes.fed = "1.2.3";
    EXPECT_THROW(save(document), core::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdH"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD"), 0);
}

TEST_P(OrderStoreTest, ALoadAndReSaveKeepsNullTaxAccountsAndEveryLine)
{
    pos::SaleLine taxed = orderLine("A", "2", "100");
    // Only the first tax account is set. The second one, and both on line B, stay empty and must
    // come back from the database as empty text.
    taxed.taxAccounts[0] = "02-001-0001";
    const std::int64_t number = save(order({taxed, orderLine("B", "1", "5")}));
    // With the item row gone, the load must still return line B, so it can't depend on finding the
    // item.
    run("DELETE FROM ICITEM WHERE ItemID = 'B'");

    pos::OrderDocument loaded = order({});
    ASSERT_EQ(pos::loadOrder(connection(), loaded, number), pos::OrderLoad::WithLines);
    ASSERT_EQ(loaded.lines.size(), 2u);
    EXPECT_EQ(loaded.lines[0].taxAccounts[0], "02-001-0001");
    EXPECT_EQ(loaded.lines[0].taxAccounts[1], "");
    EXPECT_EQ(loaded.lines[1].itemCode, "B");
    EXPECT_EQ(*loaded.lines[1].taxAmounts[0], dec("0"));
    // A line whose item is gone is not saved again.
    EXPECT_THROW(save(loaded, number), core::Error);
    // Once the item exists again, the same stored order loads and saves under its own number,
    // which shows that the failed save before it damaged nothing.
    testsupport::Item("B").description("Item B").stockUnit("PCS").insert(connection());
    loaded = order({});
    ASSERT_EQ(pos::loadOrder(connection(), loaded, number), pos::OrderLoad::WithLines);
    EXPECT_EQ(save(loaded, number), number);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD WHERE DocNo = ?", {number}), 2);
    // An empty account has to be written back as NULL. If the second save stored empty text
    // instead, this count and the next would both drop to 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD WHERE TaxAcc2 IS NULL AND TaxAcc1 IS NOT NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD WHERE TaxAcc1 IS NULL"), 1);
}

TEST_P(OrderStoreTest, ALoadTicksTheCommissionsTheOrderCarries)
{
    pos::OrderDocument document = order({orderLine("A", "1", "500")});
    document.switches.distributor = true;
    document.boxes.distributor = "150";
    // Distributor is switched on and counts with 150, special adds its 10 without a switch being
    // set here, and market counts as 0. The loaded net commission is therefore 160, not 240.
    document.boxes.market = "80";  // its switch is off: saved as 0
    document.boxes.special = "10";
    const std::int64_t number = save(document);
    pos::OrderDocument loaded = order({});
    // Both switches are ticked beforehand, so the load must clear those the order doesn't carry
    // and not merely set the ones it does.
    loaded.switches.market = loaded.switches.trade = true;
    ASSERT_EQ(pos::loadOrder(connection(), loaded, number), pos::OrderLoad::WithLines);
    EXPECT_TRUE(loaded.switches.distributor);
    EXPECT_FALSE(loaded.switches.market);
    EXPECT_FALSE(loaded.switches.trade);
    EXPECT_EQ(loaded.boxes.netCommission, "160");
    EXPECT_EQ(loaded.header.typeId, "CASH");

    // The same number under location 4 is a different order. A load that finds nothing must leave
    // the document as it was, so its one line is still there.
    pos::OrderDocument elsewhere = order({orderLine("C", "1", "1")});
    elsewhere.header.locId = 4;
    EXPECT_EQ(pos::loadOrder(connection(), elsewhere, number), pos::OrderLoad::Missing);
    EXPECT_EQ(elsewhere.lines.size(), 1u);
}

TEST_P(OrderStoreTest, AnEditedSaveReplacesTheLinesAndAGoneOrderWritesNothing)
{
    const std::int64_t number = save(order({orderLine("A", "1", "1"), orderLine("B", "1", "1")}));
    // The edited save keeps the number and swaps lines A and B for C. The table-wide count of 1
    // proves that the old lines are gone.
    EXPECT_EQ(save(order({orderLine("C", "3", "1")}), number), number);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD WHERE DocNo = ? AND ItemID = 'C'", {number}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD"), 1);
    // No order 77 exists. The store answers with an empty result, here -1, instead of throwing or
    // creating an order under that number.
    EXPECT_EQ(save(order({orderLine("C", "3", "1")}), 77), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdH"), 1);
}

TEST_P(OrderStoreTest, AnOrderThatASaleNamesIsNotDeleted)
{
    const std::int64_t number = save(order({orderLine("A", "1", "1")}));
    // A sale that holds the order's number in OrdNo blocks the delete, and the order keeps its
    // line. After the sale is removed the delete returns true, and a second one returns false
    // because nothing is left.
    run("INSERT INTO PSSALEH (LocID, DocNo, OrdNo) VALUES (3, 1, ?)", {number});
    EXPECT_THROW(pos::deleteOrder(connection(), 3, number), core::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD"), 1);
    run("DELETE FROM PSSALEH");
    EXPECT_TRUE(pos::deleteOrder(connection(), 3, number));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdH"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD"), 0);
    EXPECT_FALSE(pos::deleteOrder(connection(), 3, number));
}

// One row of the hire sale test: the order's type, the user who saves it, and whether checkOrder
// must refuse.
struct HireCase {
    const char* type;
    const char* user;
    bool refused;
};

// Called as imports and tools call it, the store refuses what the screen
// refuses and ids, dates and figures that name or fit nothing.
TEST_P(OrderStoreTest, EachBadOrderIsRefusedByNameAndNothingIsWritten)
{
    // Turns the cash order into a valid credit order for customer 42. The customer cases call it
    // first and then break a single thing.
    const auto credit = [](pos::OrderDocument& d) {
        d.header.typeId = "CREDIT";
        d.header.customerEnabled = true;
        d.header.customerId = 42;
    };
    // Each row spoils one part of a good order and names the exact message expected. Rows are
    // independent, because the loop builds a new document for each.
    const testsupport::RefusalCase<pos::OrderDocument> cases[] = {
        {"no type", [](auto& d) { d.header.typeId.clear(); }, "Invalid Input. No transaction type has selected."},
        {"an unknown type", [](auto& d) { d.header.typeId = "XX"; }, "Transaction type XX not found."},
        {"a customer under another account",
         [&](auto& d) {
             credit(d);
             // Customer 43 exists, but under an account that CREDIT doesn't collect on, so the
             // answer is the same as for an unknown customer.
             d.header.customerId = 43;
         },
         "Customer 43 not found."},
        {"an unknown customer",
         [&](auto& d) {
             credit(d);
             d.header.customerId = 777;
         },
         "Customer 777 not found."},
        {"a customer on a type without customers", [](auto& d) { d.header.customerId = 42; }, "Customer 42 not found."},
        {"a credit order without customer",
         [&](auto& d) {
             credit(d);
             // The flag is off as well, and the order is still refused: the need for a customer
             // follows from the type and not from what the document says.
             d.header.customerEnabled = false;
             d.header.customerId = 0;
         },
         "Invalid Input. No customer has selected."},
        {"an unknown item", [](auto& d) { d.lines[0].itemCode = "ZZ"; }, "Item ZZ not found."},
        {"location 0", [](auto& d) { d.header.locId = 0; }, "Location 0 not found."},
        {"location 77", [](auto& d) { d.header.locId = 77; }, "Location 77 not found."},
        {"no date", [](auto& d) { d.header.docDate = QDate(); }, "Document date is not a valid date."},
        {"the year 1", [](auto& d) { d.header.docDate = QDate(1, 1, 1); }, "Document date is not a valid date."},
        {"the year 9999", [](auto& d) { d.header.docDate = QDate(9999, 4, 1); }, "Document date is not a valid date."},
        {"a quantity of 10^11", [](auto& d) { d.lines[0].qty = dec("100000000000"); }, "Quantity is out of range."},
        {"a negative rate", [](auto& d) { d.lines[0].rate = dec("-1"); },
         "Invalid Input. Rate can not be less than zero."},
        {"a line without unit", [](auto& d) { d.lines[0].unit.clear(); }, "Invalid Input. Unit can not be blank."},
        {"no line", [](auto& d) { d.lines.clear(); }, "Invalid Operation. Empty document can not be saved."},
        {"only lines of quantity 0 with an amount",
         [](auto& d) {
             // An amount of 50 doesn't make the line count. Only the quantity decides, so the
             // document is treated as empty.
             d.lines[0].qty = {};
             d.lines[0].exclTaxAmount = d.lines[0].amount = dec("50");
         },
         "Invalid Operation. Empty document can not be saved."},
    };
    for (const auto& c : cases) {
        pos::OrderDocument document = order({orderLine("A", "5", "10")});
        c.change(document);
        // Stays empty when the save goes through, so the comparison below then fails and prints
        // the label of the case.
        std::string refusal;
        try {
            save(document);
        } catch (const core::Error& error) {
            refusal = error.description().toStdString();
        }
        EXPECT_EQ(refusal, c.message) << c.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdH") + count("SELECT COUNT(*) FROM PSOrdD"), 0) << c.what;
    }
    // The credit order without a spoiled field is accepted, which proves that the customer
    // refusals came from the changes. It gets number 1, since the refused saves used up none.
    pos::OrderDocument document = order({orderLine("A", "5", "10")});
    credit(document);
    EXPECT_EQ(save(document), 1);
}

TEST_P(OrderStoreTest, OneHireSalePerCustomerAndLocation)
{
    run("INSERT INTO PSSALEH (LocID, DocNo, TypeID, CustID) VALUES (3, 1, 'HIRE', 42)");
    // The type matches in any case, so "hire" is refused like "HIRE". The user name is compared
    // exactly: ADMIN is let through and admin is not. A cash order for the same customer isn't
    // affected.
    for (const HireCase& c : {HireCase{"hire", "ayesha", true}, HireCase{"HIRE", "admin", true},
                              HireCase{"HIRE", "ADMIN", false}, HireCase{"CASH", "ayesha", false}}) {
        pos::OrderDocument document = order({orderLine("A", "1", "1")});
        document.header.typeId = c.type;
        document.header.customerId = 42;
        // The check is called directly and not through the save, so the test brings the totals up
        // to date itself.
        document.computeTotals();
        const auto refusal = pos::checkOrder(connection(), document, c.user);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.type << " " << c.user;
        if (refusal)
            EXPECT_EQ(refusal->message, "Customer is already exist and availed installments.");
    }
}

TEST_P(OrderStoreTest, ThePriceListFillOffersEveryItem)
{
    run("INSERT INTO ICPRC (PriceList) VALUES ('PL1')");
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price, Promo, Disc) VALUES ('PL1', 'B', 12, 1, 5)");
    // Items missing from the list are offered too. A has no price and comes with rate 0, B takes
    // 12 and its promo of 1. Quantities start at 0, and the save skips lines left that way.
    const auto lines = pos::priceListLines(connection(), "PL1", {true, dec("3.5"), true});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rate, dec("0"));
    EXPECT_EQ(lines[1].itemCode, "B");
    EXPECT_EQ(lines[1].rate, dec("12"));
    EXPECT_EQ(lines[1].promoRate, dec("1"));
    EXPECT_EQ(lines[1].taxPercent, dec("3.5"));
    EXPECT_EQ(lines[1].taxRates[0], dec("3.5"));
    EXPECT_EQ(lines[1].qty, dec("0"));
}

TEST_P(OrderStoreTest, TheCustomerLedgerHasTheBalanceAndTheFiveNewestPayments)
{
    testsupport::InventoryOptions().insert(connection());
    // Names SL as the sale book. Entries in it count towards the balance but are not listed as
    // payments.
    run("UPDATE ICSETUP SET SlBookID = 'SL'");
    insertAccount("01-002-0001", true);
    insertVoucher("SL", 1, QDate(2026, 1, 1), "a", {{"01-002-0001", 42, amount(1000)}});
    // Seven payments of 10 to 70 add up to 280. With the later credit of 5 the balance is 1000 -
    // 280 - 5 = 715. The five newest run from day 7 with -70 back to day 3.
    for (int day = 1; day <= 7; ++day)
        insertVoucher("CR", day, QDate(2026, 2, day), "a", {{"01-002-0001", 42, amount(-10 * day)}});
    // A credit in the sale book is no payment.
    insertVoucher("SL", 2, QDate(2026, 3, 1), "a", {{"01-002-0001", 42, amount(-5)}});
    // This voucher is on the same account but for customer 43, so the ledger of 42 must leave it
    // out.
    insertVoucher("CR", 9, QDate(2026, 3, 2), "a", {{"01-002-0001", 43, amount(-1)}});
    const pos::CustomerLedger ledger = pos::readCustomerLedger(connection(), "01-002-0001", 42);
    EXPECT_EQ(ledger.balance, dec("715"));
    ASSERT_EQ(ledger.payments.size(), 5u);
    EXPECT_EQ(ledger.payments.front().date, QDate(2026, 2, 7));
    EXPECT_EQ(ledger.payments.front().amount, dec("-70"));
    EXPECT_EQ(ledger.payments.back().date, QDate(2026, 2, 3));
    EXPECT_EQ(pos::readCustomerLedger(connection(), "01-002-0001", 44).balance, dec("0"));
}

// One lookup: the code typed, the price list, whether withholding applies, and the description,
// rate and tax percent the line must end up with.
struct LookupCase {
    const char* name;
    const char* code;
    const char* list;
    bool withholding;
    const char* description;
    const char* rate;
    const char* taxPercent;
};

// The order's withholding percent stands in for the item's main tax.
TEST_P(OrderStoreTest, TheItemLookupFillsTheLineAsTheOrderTaxesIt)
{
    // Item D carries both classes, 17 + 2 = 19 percent. With withholding, 3.5 replaces the 17 and
    // the extra 2 stays, giving 5.5. Item A has no class, so it gets 3.5 alone.
    run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer) VALUES ('A', 'Sales', 17), ('B', 'Extra', 2)");
    testsupport::Item("D").description("Dryer").stockUnit("PCS").taxClass("A").taxClass("B", 1).barcode("555")
        .insert(connection());
    run("INSERT INTO ICPRC (PriceList) VALUES ('PL1')");
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price, Promo) VALUES ('PL1', 'D', 40, 1)");
    pos::SaleItemLookup lookup(connection());
    for (const LookupCase& c : {LookupCase{"barcode, listed", "555", "PL1", true, "Dryer", "40", "5.5"},
                                LookupCase{"own tax", "D", "PL1", false, "Dryer", "40", "19"},
                                LookupCase{"not in the list", "A", "PL1", true, "Item A", "0", "3.5"},
                                LookupCase{"no list keeps the rate", "D", "", true, "Dryer", "9", "5.5"},
                                LookupCase{"unknown item", "ZZ", "PL1", true, "", "9", "0"}}) {
        pos::OrderDocument document = order({});
        document.settings.withholdingPercent = dec("3.5");
        document.switches.withholdingTax = c.withholding;
        document.setPriceList(pos::PriceList::load(connection(), c.list));
        pos::SaleLine line;
        line.itemCode = c.code;
        // A rate of 9 is in no list, so the result tells the outcomes apart: 40 was read from the
        // list, 0 means the item isn't on it, and 9 means the lookup left the rate alone.
        line.rate = dec("9");
        lookup.lookupItem(line, document.priceList(), document.withholding());
        EXPECT_EQ(line.description, c.description) << c.name;
        EXPECT_EQ(line.rate, dec(c.rate)) << c.name;
        EXPECT_EQ(line.taxPercent, dec(c.taxPercent)) << c.name;
        EXPECT_EQ(line.taxRates[0], dec(c.taxPercent)) << c.name;
    }
}

KESTRIX_BOTH_BACKENDS(OrderStoreTest);

}  // namespace
