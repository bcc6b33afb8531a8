/*
 * Feeds the receipt store one wrong value at a time and compares the error it throws with the
 * expected message, then checks that both receipt tables are still empty. A last test sends input
 * the store must accept. Both go through refusalOf, which builds a good receipt, lets the case
 * change it and saves it in the ordinary or the post-dated way.
 */
#include "receipt_store_fixture.h"

#include "core/error.h"

#include "support/refusal_case.h"

#include <functional>

namespace {

using pos::ReceiptDocument;

// The payment receipt store called as imports and tools call it: what it
// refuses, with its message and nothing written, and what it still takes.
class ReceiptBadInputTest : public ReceiptStoreTest {
protected:
    // The store's refusal, empty when the receipt was saved.
    QString refusalOf(const std::function<void(ReceiptDocument&)>& change, bool allowRefund = false,
                      bool postDated = false)
    {
        // The starting receipt is one the store accepts, as the last test shows with a change that
        // does nothing, so a refusal can only come from the case's own change.
        ReceiptDocument receipt = receiptOf("CS", {cash("500")});
        change(receipt);
        pos::ReceiptStore store(connection(), "ayesha", allowRefund);
        try {
            if (postDated)
                store.savePostDated(receipt);
            else
                store.save(receipt);
        } catch (const core::Error& error) {
            return error.description();
        }
        // Only a thrown core::Error counts as a refusal; the outcome returned by the save is not
        // looked at, which is why the accepting test also counts the rows.
        return {};
    }
    static void pay(ReceiptDocument& receipt, const pos::PaymentLine& line)
    {
        // The 500 in cash is dropped first, so the line under test is the only one on the receipt.
        receipt.lines.clear();
        receipt.lines.append(line);
    }
};

TEST_P(ReceiptBadInputTest, EachBadInputIsRefusedByNameAndNothingIsWritten)
{
    const testsupport::RefusalCase<ReceiptDocument> cases[] = {
        {"an unknown location", [](ReceiptDocument& r) { r.locId = 99; }, "Location 99 not found."},
        {"an unknown customer location", [](ReceiptDocument& r) { r.custLocId = 99; }, "Customer location 99 not found."},
        {"an unknown type", [](ReceiptDocument& r) { r.typeId = "XX"; }, "Transaction type XX not found."},
        {"customer 777", [](ReceiptDocument& r) { r.custId = 777; }, "Customer 777 not found."},
        {"payment mode 9", [](ReceiptDocument& r) { pay(r, {"9", "Card", {}, {}, money("500"), 1}); },
         "Payment mode 9 not found."},
        {"sale 55", [](ReceiptDocument& r) { r.docNo = 55; }, "Sale 55 not found."},
        {"no date", [](ReceiptDocument& r) { r.docDate = QDate(); }, "Document date is not a valid date."},
        {"the year 1", [](ReceiptDocument& r) { r.docDate = QDate(1, 1, 1); }, "Document date is not a valid date."},
        {"the year 9999", [](ReceiptDocument& r) { r.docDate = QDate(9999, 1, 1); },
         "Document date is not a valid date."},
        {"a cheque dated on no day",
         [](ReceiptDocument& r) { pay(r, {"2", "Cheque", "C-1", "31/02/2026", money("500"), 2}); },
         "Cheque date is not a valid date."},
        {"an amount beyond the columns", [](ReceiptDocument& r) { pay(r, cash("1e12")); }, "Amount is out of range."},
        {"a surcharge beyond the columns", [](ReceiptDocument& r) { r.surcharge = money("1e11"); },
         "Surcharge is out of range."},
        {"a negative amount without the right", [](ReceiptDocument& r) { pay(r, cash("-500")); },
         "You dont have rights to refund payment."},
        // The screen's own checks run inside the save too.
        {"no customer location", [](ReceiptDocument& r) { r.custLocId = 0; }, "Customer Location must be selected."},
        {"no type", [](ReceiptDocument& r) { r.typeId.clear(); }, "No transaction type has selected."},
        {"no customer", [](ReceiptDocument& r) { r.custId = 0; }, "Customer ID must be entered."},
        {"nothing received", [](ReceiptDocument& r) { r.lines.clear(); }, "Empty voucher can not be saved."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusalOf(c.change), c.message) << c.what;
        // The post-dated save has to refuse the same input in the same words.
        EXPECT_EQ(refusalOf(c.change, false, true), c.message) << c.what << ", post-dated";
        // Counted after both attempts, so a header or line written before either refusal would
        // show up here.
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECH"), 0) << c.what;
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECD"), 0) << c.what;
    }
}

TEST_P(ReceiptBadInputTest, WhatTheScreenTakesTheStoreTakes)
{
    // The case with docNo 55 needs this sale; without it the store answers "Sale 55 not found."
    sale(1, 55, "CS", 3, "500");
    EXPECT_EQ(refusalOf([](ReceiptDocument&) {}), "");
    EXPECT_EQ(refusalOf([](ReceiptDocument& r) { pay(r, cash("-500")); }, true), "");
    EXPECT_EQ(refusalOf([](ReceiptDocument& r) { r.docNo = 55; }), "");
    EXPECT_EQ(refusalOf([](ReceiptDocument& r) { r.typeId = "cs"; }), "");
    // Four accepted receipts leave four headers, including the refund made with the right and the
    // type typed as "cs".
    EXPECT_EQ(countOf("SELECT COUNT(*) FROM PSPYRECH"), 4);
}

KESTRIX_BOTH_BACKENDS(ReceiptBadInputTest);

}  // namespace
