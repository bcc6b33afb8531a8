/*
 * Checks which reports the completion of a receipt prints, in what order, and with which
 * parameters and copies. The fixture gives one customer two hire sales with plans and item lines;
 * each test stores receipt 5, describes it again as a StoredReceipt and passes that to
 * completionReports. The first test compares file names only, the second whole reports.
 */
#include "receipt_store_fixture.h"

#include "pos/receipts/receipt_printing.h"
#include "support/builders/collection_type.h"
#include "support/builders/item.h"

#include <gtest/gtest.h>

namespace {

// Customer 3 of "HIRE" at location 1 with two plans and five sale lines.
class ReceiptPrintingTest : public ReceiptStoreTest {
protected:
    void SetUp() override
    {
        ReceiptStoreTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // HIRE is a hire type and WSCR is not; both names also steer the choice of report file.
        testsupport::CollectionType(1, "HIRE", kControl).hireSale().insert(connection());
        testsupport::CollectionType(1, "WSCR", kControl).insert(connection());
        for (const auto& [item, name] : {std::pair{"F1", "Fan"}, std::pair{"T1", "Table"}, std::pair{"C1", "Chair"}})
            testsupport::Item(item).description(name).insert(connection());
        // These two sales and their plans give the slip its totals: sales of 1200 + 800 = 2000,
        // hire charges of 300 + 100 = 400 and advances of 200 + 100 = 300.
        sale(1, 20, "HIRE", 3, "1200");
        sale(1, 21, "HIRE", 3, "800");
        plan(1, 20, "HIRE", 3, {.bill = "1200", .advance = "200", .hire = "300"});
        plan(1, 21, "HIRE", 3, {.bill = "800", .advance = "100", .hire = "100"});
        // The slip lists these lines in this order and keeps Fan and Chair apart for each sale, so
        // a change here also changes the ITEM and QTY texts expected below.
        for (const auto& [docNo, item, qty] : {std::tuple{20, "F1", 1}, std::tuple{20, "T1", 2},
                                               std::tuple{20, "C1", 4}, std::tuple{21, "F1", 1},
                                               std::tuple{21, "C1", 2}})
            run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Qty) VALUES (?, 1, ?, ?)", {docNo, item, qty});
    }

    // Builds the description only and writes no row, so the receipt itself must be inserted
    // separately. A saleNo of 0 makes a receipt that belongs to no sale.
    pos::StoredReceipt stored(int recId, const char* type, int saleNo, bool hire, const char* surcharge = "0",
                              const char* service = "0")
    {
        pos::StoredReceipt receipt;
        receipt.locId = 1;
        receipt.recId = recId;
        receipt.custLocId = 1;
        receipt.typeId = type;
        receipt.custId = 3;
        receipt.docNo = saleNo;
        receipt.hireSale = hire;
        receipt.surcharge = money(surcharge);
        receipt.serviceCharges = money(service);
        return receipt;
    }
};

TEST_P(ReceiptPrintingTest, WhatACompletionPrints)
{
    receipt(1, 5, "HIRE", 3, {.total = "500"});
    const pos::ReceiptPrintSettings settings{"1 Mall Road", "Lahore", "STR-77", 2, 3};
    // A receipt with a sale prints an invoice, and its type picks the file: HIRE gets PSINV2.RPT
    // even when not flagged as a hire sale. One without a sale prints a slip for HIRE but nothing
    // for CS. A surcharge or service charge adds the second slip, and "hire" in small letters gets
    // a different slip file.
    const struct {
        const char* what;
        pos::StoredReceipt receipt;
        QStringList files;
    } cases[] = {
        {"a hire sale's receipt", stored(5, "HIRE", 20, true), {"PSINV2.RPT"}},
        {"a sale's receipt of WSCR", stored(5, "WSCR", 20, false), {"PSINV.RPT"}},
        {"a sale's receipt of another type", stored(5, "CS", 20, false), {"PSINV1.RPT"}},
        {"a sale's receipt of HIRE not a hire type", stored(5, "HIRE", 20, false, "5"),
         {"PSINV2.RPT", "PSPySlipN.rpt", "PSPySlipO.rpt"}},
        {"a free HIRE receipt", stored(5, "HIRE", 0, true), {"PSPySlipN.rpt"}},
        {"with a surcharge", stored(5, "HIRE", 0, true, "25"), {"PSPySlipN.rpt", "PSPySlipO.rpt"}},
        {"with service charges", stored(5, "HIRE", 0, true, "0", "10"), {"PSPySlipN.rpt", "PSPySlipO.rpt"}},
        {"typed in small letters", stored(5, "hire", 0, true), {"PSPySlip.rpt"}},
        {"a free receipt of another type", stored(5, "CS", 0, true), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList files;
        for (const pos::ReceiptReport& report : pos::completionReports(connection(), c.receipt, settings))
            files << report.file;
        // The lists are compared in order, so the invoice must come before the slips.
        EXPECT_EQ(files, c.files);
    }
}

TEST_P(ReceiptPrintingTest, TheParametersOfTheInvoiceAndTheSlips)
{
    receipt(1, 5, "HIRE", 3, {.total = "500"});
    const pos::ReceiptPrintSettings settings{"1 Mall Road", "Lahore", "STR-77", 2, 3};
    const std::vector<pos::ReceiptReport> invoice =
        pos::completionReports(connection(), stored(5, "WSCR", 20, false), settings);
    ASSERT_EQ(invoice.size(), 1u);
    // Both ends of the document range are sale 20, not receipt 5, so just that invoice is printed.
    // The copies are the 2 from the settings, while the slips below take the 3.
    EXPECT_EQ(invoice[0], (pos::ReceiptReport{"PSINV.RPT",
                                              "Sales Invoice",
                                              {{"ADDRESS1", "1 Mall Road"},
                                               {"ADDRESS2", "Lahore"},
                                               {"SREG", "STR-77"},
                                               {"FROMDOC", 20LL},
                                               {"TODOC", 20LL},
                                               {"FROMLOC", 1LL},
                                               {"TOLOC", 1LL}},
                                              2,
                                              true}));

    // The surcharge of 25 is there to bring out both slips; it enters none of the expected
    // figures. The bill is 2000 + 400 = 2400, and the advances of 300 are shown but not taken off
    // the balance of 1900.
    const std::vector<pos::ReceiptReport> slips =
        pos::completionReports(connection(), stored(5, "HIRE", 0, true, "25"), settings);
    ASSERT_EQ(slips.size(), 2u);
    // His sales 2000 and hire charges 400, less the receipt of 500.
    const common::VReport::Entries expected{{"CURBAL", QVariant::fromValue(money("1900"))},
                                            {"LOCID", 1LL},
                                            {"RECID", 5LL},
                                            {"BILLAMT", QVariant::fromValue(money("2400"))},
                                            {"ADVANCE", QVariant::fromValue(money("300"))},
                                            {"ITEM", "Fan\r\nTable\r\nChair\r\nFan\r\nChair"},
                                            {"QTY", "1\r\n2\r\n4\r\n1\r\n2"}};
    // The two slips differ in their file alone; parameters, title and copies are the same.
    EXPECT_EQ(slips[0], (pos::ReceiptReport{"PSPySlipN.rpt", "Payment Receipt Slip", expected, 3, false}));
    EXPECT_EQ(slips[1], (pos::ReceiptReport{"PSPySlipO.rpt", "Payment Receipt Slip", expected, 3, false}));
}

KESTRIX_BOTH_BACKENDS(ReceiptPrintingTest);

}  // namespace
