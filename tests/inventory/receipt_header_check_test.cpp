/*
 * Runs headerRefusal() on one document at a time and compares the whole refusal with the expected
 * one: message, icon, title and flag. SetUp adds a purchase order and three receipts for the
 * document to refer to, and each case edits a fresh document from the fixture and, if needed, the
 * user. Where a document could fail more than one check, the expected refusal also fixes the order
 * in which the checks run. A default ReceiptRefusal stands for a document that passes.
 */
#include "receipt_store_fixture.h"

#include "inventory/receipts/receipt_header_check.h"

#include <gtest/gtest.h>

#include <functional>

namespace receipts_test {

namespace {

using inventory::receipts::ReceiptHeader;
using inventory::receipts::ReceiptRefusal;
using Icon = ReceiptRefusal::Icon;

class ReceiptHeaderCheckTest : public ReceiptStoreTest {
protected:
    void SetUp() override
    {
        ReceiptStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Order 7 belongs to location 1 and to entry 1 of vendor 02-001-0001. The order cases
        // below vary the location, the entry and the date against this row.
        run("INSERT INTO POH (LocID, DocNo, DocDate, AccountID, SubAccID) VALUES (1, 7, ?, '02-001-0001', 1)",
            {QDate(2026, 3, 10)});
        // Three receipts for the returns to name: 3 has the vendor, 4 has the blank account mask
        // and entry 0 of an opening, and 5 has NULL for date, account and entry. A return against
        // 4 is a supplier mismatch, but one against 5 passes.
        run("INSERT INTO ICRECH (LocID, DocNo, DocDate, AccountID, SubAccID) VALUES"
            " (1, 3, ?, '02-001-0001', 1), (1, 4, ?, '__-___-____', 0), (1, 5, NULL, NULL, NULL)",
            {QDate(2026, 3, 8), QDate(2026, 3, 1)});
    }
};

TEST_P(ReceiptHeaderCheckTest, TheFirstFailingCheckIsTold)
{
    // value_or(none) below turns an empty result into this value, so passing and failing cases go
    // through the same comparison.
    const ReceiptRefusal none{};
    // Of the refusals in this test, this is the one with the last flag set. Dropping the flag in
    // the code under test would fail the object comparison even with the right message.
    const ReceiptRefusal emptySupplier{"Empty supplier can not be allowed.", Icon::Exclamation, {}, true};
    const ReceiptRefusal notVendor{
        "Account Code not found in chart of account or Account code has not set to Vendor account.", Icon::Exclamation};
    // Unknown documents are told with a Critical icon and the title "Error", mismatches with
    // Exclamation and no title. noReceipt and receiptMismatch below follow the same split.
    const ReceiptRefusal noOrder{"Invalid Entry. Purchase order not found.", Icon::Critical, "Error"};
    const ReceiptRefusal orderMismatch{
        "Invalid Entry. Supplier is mismatching with Purchase Order Supplier or Date is invalid.", Icon::Exclamation};
    const ReceiptRefusal noReceipt{"Invalid Entry. Receipt Number not found.", Icon::Critical, "Error"};
    const ReceiptRefusal receiptMismatch{"Supplier is mismatching with Receipt Number Supplier", Icon::Exclamation};
    using Edit = std::function<void(ReceiptDocument&, QString&)>;
    // The edit also receives the user, since the location check depends on who is saving. In the
    // last two cases a quantity of 0.004 counts as none and gives an empty voucher, while -1
    // passes the header check; the store refuses negative quantities itself, as the bad input
    // tests show.
    const struct {
        const char* name;
        DocumentType type;
        Edit edit;
        ReceiptRefusal refusal;
    } cases[] = {
        {"a sound receipt", DocumentType::Receipt, [](ReceiptDocument&, QString&) {}, none},
        {"location 0", DocumentType::Receipt, [](ReceiptDocument& r, QString&) { r.header.locId = 0; },
         {"Location not found.", Icon::Exclamation}},
        {"no such location", DocumentType::Opening, [](ReceiptDocument& r, QString&) { r.header.locId = 9; },
         {"Location not found.", Icon::Exclamation}},
        {"a location not the user's", DocumentType::Receipt, [](ReceiptDocument& r, QString&) { r.header.locId = 2; },
         {"You are not authorized this location.", Icon::Information, "Find Loc"}},
        {"no vendor", DocumentType::Receipt, [](ReceiptDocument& r, QString&) { r.header.accountId = "__-___-____"; },
         emptySupplier},
        {"no vendor number", DocumentType::Return, [](ReceiptDocument& r, QString&) { r.header.subAccId.reset(); },
         emptySupplier},
        {"an opening needs none", DocumentType::Opening,
         [](ReceiptDocument& r, QString&) {
             // The same blank mask and missing entry number give emptySupplier on a receipt or a
             // return; an opening has no supplier to ask for.
             r.header.accountId = "__-___-____";
             r.header.subAccId.reset();
         },
         none},
        {"a customer account", DocumentType::Receipt, [](ReceiptDocument& r, QString&) { r.header.accountId = "01-001-0001"; },
         notVendor},
        {"an unknown entry", DocumentType::Receipt, [](ReceiptDocument& r, QString&) { r.header.subAccId = 9; },
         {"Sub Ledger Code Code not found.", Icon::Exclamation}},
        {"an account without sub ledger", DocumentType::Receipt,
         [](ReceiptDocument& r, QString&) {
             // This account keeps no sub ledger, so entry 0 is accepted. On the fixture's own
             // vendor account the entry is looked up, and 9 is refused as not found.
             r.header.accountId = "02-001-0002";
             r.header.subAccId = 0;
         },
         none},
        {"the order's day", DocumentType::Receipt, [](ReceiptDocument& r, QString&) { r.header.poDocNo = 7; }, none},
        {"before the order", DocumentType::Receipt,
         [](ReceiptDocument& r, QString&) {
             // One day before the order's 10 March is enough to be refused; the date of the order
             // itself is allowed.
             r.header.poDocNo = 7;
             r.header.docDate = QDate(2026, 3, 9);
         },
         orderMismatch},
        {"another vendor's order", DocumentType::Receipt,
         [](ReceiptDocument& r, QString&) {
             // The account stays the same and the entry alone differs, so the order's supplier is
             // compared by both account and entry.
             r.header.poDocNo = 7;
             r.header.subAccId = 2;
         },
         orderMismatch},
        {"no such order", DocumentType::Return, [](ReceiptDocument& r, QString&) { r.header.poDocNo = 8; }, noOrder},
        {"an order of another location", DocumentType::Receipt,
         [](ReceiptDocument& r, QString& user) {
             // Order numbers count within a location: 7 exists at location 1 and not at 2. ADMIN
             // is needed because STORE may not use location 2 and would be stopped by the
             // authorization check before the order is looked at.
             r.header.poDocNo = 7;
             r.header.locId = 2;
             user = "ADMIN";
         },
         noOrder},
        {"against a receipt", DocumentType::Return, [](ReceiptDocument& r, QString&) { r.header.recDocNo = 3; }, none},
        {"no such receipt", DocumentType::Return, [](ReceiptDocument& r, QString&) { r.header.recDocNo = 6; }, noReceipt},
        {"against an opening", DocumentType::Return, [](ReceiptDocument& r, QString&) { r.header.recDocNo = 4; },
         receiptMismatch},
        {"against a receipt of nulls", DocumentType::Return, [](ReceiptDocument& r, QString&) { r.header.recDocNo = 5; }, none},
        {"a receipt ignores the receipt box", DocumentType::Receipt, [](ReceiptDocument& r, QString&) { r.header.recDocNo = 6; },
         none},
        {"no quantity", DocumentType::Receipt, [](ReceiptDocument& r, QString&) { r.lines[0].quantity = dec("0.004"); },
         {"Empty voucher can not be saved.", Icon::Exclamation}},
        {"a negative quantity passes", DocumentType::Receipt, [](ReceiptDocument& r, QString&) { r.lines[0].quantity = -1; },
         none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so the one that switches to ADMIN does not affect those after
        // it.
        QString user = "STORE";
        ReceiptDocument document = receipt(c.type);
        c.edit(document, user);
        // A new Inventory for each case keeps anything it may hold from reaching the next one. It
        // needs its connection before headerRefusal() uses it.
        common::Inventory inventory;
        inventory.setConnection(&connection());
        const auto refusal =
            inventory::receipts::headerRefusal(connection(), inventory, user, document);
        // The text is compared on its own first, as std::string, so that a failure prints the two
        // messages. The object comparison after it reports no more than true or false.
        EXPECT_EQ(refusal.value_or(none).message.toStdString(), c.refusal.message.toStdString());
        EXPECT_TRUE(refusal.value_or(none) == c.refusal);
    }
}

KESTRIX_BOTH_BACKENDS(ReceiptHeaderCheckTest);

}  // namespace

}  // namespace receipts_test
