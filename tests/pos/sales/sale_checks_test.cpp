/*
 * Asks `pos::SaleChecks` for its first refusal without saving the sale under test, so the order of
 * the checks can be pinned along with their messages. The fixture adds the rows that the refusals
 * depend on: a second location, a type without collection type and an existing hire sale. The
 * large table changes a sound cash sale case by case, and two further tests look at the stock
 * check, once with a broken query and once with real stock movements.
 */
#include "sale_store_fixture.h"

#include "common/inventory.h"
#include "database/opening_document.h"
#include "pos/sales/sale_checks.h"

#include <functional>

namespace {

using pos::SaleCheckInput;
using pos::SaleDocument;

// Location 2 exists but isn't open to `ayesha`, which separates "not authorized" from "not found".
// Hire sale 5 of customer 42 is both the sale that blocks a second one and the sale that the
// return cases name.
class SaleChecksTest : public SaleStoreTest {
protected:
    // Runs after the base set-up, whose connection the inserts below need.
    void SetUp() override
    {
        SaleStoreTest::SetUp();
        // A skip or a fatal failure in the base set-up ends that function alone, so it has to be
        // asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        insertLocation(2, "Branch");
        // This type gets no collection type at location 1, and the "type without collection type"
        // case relies on that.
        insertTransactionType("GIFT", "GIFT", 0);
        // Customer 42's hire sale 5 with its plan.
        run("INSERT INTO PSSALEH (LocID, DocNo, TypeID, CustID) VALUES (1, 5, 'HIRE', 42)");
        run("INSERT INTO PSINSTLH (LocID, DocNo, CustID, TypeID) VALUES (1, 5, 42, 'HIRE')");
        // The inventory reads through the connection of the test, so it sees the rows the tests
        // write.
        inventory_.setConnection(&connection());
    }

    common::Inventory inventory_;
};

// Where a document has two faults, the message shows which check runs first.
TEST_P(SaleChecksTest, TheFirstFailingCheckIsTold)
{
    using Change = std::function<void(SaleDocument&, SaleCheckInput&)>;
    // Turns the sale into a return of one piece by customer 42, numbered 9, with the right granted
    // and no sold document named. On its own it is refused for the missing number; the cases below
    // add or spoil one thing each after calling it.
    const auto hireReturn = [](SaleDocument& d, SaleCheckInput& in) {
        d = hireSale(42);
        d.lines = {saleLine("A", "-1", "500")};
        d.totals.quantity = dec("-1");
        d.choices.docNo = 9;
        in.rules.saleReturnRight = true;
    };
    const struct {
        const char* what;
        Change change;
        const char* message;
    } cases[] = {
        {"a cash sale", [](SaleDocument&, SaleCheckInput&) {}, ""},
        {"no location", [](SaleDocument& d, SaleCheckInput&) { d.choices.locId = 0; }, "Location not found."},
        {"an unknown location", [](SaleDocument& d, SaleCheckInput&) { d.choices.locId = 9; }, "Location not found."},
        {"a location without the right", [](SaleDocument& d, SaleCheckInput&) { d.choices.locId = 2; },
         "You are not authorized to sale from this location."},
        {"stock before the header",
         [](SaleDocument& d, SaleCheckInput& in) {
             // Two faults at once: the type is missing and the stock is short. The stock message
             // is expected, so the stock check must stay ahead of the header checks.
             d.choices.typeId.clear();
             in.rules.negativeStockAllowed = false;
         },
         "Item A has not in balance and Negative Inventory not allowed."},
        {"no type", [](SaleDocument& d, SaleCheckInput&) { d.choices.typeId.clear(); },
         "Invalid Input. No transaction type has selected."},
        {"a type without collection type", [](SaleDocument& d, SaleCheckInput&) { d.choices.typeId = "GIFT"; },
         "Transaction type must exist in collection types setup for [1] location."},
        {"no customer", [](SaleDocument& d, SaleCheckInput&) { d = creditSale("1000", 0); },
         "Invalid Input. No customer has selected."},
        {"a second hire sale", [](SaleDocument& d, SaleCheckInput&) { d = hireSale(42); },
         "Customer is already exist and availed installments."},
        {"the hire sale re-saved",
         [](SaleDocument& d, SaleCheckInput& in) {
             // Customer 42 already has hire sale 5, but this document is sale 5 itself being
             // edited, so it doesn't count as a second one.
             d = hireSale(42);
             d.choices.docNo = 5;
             in.editing = true;
         },
         ""},
        {"a second hire sale by ADMIN",
         [](SaleDocument& d, SaleCheckInput& in) {
             d = hireSale(42);
             // The same document is refused for `ayesha` two cases up; the user name ADMIN alone
             // lifts that rule.
             in.user = "ADMIN";
         },
         ""},
        {"an empty sale",
         [](SaleDocument& d, SaleCheckInput&) {
             d.lines.clear();
             d.totals = {};
         },
         "Invalid Operation. Empty document can not be saved."},
        {"instalments off the net receivable",
         [](SaleDocument& d, SaleCheckInput&) {
             // Customer 43 has no hire sale yet, so the check for a second one passes and the
             // instalment check is reached. Dropping the last instalment leaves the schedule short
             // of the net receivable.
             d = hireSale(43);
             d.schedule.pop_back();
         },
         "Installments do not match Net Receivable. Create installments again."},
        {"a hire return without its sale", hireReturn,
         "You must select sold document no. for sale return of hire sale."},
        {"a hire return of itself",
         [&](SaleDocument& d, SaleCheckInput& in) {
             hireReturn(d, in);
             // Number 9 is the number of the return itself.
             in.returnedSaleNo = 9;
         },
         "Invalid Input, sale document no. and return sold document no. are same."},
        {"a hire return of another customer's sale",
         [&](SaleDocument& d, SaleCheckInput& in) {
             hireReturn(d, in);
             // Sale 5 belongs to customer 42, so customer 43 gets the same message as a return
             // that names no sale.
             d.choices.customerId = 43;
             in.returnedSaleNo = 5;
         },
         "You must select sold document no. for sale return of hire sale."},
        {"a hire return of his sale",
         [&](SaleDocument& d, SaleCheckInput& in) {
             hireReturn(d, in);
             in.returnedSaleNo = 5;
         },
         ""},
        {"a return without the right",
         [&](SaleDocument& d, SaleCheckInput& in) {
             hireReturn(d, in);
             in.returnedSaleNo = 5;
             // Taken away after `hireReturn`, which grants it; the case before shows the same
             // return passing with the right.
             in.rules.saleReturnRight = false;
         },
         "You dont have rights to enter/edit sale returns."},
    };
    for (const auto& c : cases) {
        SaleDocument document = cashSale("1000");
        // The cases start as a new sale with no sold document, negative stock allowed and no right
        // to returns. A case that needs another rule sets it itself.
        SaleCheckInput input{&document, false, 0, {false, true, false}, "ayesha"};
        c.change(document, input);
        input.document = &document;
        pos::SaleChecks checks(connection(), inventory_, itemCost_);
        const auto refusal = checks.firstRefusal(input);
        // No refusal becomes a null `QString`, which compares equal to the "" in the table.
        EXPECT_EQ(refusal ? refusal->message : QString(), c.message) << c.what;
    }
}

// A stock figure that can't be read must stop the sale instead of passing for enough stock.
TEST_P(SaleChecksTest, AFailingStockQueryRefusesTheSale)
{
    // With the table of sale lines under another name, the stock query has nothing to read from.
    // Negative stock is not allowed in this input, so the balance matters.
    run("ALTER TABLE PSSALED RENAME TO PSSALEDGONE");
    SaleDocument document = cashSale("1000");
    SaleCheckInput input{&document, false, 0, {false, false, false}, "ayesha"};
    const auto refusal = pos::SaleChecks(connection(), inventory_, itemCost_).firstRefusal(input);
    ASSERT_TRUE(refusal);
    // The icon is checked and the text left open.
    EXPECT_EQ(refusal->icon, platform::MessageIcon::Critical);
    // Puts the table back under its name for whatever uses this database next.
    run("ALTER TABLE PSSALEDGONE RENAME TO PSSALED");
}

// Five fans received, sale 1 took two: a new sale of four finds three, and
// sale 1 edited finds its own two back.
TEST_P(SaleChecksTest, TheStockOfANewSaleCountsEverySaleAlreadyMade)
{
    database::writeOpeningDocument(connection(),
                                   {1, QDate(2026, 3, 1), "clerk", {{"A", "PCS", dec("1"), dec("5"), dec("100"), dec("500")}}});
    // Has to succeed: without these two pieces gone, five would be left and the new sale of four
    // would pass.
    ASSERT_TRUE(save(cashSale("1000"), cash("1000")).saved);
    // Number 0 stands for a sale not yet numbered. 5 - 2 leaves 3, too few for 4; edited as sale
    // 1, its own 2 come back and 5 cover the 4.
    const struct {
        int docNo;
        const char* message;
    } cases[] = {
        {0, "Item A has not in balance and Negative Inventory not allowed."},
        {1, ""},
    };
    for (const auto& c : cases) {
        SaleDocument document = cashSale("2000");
        document.lines = {saleLine("A", "4", "500")};
        document.totals.quantity = dec("4");
        document.choices.docNo = c.docNo;
        // The editing flag follows the number, so the second case is judged as a change to sale 1
        // and not as a new sale.
        SaleCheckInput input{&document, c.docNo != 0, 0, {false, false, false}, "ayesha"};
        const auto refusal = pos::SaleChecks(connection(), inventory_, itemCost_).firstRefusal(input);
        EXPECT_EQ(refusal ? refusal->message : QString(), c.message) << "sale " << c.docNo;
    }
}

KESTRIX_BOTH_BACKENDS(SaleChecksTest);

}  // namespace
