/*
 * Drives the order store against a database: numbering, the round trip of a document, refusals,
 * pulling a requisition's outstanding lines, and two stations saving at once. Most tests build
 * documents with order() and line(), save them through saved() or refusal(), then check what the
 * store loads back or the rows left in the tables. receive() and transfer() from the fixture put
 * in the receipts, returns and transfers that change the state of an order or requisition. A plain
 * test at the end covers the arithmetic of a line.
 */
#include "purchasing_fixture.h"

#include "core/error.h"
#include "database/item_by_any_code.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "purchasing/orders/order_store.h"
#include "support/builders/item.h"
#include "support/concurrent_stations.h"
#include "support/decimal_literal.h"

#include <memory>

namespace purchasing_test {
namespace {

using purchasing::orders::OrderDocument;
using purchasing::orders::OrderLine;
using purchasing::orders::OrderStore;

class OrderStoreTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        store_ = std::make_unique<OrderStore>(connection());
    }
    void TearDown() override
    {
        store_.reset();
        PurchasingTest::TearDown();
    }
    OrderStore& store() { return *store_; }

    // A line of the item as the screen makes it, with its taxes computed.
    OrderLine line(const char* itemId, const char* unit, const char* conver, const char* qty, const char* rate)
    {
        OrderLine made;
        made.itemId = itemId;
        made.unit = unit;
        made.conversion = dec(conver);
        made.qty = dec(qty);
        made.rate = dec(rate);
        // An unknown code passes null to takeTaxesOf(). Otherwise the pointer leads into this
        // local optional, so it must not be used after the method returns.
        const std::optional<database::FoundItem> item = database::findItemByAnyCode(connection(), itemId);
        made.takeTaxesOf(item ? &*item : nullptr);
        // The amount comes first because the tax is a share of it: 10 cartons of 12 at 2.5 make
        // 300, and 15 per cent of that is 45.
        made.computeAmount();
        made.computeTax(true);
        return made;
    }
    // A docNo of 0 asks the store for a new number; a document that carries a saved order's number
    // replaces that order.
    static OrderDocument order(int locId, std::vector<OrderLine> lines, std::int64_t docNo = 0)
    {
        OrderDocument made;
        made.header.docNo = docNo;
        made.header.locId = locId;
        made.header.docDate = kMarch5;
        made.header.accountId = kVendors;
        made.header.subAccId = "1";
        made.header.narration = "Monthly stock";
        made.lines = std::move(lines);
        return made;
    }
    // Saves and gives the order's number, or 0 with a failed check when the store refuses. The
    // message is read only if the check fails, which is just when the refusal holds a value.
    std::int64_t saved(const OrderDocument& document)
    {
        const auto save = store().save(document, "ALI");
        EXPECT_FALSE(save.refusal) << save.refusal->message.toStdString();
        return save.number.value_or(0);
    }
    // Gives the refusal's message, or an empty string when the save went through, so a comparison
    // with a message also fails if the order was saved.
    QString refusal(const OrderDocument& document)
    {
        const auto save = store().save(document, "ALI");
        return save.refusal ? save.refusal->message : QString();
    }

private:
    std::unique_ptr<OrderStore> store_;
};

TEST_P(OrderStoreTest, NumbersRunPerLocationAboveTheOrdersReceiptsName)
{
    EXPECT_EQ(store().nextDocNo(1), 1);
    EXPECT_EQ(saved(order(1, {line(kOil, "Ltr", "1", "1", "1")})), 1);
    EXPECT_EQ(saved(order(2, {line(kOil, "Ltr", "1", "1", "1")})), 1);
    // A receipt and a return naming orders 4 and 6 that were deleted since.
    receive(1, 4, kOil, "Ltr", 1, 1);
    receive(1, 6, kOil, "Ltr", 1, 1, true);
    // The highest order saved at location 1 is 1, but the return names 6, so the next is 7.
    // Location 2 has just its own order 1 and goes on to 2.
    EXPECT_EQ(store().nextDocNo(1), 7);
    EXPECT_EQ(saved(order(1, {line(kOil, "Ltr", "1", "1", "1")})), 7);
    EXPECT_EQ(store().nextDocNo(2), 2);
}

TEST_P(OrderStoreTest, AnOrderComesBackAsSavedWithNullsKeptNull)
{
    OrderDocument made = order(1, {line(kSoap, "Ctn", "12", "10", "2.5"), line(kOil, "Ltr", "1", "3", "4")});
    made.header.ordNo = 44;
    made.header.reqNo = 0;
    const std::int64_t number = saved(made);
    EXPECT_EQ(value("SELECT COUNT(*) FROM POH WHERE DocNo = ? AND arrivalDate IS NULL", {int(number)}).toInt(), 1);
    // The second tax has no refundable account: stored Null, never "0".
    EXPECT_EQ(value("SELECT COUNT(*) FROM POD WHERE TaxAcc2 IS NULL AND TaxAcc1 = '05-001-0001'").toInt(), 1);
    // Only the soap is taxed: 10 x 12 x 2.5 = 300 at 10 and 5 per cent gives 45. The oil has no
    // tax class.
    EXPECT_EQ(value("SELECT InclTax FROM POH WHERE DocNo = ?", {int(number)}).toDouble(), 45);
    EXPECT_EQ(value("SELECT SysDate FROM POH WHERE DocNo = ?", {int(number)}).toString().size(), 8);
    // The 3 is the DbID that setOptions() puts in GLSetup.
    EXPECT_EQ(value("SELECT DbID FROM POH WHERE DocNo = ?", {int(number)}).toInt(), 3);

    const std::optional<OrderDocument> loaded = store().load(number, 1);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->header.arrivalDate);
    EXPECT_EQ(loaded->header.ordNo, 44);
    EXPECT_EQ(loaded->header.subAccId, "1");
    ASSERT_EQ(loaded->lines.size(), 2u);
    const OrderLine& soap = loaded->lines[0];
    EXPECT_EQ(soap.description, "Soap");
    EXPECT_EQ(soap.amount, dec("300"));
    EXPECT_EQ(soap.taxAmount, dec("45"));
    EXPECT_EQ(soap.taxAccounts[0], "05-001-0001");
    EXPECT_EQ(soap.taxAccounts[1], "");
    EXPECT_EQ(loaded->lines[1].itemId, kOil);
    EXPECT_TRUE(loaded->taxCalculated());
    // At another location the number names nothing.
    EXPECT_FALSE(store().load(number, 2));

    // A date given is kept; an edited save replaces the lines in order.
    OrderDocument edited = *loaded;
    edited.header.arrivalDate = QDate(2026, 3, 20);
    std::swap(edited.lines[0], edited.lines[1]);
    EXPECT_EQ(saved(edited), number);
    const std::optional<OrderDocument> again = store().load(number, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->header.arrivalDate, QDate(2026, 3, 20));
    ASSERT_EQ(again->lines.size(), 2u);
    EXPECT_EQ(again->lines[0].itemId, kOil);
    EXPECT_EQ(value("SELECT COUNT(*) FROM POD").toInt(), 2);
}

TEST_P(OrderStoreTest, SavesAndDeletesRetestThatTheOrderIsStillThereAndPending)
{
    const std::int64_t number = saved(order(1, {line(kOil, "Ltr", "1", "10", "1")}));
    // This copy is saved again after each change below, like a screen that loaded the order before
    // another station touched it.
    OrderDocument edited = *store().load(number, 1);
    EXPECT_TRUE(store().isPending(number, 1));

    receive(1, int(number), kOil, "Ltr", 1, 10);
    EXPECT_FALSE(store().isPending(number, 1));
    EXPECT_EQ(refusal(edited), "The order has been received in full: it can no longer be changed.");
    EXPECT_EQ(store().remove(number, 1)->message, "The order has been received in full: it can no longer be changed.");
    // A return reopens it.
    receive(1, int(number), kOil, "Ltr", 1, 2, true);
    // Received 10 less returned 2 leaves 8 of the 10 ordered, so 2 are still to come.
    EXPECT_TRUE(store().isPending(number, 1));
    EXPECT_EQ(saved(edited), number);

    // An empty result means the order was deleted, its lines with it. The kept copy still carries
    // the number, and saving it must be refused rather than bring the order back.
    EXPECT_FALSE(store().remove(number, 1));
    EXPECT_EQ(value("SELECT COUNT(*) FROM POD").toInt(), 0);
    EXPECT_EQ(refusal(edited), "Document not found.");
    EXPECT_EQ(store().remove(number, 1)->message, "Document not found.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM POH").toInt(), 0);
}

TEST_P(OrderStoreTest, TheHeaderNeedsASupplierAndAQuantity)
{
    // An empty refusal means the header is accepted. Sub ledger 0 counts as missing only when the
    // account keeps sub ledgers, and 0.004 is taken as no quantity though it is above zero.
    const struct {
        const char* name;
        const char* account;
        const char* subAcc;
        const char* qty;
        const char* refusal;
    } cases[] = {
        {"untouched mask", "__-___-____", "1", "1", "Empty supplier can not be allowed."},
        {"no account", "", "1", "1", "Empty supplier can not be allowed."},
        {"no sub ledger", kVendors, "", "1", "Empty supplier can not be allowed."},
        {"sub ledger 0 under sub ledgers", kVendors, "0", "1", "Empty supplier can not be allowed."},
        {"sub ledger 0 of an account without", kSupplier, "0", "1", ""},
        {"quantity below a cent", kVendors, "1", "0.004", "Empty voucher can not be saved."},
        {"a supplier and a quantity", kVendors, "2", "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderDocument made = order(1, {line(kOil, "Ltr", "1", c.qty, "1")});
        made.header.accountId = c.account;
        made.header.subAccId = c.subAcc;
        const auto found = store().headerRefusal(made);
        EXPECT_EQ(found ? found->message : QString(), c.refusal);
    }
}

TEST_P(OrderStoreTest, ARequisitionsOutstandingLinesArePulledAndCompletionClosesIt)
{
    run("INSERT INTO REQH (LocID, DocNo, DocDate, Narration, TotalQty) VALUES (1, 3, ?, 'For March', 9)", {kMarch5});
    // The soap is asked for twice, as 2 cartons (24 pieces) and as 9 pieces, so the test can tell
    // how the pieces sent are spread over its lines.
    run("INSERT INTO REQD (DetailID, DocNo, LocID, ItemID, Unit, Conver, Qty, SrNo, QIH, QtyReq) VALUES"
        " (1, 3, 1, ?, 'Ctn', 12, 2, 'first', 0, 2), (2, 3, 1, ?, 'Ltr', 1, 4, '', 0, 4),"
        " (3, 3, 1, ?, 'Pcs', 1, 9, '', 0, 9)",
        {QString(kSoap), QString(kOil), QString(kSoap)});
    // Order 1 covers the oil, a transfer from elsewhere 4 soap pieces.
    OrderDocument covering = order(1, {line(kOil, "Ltr", "1", "4", "1")});
    covering.header.reqNo = 3;
    saved(covering);
    transfer(1, 3, kSoap, 4);

    const auto pulled = store().pullRequisition(3, 1);
    ASSERT_TRUE(pulled);
    EXPECT_EQ(pulled->docDate, kMarch5);
    EXPECT_EQ(pulled->narration, "For March");
    ASSERT_EQ(pulled->lines.size(), 2u);
    // The oil line is gone, as 4 litres were ordered against 4 asked. For the cartons, 24 pieces
    // less the 4 sent leave 20, and 20 / 12 is 1.6667 at four places.
    const OrderLine& cartons = pulled->lines[0];
    EXPECT_EQ(cartons.itemId, kSoap);
    EXPECT_EQ(cartons.unit, "Ctn");
    // The 4 pieces sent cover the item's first line first: a third of a carton.
    EXPECT_EQ(cartons.qty, dec("1.6667"));
    EXPECT_EQ(cartons.serialNo, "first");
    EXPECT_EQ(cartons.rate, dec("0"));
    EXPECT_EQ(cartons.amount, dec("0"));
    EXPECT_EQ(cartons.taxPer, dec("15"));
    EXPECT_EQ(cartons.taxAccounts[0], "05-001-0001");
    EXPECT_EQ(pulled->lines[1].qty, dec("9"));

    EXPECT_FALSE(store().pullRequisition(3, 2));
    // Completing closes the requisition though soap is still outstanding, and leaves no row in
    // REQSTAT.
    store().completeRequisition(3, 1);
    EXPECT_FALSE(store().pullRequisition(3, 1));
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQSTAT").toInt(), 0);
}

TEST_P(OrderStoreTest, PulledLinesTakeTheTaxesTheItemLookUpGives)
{
    // A class without a rate, one that TXSALE lacks, one named in another case.
    run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer, RefundableAcc) VALUES ('C', 'Unrated', NULL, '05-001-0003')");
    // The salt's classes sit in slots 0, 2 and 4. C has no rate and Z no row in TXSALE, so each
    // adds nothing; b finds class B at 5, which makes the 5 expected below. C's refundable account
    // is kept all the same.
    testsupport::Item("01-01-01-0003").description("Salt").stockUnit("Pcs").taxClass("C", 0).taxClass("Z", 2)
        .taxClass("b", 4).insert(connection());
    run("INSERT INTO REQH (LocID, DocNo, DocDate) VALUES (1, 4, ?)", {kMarch5});
    run("INSERT INTO REQD (DetailID, DocNo, LocID, ItemID, Unit, Conver, Qty, QIH, QtyReq) VALUES"
        " (1, 4, 1, ?, 'Pcs', 1, 2, 0, 2), (2, 4, 1, ?, 'Ltr', 1, 3, 0, 3), (3, 4, 1, '01-01-01-0003', 'Pcs', 1, 4, 0, 4),"
        " (4, 4, 1, ?, 'Ctn', 12, 1, 0, 1)",
        {QString(kSoap), QString(kOil), QString(kSoap).toLower()});

    const auto pulled = store().pullRequisition(4, 1);
    ASSERT_TRUE(pulled);
    const std::vector<const char*> items{kSoap, kOil, "01-01-01-0003", kSoap};
    ASSERT_EQ(pulled->lines.size(), items.size());
    for (std::size_t at = 0; at < items.size(); ++at) {
        SCOPED_TRACE(at);
        // line() reads the item through findItemByAnyCode(), so the pulled lines are held to what
        // that look-up gives. The quantity and rate passed are arbitrary, as only percentages and
        // accounts are compared.
        const OrderLine looked = line(items[at], "Pcs", "1", "1", "0");
        EXPECT_EQ(pulled->lines[at].taxPercents, looked.taxPercents);
        EXPECT_EQ(pulled->lines[at].taxAccounts, looked.taxAccounts);
        EXPECT_EQ(pulled->lines[at].taxPer, looked.taxPer);
    }
    EXPECT_EQ(pulled->lines[0].taxPer, dec("15"));
    EXPECT_EQ(pulled->lines[2].taxAccounts[0], "05-001-0003");
    EXPECT_EQ(pulled->lines[2].taxPer, dec("5"));
}

TEST_P(OrderStoreTest, TwoStationsSavingOrdersOfOneLocationTakeDistinctNumbers)
{
    constexpr int kEach = 50;
    const auto failures = testsupport::runStationsTogether(connectionString(), 2, [](db::Connection& own, int) {
        // Each station has its own connection and store. The returned work runs after this lambda
        // has ended, so it shares ownership of the store.
        auto store = std::make_shared<OrderStore>(own);
        return [store] {
            for (int i = 0; i < kEach; ++i) {
                OrderDocument made = order(1, {});
                // Filled by hand, because line() would look the item up over the fixture's
                // connection and not the station's.
                OrderLine oil;
                oil.itemId = kOil;
                oil.unit = "Ltr";
                oil.conversion = core::Decimal(1);
                oil.qty = core::Decimal(2);
                made.lines = {oil, oil};
                if (!store->save(made, "ALI").number)
                    throw core::Error("not saved");
            }
        };
    });
    for (const std::string& failure : failures)
        EXPECT_EQ(failure, "");
    EXPECT_EQ(value("SELECT COUNT(DISTINCT DocNo) FROM POH WHERE LocID = 1").toInt(), 2 * kEach);
    // Each order was saved with two lines, so a number with another count would mean that two
    // saves mixed their rows or one was cut short.
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT DocNo FROM POD GROUP BY DocNo HAVING COUNT(*) <> 2) x").toInt(), 0);
}

KESTRIX_BOTH_BACKENDS(OrderStoreTest);

// The arithmetic of a line, without a database.
TEST(OrderLineTest, AmountsRatesAndTaxes)
{
    OrderLine l;
    l.qty = dec("10");
    l.rate = dec("2.5");
    l.conversion = dec("12");
    l.taxPercents = {dec("10"), dec("5"), {}, {}, {}};
    l.taxPer = dec("15");
    l.computeAmount();
    EXPECT_EQ(l.amount, dec("300"));
    l.computeTax(true);
    EXPECT_EQ(l.taxAmount, dec("45"));
    EXPECT_EQ(l.taxAmounts[0], dec("30"));
    EXPECT_EQ(l.taxAmounts[1], dec("15"));
    EXPECT_EQ(l.taxAmounts[2], dec("0"));
    // Turning the tax off clears the amounts but keeps the 15 per cent on the line.
    l.computeTax(false);
    EXPECT_EQ(l.taxAmount, dec("0"));
    EXPECT_EQ(l.taxAmounts[0], dec("0"));
    EXPECT_EQ(l.taxPer, dec("15"));

    // The rate is worked back as amount / (quantity x conversion): 300 / (10 x 12) = 2.5, and 10 /
    // 3 is rounded to 3.3333. Each case starts from a rate of 7, so a 7 afterwards shows that the
    // rate was left alone.
    const struct {
        const char* qty;
        const char* conver;
        const char* amount;
        const char* rate;
    } rates[] = {
        {"10", "12", "300", "2.5"},
        {"0", "12", "300", "7"},   // no quantity: the rate stays
        {"3", "0", "300", "7"},    // no conversion: the rate stays
        {"3", "1", "10", "3.3333"},
    };
    for (const auto& r : rates) {
        OrderLine typed;
        typed.qty = dec(r.qty);
        typed.conversion = dec(r.conver);
        typed.amount = dec(r.amount);
        typed.rate = dec("7");
        typed.computeRate();
        EXPECT_EQ(typed.rate, dec(r.rate)) << r.qty << " " << r.conver;
    }
}

}  // namespace
}  // namespace purchasing_test
