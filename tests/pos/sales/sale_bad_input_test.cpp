/*
 * Drives `pos::saveSale` directly, with no screen in front, to pin which sales it refuses and
 * which it takes. `refusalOf` builds a sound cash sale of 1000, lets a case change the document or
 * the request, and turns a thrown `core::Error` into its text. Two tables feed it: the first
 * expects a message and still empty sale and payment tables, the second expects no message and one
 * more sale after each case. The cases of a table share one database, so a row written by one case
 * is counted by those after it.
 */
#include "sale_store_fixture.h"

#include "core/error.h"

#include "support/refusal_case.h"

#include <functional>
#include <limits>

namespace {

using pos::SaleDocument;
using pos::SaleSaveRequest;

// The sale store called as imports and tools call it: what it refuses,
// with its message and nothing written, and what it still takes.
class SaleBadInputTest : public SaleStoreTest {
protected:
    // The store's refusal, empty when the sale was saved.
    QString refusalOf(const std::function<void(SaleDocument&, SaleSaveRequest&)>& change)
    {
        // A fresh sale for each call, so a change made by one case can't leak into the next.
        SaleDocument document = cashSale("1000");
        // The request holds the address of `document`, so what `change` does to the document
        // afterwards is what the save sees. The closing `true` is the right to returns, which a
        // case can take away again.
        SaleSaveRequest request{&document, cash("1000"), false, false, user_, true};
        change(document, request);
        try {
            pos::saveSale(*saving_, itemCost_, request);
        } catch (const core::Error& error) {
            // Only `core::Error` counts as a refusal; an exception of another type leaves this
            // method and fails the test.
            return error.description();
        }
        // An empty string means the save went through, which is why the second test expects "" for
        // its cases.
        return {};
    }
    // The money taken by the one payment line.
    static void payBy(SaleSaveRequest& request, const pos::PaymentLine& line)
    {
        // The amount received stays at the 1000 of the original cash payment, so the new line must
        // carry 1000 too. Otherwise the sum of the lines would be refused before the fault the
        // case is after.
        request.payment.lines.clear();
        request.payment.lines.append(line);
    }
    // The cash sale made a return of both its pieces, the money paid back.
    static void toReturn(SaleDocument& document, SaleSaveRequest& request)
    {
        // Line, totals and payment have to agree: -2 pieces at 500 make -1000, and the same -1000
        // is paid back.
        document.lines = {saleLine("A", "-2", "500")};
        document.totals.quantity = dec("-2");
        document.totals.billAmount = dec("-1000");
        request.payment = cash("-1000");
    }
};

// The message is compared in full, so rewording a refusal in the store breaks the case that covers
// it.
TEST_P(SaleBadInputTest, EachBadInputIsRefusedByNameAndNothingIsWritten)
{
    // Makes a credit sale that names customer 42. The cases using it then spoil the customer
    // alone, so the refusal can't come from the type or from a closed customer box.
    const auto credit = [](SaleDocument& d) {
        d.choices.typeId = "CREDIT";
        d.kind.customerEnabled = true;
        d.choices.customerId = 42;
    };
    // Each case spoils one thing in a sale that would otherwise be saved. Unit and conversion are
    // judged as a pair: BOX fails with the line's own conversion of 1, and PCS, though the right
    // unit, fails with 12. A cash sale of 1000 must be paid exactly, so 10 is too little and
    // 1000000 too much.
    const testsupport::RefusalCase<SaleDocument, SaleSaveRequest> cases[] = {
        {"a negative rate", [](SaleDocument& d, SaleSaveRequest&) { d.lines[0].rate = dec("-5"); },
         "Invalid Input. Rate can not be less than zero."},
        {"a quantity of 9 x 10^11", [](SaleDocument& d, SaleSaveRequest&) { d.lines[0].qty = dec("900000000000"); },
         "Quantity is out of range."},
        {"an amount beyond the decimal's range",
         [](SaleDocument& d, SaleSaveRequest&) {
             // The largest value of a signed 64-bit integer, given as raw units instead of being
             // parsed from text as the other figures are.
             d.lines[0].amount = core::Decimal::fromUnits(std::numeric_limits<std::int64_t>::max());
         },
         "Amount is out of range."},
        {"a bill beyond the columns", [](SaleDocument& d, SaleSaveRequest&) { d.totals.billAmount = dec("1e14"); },
         "Bill amount is out of range."},
        {"no date", [](SaleDocument& d, SaleSaveRequest&) { d.choices.docDate = QDate(); },
         "Document date is not a valid date."},
        {"the year 1", [](SaleDocument& d, SaleSaveRequest&) { d.choices.docDate = QDate(1, 1, 1); },
         "Document date is not a valid date."},
        {"the year 9999", [](SaleDocument& d, SaleSaveRequest&) { d.choices.docDate = QDate(9999, 6, 1); },
         "Document date is not a valid date."},
        {"an invoice date of the year 1", [](SaleDocument& d, SaleSaveRequest&) { d.remarks.invoiceDate = QDate(1, 3, 2); },
         "Invoice date is not a valid date."},
        {"an unknown item", [](SaleDocument& d, SaleSaveRequest&) { d.lines[0].itemCode = "ZZ"; }, "Item ZZ not found."},
        {"a unit the item does not have", [](SaleDocument& d, SaleSaveRequest&) { d.lines[0].unit = "BOX"; },
         "Unit BOX with conversion 1 is not a unit of item A."},
        {"its stock unit at a conversion of 12",
         [](SaleDocument& d, SaleSaveRequest&) { d.lines[0].conversion = dec("12"); },
         "Unit PCS with conversion 12 is not a unit of item A."},
        {"location 99", [](SaleDocument& d, SaleSaveRequest&) { d.choices.locId = 99; }, "Location not found."},
        {"customer 777",
         [&](SaleDocument& d, SaleSaveRequest&) {
             // `credit` sets customer 42, so it has to run before the number is replaced.
             credit(d);
             d.choices.customerId = 777;
         },
         "Customer 777 not found."},
        {"an unknown type", [](SaleDocument& d, SaleSaveRequest&) { d.choices.typeId = "XX"; },
         "Transaction type XX not found."},
        {"payment mode 9", [](SaleDocument&, SaleSaveRequest& r) { payBy(r, {"9", "Card", "", "", dec("1000"), 1}); },
         "Payment mode 9 not found."},
        {"1,000,000 received on a bill of 1,000", [](SaleDocument&, SaleSaveRequest& r) { r.payment = cash("1000000"); },
         "You are receiving more amount than total amount to be received."},
        {"less received than a cash sale's bill", [](SaleDocument&, SaleSaveRequest& r) { r.payment = cash("10"); },
         "You are receiving less amount than total amount to be received."},
        {"payment lines that do not make the amount",
         [](SaleDocument&, SaleSaveRequest& r) { r.payment.amountReceived = dec("900"); },
         "Payment lines do not add up to the amount received."},
        {"a cheque dated on no day",
         [](SaleDocument&, SaleSaveRequest& r) { payBy(r, {"1", "Cash", "C-1", "31/02/2026", dec("1000"), 0}); },
         "Cheque date is not a valid date."},
        // The screen's own checks run inside the save too.
        {"no type", [](SaleDocument& d, SaleSaveRequest&) { d.choices.typeId.clear(); },
         "Invalid Input. No transaction type has selected."},
        {"a credit sale without customer",
         [&](SaleDocument& d, SaleSaveRequest&) {
             // Called first for the same reason: run later, it would put customer 42 back and the
             // sale would no longer lack one.
             credit(d);
             d.choices.customerId = 0;
         },
         "Invalid Input. No customer has selected."},
        {"a return without the right",
         [](SaleDocument& d, SaleSaveRequest& r) {
             // The same return is taken in the next test, so the missing right is the one cause of
             // this refusal.
             toReturn(d, r);
             r.saleReturnRight = false;
         },
         "You dont have rights to enter/edit sale returns."},
        {"a location the clerk may not sell from", [](SaleDocument&, SaleSaveRequest& r) { r.user = "omar"; },
         "You are not authorized to sale from this location."},
    };
    for (const auto& c : cases) {
        // `c.what` names the failing case, since the cases share one test body.
        EXPECT_EQ(refusalOf(c.change), c.message) << c.what;
        // Checked after each case, not once at the end, so the first case that writes a sale is
        // the one reported.
        EXPECT_EQ(value("SELECT COUNT(*) FROM PSSALEH").toInt(), 0) << c.what;
        // The payment header is counted as well, because a refusal must not leave a receipt behind
        // without its sale.
        EXPECT_EQ(value("SELECT COUNT(*) FROM PSPYRECH").toInt(), 0) << c.what;
    }
}

// The counterpart of the refusals: input that looks unusual but must pass, so that a stricter
// check in the store doesn't turn away what users enter daily. Each expected message is empty.
TEST_P(SaleBadInputTest, WhatTheScreenTakesTheStoreTakes)
{
    const testsupport::RefusalCase<SaleDocument, SaleSaveRequest> cases[] = {
        {"a cash sale", [](SaleDocument&, SaleSaveRequest&) {}, ""},
        {"an item typed in small letters", [](SaleDocument& d, SaleSaveRequest&) { d.lines[0].itemCode = "a"; }, ""},
        {"a return with the right", toReturn, ""},
        {"a unit of the item's own",
         [&](SaleDocument& d, SaleSaveRequest&) {
             // The unit has to exist before the save looks it up, and `refusalOf` runs the change
             // just ahead of the save. The line then names it in small letters, which must still
             // match CTN.
             testsupport::addUnit(connection(), "A", "CTN", dec("12"));
             d.lines[0].unit = "ctn";
             d.lines[0].conversion = dec("12");
         },
         ""},
        {"a credit sale paid in part",
         [](SaleDocument& d, SaleSaveRequest& r) {
             // 400 received on a bill of 1000 passes for a credit sale, while the cash sale above
             // is refused when it is paid short.
             d.choices.typeId = "CREDIT";
             d.kind.customerEnabled = true;
             d.choices.customerId = 43;
             r.payment = cash("400");
         },
         ""},
    };
    // Sales pile up in the one database, so the expected count goes 1, 2, 3 and on with the cases.
    // It rises even when a case fails, so the counts after a refused sale are off as well.
    int saved = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(refusalOf(c.change), c.message) << c.what;
        EXPECT_EQ(value("SELECT COUNT(*) FROM PSSALEH").toInt(), ++saved) << c.what;
    }
}

// A `TEST_P` body runs only for a suite that has been instantiated with its parameters.
KESTRIX_BOTH_BACKENDS(SaleBadInputTest);

}  // namespace
