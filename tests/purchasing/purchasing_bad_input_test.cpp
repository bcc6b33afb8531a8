/*
 * Hands the order and requisition stores good documents spoiled by one change each, and checks the
 * refusal's message and that no row reached the header and lines tables. orderRefusal() and
 * requisitionRefusal() build the good document, apply the change and save it straight through the
 * store, with no screen in between. The last test turns this round: the unchanged documents are
 * accepted, so the refusals come from the changes alone.
 */
#include "purchasing_fixture.h"

#include "database/item_by_any_code.h"
#include "purchasing/orders/order_store.h"
#include "purchasing/requisitions/requisition_store.h"
#include "support/decimal_literal.h"
#include "support/refusal_case.h"

namespace purchasing_test {
namespace {

using purchasing::orders::OrderDocument;
using purchasing::orders::OrderLine;
using purchasing::orders::OrderStore;
using purchasing::requisitions::RequisitionDocument;
using purchasing::requisitions::RequisitionLine;
using purchasing::requisitions::RequisitionStore;

// The order and requisition stores called as imports and tools call them:
// each bad input refused with its message, nothing written.
class PurchasingBadInputTest : public PurchasingTest {
protected:
    // Returns the message, or an empty string when the order was saved. The change runs last, on a
    // line whose amount (2 x 12 x 10 = 240) and taxes are already worked out, and nothing here
    // recomputes them: a case that alters only the quantity, rate or item hands the store the old
    // figures beside the new one.
    QString orderRefusal(const std::function<void(OrderDocument&)>& change)
    {
        OrderDocument document;
        document.header.locId = 1;
        document.header.docDate = kMarch5;
        document.header.accountId = kVendors;
        document.header.subAccId = "1";
        OrderLine& line = document.lines.emplace_back();
        line.itemId = kSoap;
        line.unit = "Ctn";
        line.conversion = dec("12");
        line.qty = dec("2");
        line.rate = dec("10");
        // The result is used unchecked, so kSoap must be in the item master; the fixture's SetUp()
        // puts it there.
        const auto item = database::findItemByAnyCode(connection(), kSoap);
        line.takeTaxesOf(&*item);
        line.computeAmount();
        line.computeTax(true);
        change(document);
        OrderStore store(connection());
        const auto saved = store.save(document, "ALI");
        return saved.refusal ? saved.refusal->message : QString();
    }
    QString requisitionRefusal(const std::function<void(RequisitionDocument&)>& change)
    {
        RequisitionDocument document;
        document.header.locId = 1;
        document.header.docDate = kMarch5;
        RequisitionLine line{kSoap, {}, "Ctn", dec("12"), dec("3"), {}, dec("12"), {}};
        // The required quantity is worked out before the change, so a case can blank it and have
        // it reach the store blank.
        line.computeRequired();
        document.lines.push_back(line);
        change(document);
        RequisitionStore store(connection());
        const auto saved = store.save(document, "ALI");
        return saved.refusal ? saved.refusal->message : QString();
    }
    // Table names cannot be bound as query parameters, so they are put into the text. Counts are
    // never negative, so a sum of 0 means both tables are empty.
    int rows(const char* header, const char* lines)
    {
        return value(QString("SELECT COUNT(*) FROM %1").arg(header)).toInt() +
               value(QString("SELECT COUNT(*) FROM %1").arg(lines)).toInt();
    }
};

TEST_P(PurchasingBadInputTest, EachBadOrderIsRefusedByNameAndNothingIsWritten)
{
    // The customers' account is in the chart but has slType 2, while the two accounts that pass as
    // vendors have 1 and 3. Sub-ledger 9 is refused because the fixture gives the vendors' account
    // just 1 and 2.
    const testsupport::RefusalCase<OrderDocument> cases[] = {
        {"no date", [](OrderDocument& d) { d.header.docDate = QDate(); }, "Document date is not a valid date."},
        {"the year 1", [](OrderDocument& d) { d.header.docDate = QDate(1, 1, 1); }, "Document date is not a valid date."},
        {"the year 9999", [](OrderDocument& d) { d.header.docDate = QDate(9999, 3, 5); },
         "Document date is not a valid date."},
        {"an arrival in the year 1", [](OrderDocument& d) { d.header.arrivalDate = QDate(1, 3, 5); },
         "Arrival date is not a valid date."},
        {"location 0", [](OrderDocument& d) { d.header.locId = 0; }, "Location 0 not found."},
        {"location 77", [](OrderDocument& d) { d.header.locId = 77; }, "Location 77 not found."},
        {"an account not in the chart", [](OrderDocument& d) { d.header.accountId = "09-009-0009"; },
         "Account Code not found in chart of account or Account code has not set to Vendor account."},
        {"a customers' account", [](OrderDocument& d) { d.header.accountId = "03-001-0001"; },
         "Account Code not found in chart of account or Account code has not set to Vendor account."},
        {"a sub-ledger of no account", [](OrderDocument& d) { d.header.subAccId = "9"; },
         "Sub Ledger Code Code not found."},
        {"a sub-ledger under an account without them",
         [](OrderDocument& d) {
             // The sole supplier keeps no sub ledgers, so code 1 is refused here, while 0 is
             // accepted for it in the last test.
             d.header.accountId = kSupplier;
             d.header.subAccId = "1";
         },
         "Sub Ledger Code Code not found."},
        {"an item not in the master", [](OrderDocument& d) { d.lines[0].itemId = "09-09-09-0009"; },
         "Item 09-09-09-0009 not found."},
        {"a quantity of 10^12", [](OrderDocument& d) { d.lines[0].qty = dec("1000000000000"); },
         "Quantity is out of range."},
        {"a rate of 10^11", [](OrderDocument& d) { d.lines[0].rate = dec("100000000000"); }, "Rate is out of range."},
        {"a stock quantity beyond the columns",
         [](OrderDocument& d) {
             // 10^10 cartons of 12 are 1.2 x 10^11 pieces, so it is the converted quantity that is
             // too large. Clearing the rate and amount keeps a huge price out of the case and
             // leaves the quantity as the thing to refuse.
             d.lines[0].qty = dec("10000000000");
             d.lines[0].rate = d.lines[0].amount = {};
         },
         "Quantity is out of range."},
        // The screen's own checks still run in the save.
        {"no supplier", [](OrderDocument& d) { d.header.accountId.clear(); }, "Empty supplier can not be allowed."},
        {"no quantity", [](OrderDocument& d) { d.lines[0].qty = {}; }, "Empty voucher can not be saved."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orderRefusal(c.change), c.message) << c.what;
        // The cases of one test share a database, so a row left by one of them would also fail
        // this check for those after it.
        EXPECT_EQ(rows("POH", "POD"), 0) << c.what;
    }
}

TEST_P(PurchasingBadInputTest, EachBadRequisitionIsRefusedByNameAndNothingIsWritten)
{
    const testsupport::RefusalCase<RequisitionDocument> cases[] = {
        {"no date", [](RequisitionDocument& d) { d.header.docDate = QDate(); }, "Document date is not a valid date."},
        {"the year 1", [](RequisitionDocument& d) { d.header.docDate = QDate(1, 1, 1); },
         "Document date is not a valid date."},
        {"an arrival in the year 9999", [](RequisitionDocument& d) { d.header.arrivalDate = QDate(9999, 1, 1); },
         "Arrival date is not a valid date."},
        {"location 0", [](RequisitionDocument& d) { d.header.locId = 0; }, "Location 0 not found."},
        {"location 77", [](RequisitionDocument& d) { d.header.locId = 77; }, "Location 77 not found."},
        {"an item not in the master", [](RequisitionDocument& d) { d.lines[0].itemId = "09-09-09-0009"; },
         "Item 09-09-09-0009 not found."},
        {"a quantity of 10^11", [](RequisitionDocument& d) { d.lines[0].qty = dec("100000000000"); },
         "Quantity is out of range."},
        {"stock in hand beyond the columns", [](RequisitionDocument& d) { d.lines[0].qtyInHand = dec("1e14"); },
         "Quantity in hand is out of range."},
        {"no quantity required", [](RequisitionDocument& d) { d.lines[0].qtyRequired = {}; },
         "Empty voucher can not be saved."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(requisitionRefusal(c.change), c.message) << c.what;
        EXPECT_EQ(rows("REQH", "REQD"), 0) << c.what;
    }
}

TEST_P(PurchasingBadInputTest, WhatTheScreensTakeTheStoresTake)
{
    EXPECT_EQ(orderRefusal([](OrderDocument&) {}), "");
    EXPECT_EQ(orderRefusal([](OrderDocument& d) {
                  d.header.accountId = kSupplier;
                  d.header.subAccId = "0";
                  d.lines[0].itemId = "01-01-01-0001";
              }),
              "");
    EXPECT_EQ(requisitionRefusal([](RequisitionDocument&) {}), "");
    // Two orders and one requisition were accepted above; the counts show that an empty refusal
    // goes with a written header.
    EXPECT_EQ(value("SELECT COUNT(*) FROM POH").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQH").toInt(), 1);
}

KESTRIX_BOTH_BACKENDS(PurchasingBadInputTest);

}  // namespace
}  // namespace purchasing_test
