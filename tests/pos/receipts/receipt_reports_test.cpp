/*
 * Prints the sales invoice and payment slip reports from seeded tables and checks the texts found
 * on the resulting pages. The fixture stores sales, an instalment plan and a receipt; invoice()
 * and slip() build a report's file name and parameters, and printed() runs it through the wrapper
 * and returns one list of texts per page. The checks compare whole text elements, so "Sales Tax"
 * (a column heading) and "Sales Tax:" (a total's label) are different finds. Expected figures come
 * from the rows in SetUp or from the parameters, so the two have to be changed together.
 */
#include "report/wrapper_fixture.h"

#include "common/report_wrapper/vreport.h"
#include "core/decimal.h"
#include "pos/receipts/receipt_printing.h"
#include "report/engine/report_document.h"
#include "support/builders/collection_type.h"
#include "support/builders/item.h"
#include "support/builders/payment_mode.h"
#include "support/builders/sub_account.h"

#include <gtest/gtest.h>

namespace {

// Two sales of customer 3 at location 1 (one a hire sale with its plan), a
// sale of location 2, and receipt 5 of the customer with two lines.
class ReceiptReportsTest : public report::test::WrapperTest {
protected:
    void SetUp() override
    {
        WrapperTest::SetUp();
        // A skip or a fatal failure in the base set-up returns here as usual, so the seeding has
        // to stop by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::addSubAccount(connection(), "20-100-0001", 3, "Corner Store");
        testsupport::CollectionType(1, "HIRE", "20-100-0001").hireSale().insert(connection());
        testsupport::Item("F1").description("Ceiling Fan").insert(connection());
        testsupport::Item("T1").description("Dining Table").insert(connection());
        // Number 20 exists at both locations, so a report that ranged on the number alone would
        // print 2-20 as well. The day is the number less 10: sale 20 falls on 10 March, sale 21 on
        // 11 March.
        for (const auto& [loc, docNo] : {std::pair{1, 20}, std::pair{1, 21}, std::pair{2, 20}}) {
            // The header adds up as 1000 + 170 tax - 20 discount = 1150.
            run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, Amount, tax, Disc, totamt) VALUES"
                " (?, ?, ?, 'HIRE', 3, 1000, 170, 20, 1150)",
                {loc, docNo, QDate(2026, 3, docNo - 10)});
            // The two lines make up the header: 600 + 400 = 1000, and tax 102 + 68 = 170. The
            // number comes before the location here, the reverse of the header insert, and the
            // bound values follow that order.
            run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Qty, Rate, Amount, TaxAmt) VALUES"
                " (?, ?, 'F1', 2, 300, 600, 102), (?, ?, 'T1', 1, 400, 400, 68)",
                {docNo, loc, docNo, loc});
        }
        // Sale 21 gets no plan, so the plan's texts are looked for on the page of sale 20.
        run("INSERT INTO PSINSTLH (LocID, DocNo, BillAmt, Advance, HireAmt, InstNos, CustID, TypeID) VALUES"
            " (1, 20, 1150, 150, 250, 10, 3, 'HIRE')");
        testsupport::addPaymentMode(connection(), 1, 1, "Cash", 0);
        testsupport::addPaymentMode(connection(), 1, 2, "Cheque", 2);
        run("INSERT INTO PSPYRECH (RecID, LocID, DocDate, CustLocID, TypeID, CustID, DocNo, TotalAmt, SurchAmt,"
            " ServiceChrgs, Status, ComNo) VALUES (5, 1, ?, 1, 'HIRE', 3, 0, 700, 45, 5, 1, 9)",
            {QDate(2026, 4, 2)});
        // The lines of 200 and 500 make the receipt's total of 700.
        run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp, PDCDate, Amount) VALUES"
            " (1, 5, 1, NULL, NULL, 200), (1, 5, 2, 'CHQ-77', ?, 500)",
            {QDate(2026, 4, 30)});
    }

    // The pages a report prints with its parameters.
    std::vector<QStringList> printed(const pos::ReceiptReport& report)
    {
        report::test::PdfPrintDialogs dialogs(path(report.file + ".pdf"));
        common::VReport wrapper;
        wrapper.setConnection(connection());
        wrapper.setReportSource(report.file);
        wrapper.setReportTitle(report.title);
        for (const auto& [name, value] : report.parameters)
            wrapper.setParam(name, value);
        wrapper.printOut(false);
        // A prompt raised while printing counts as a failure, and its text goes into the test
        // output.
        EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join('|').toStdString();
        std::vector<QStringList> pages;
        // Without a document the list stays empty, which the callers catch by asserting the page
        // count before they index a page.
        if (wrapper.document())
            for (int page = 0; page < wrapper.document()->pageCount(); ++page)
                pages.push_back(wrapper.document()->pageTexts(page));
        return pages;
    }

    // The location range stays 1 to 1 whatever numbers are asked for; that is what must keep 2-20
    // off the pages.
    static pos::ReceiptReport invoice(const char* file, int fromDoc, int toDoc)
    {
        return {file, "Sales Invoice",
                {{"ADDRESS1", "1 Mall Road"}, {"ADDRESS2", "Lahore"}, {"SREG", "STR-77"}, {"FROMDOC", fromDoc},
                 {"TODOC", toDoc}, {"FROMLOC", 1}, {"TOLOC", 1}},
                1, false};
    }
    // The bill of 1,400 less the advance of 150 leaves the balance of 1,250. ITEM and QTY are
    // parallel lists: the second line of one belongs to the second line of the other.
    static pos::ReceiptReport slip(const char* file)
    {
        return {file, "Payment Receipt Slip",
                {{"CURBAL", QVariant::fromValue(core::Decimal(1250))}, {"LOCID", 1}, {"RECID", 5},
                 {"BILLAMT", QVariant::fromValue(core::Decimal(1400))}, {"ADVANCE", QVariant::fromValue(core::Decimal(150))},
                 {"ITEM", "Ceiling Fan\r\nDining Table"}, {"QTY", "2\r\n1"}},
                1, false};
    }
};

TEST_P(ReceiptReportsTest, TheInvoicesPrintASaleAPageOfTheRanges)
{
    // The file names differ in case, and PSINV2.RPT is spelled in capitals in the next test, so
    // both spellings have to find the report.
    const struct {
        const char* file;
        QStringList shown;
        QStringList notShown;
    } cases[] = {
        // Only the tax invoice has a column of each line's tax; every bill adds the tax up to its amount.
        {"PSINV.RPT", {"Sales Tax", "102.00", "Sales Tax:", "170.00", "3 Corner Store"}, {"Instalment plan"}},
        {"PSINV1.RPT", {"Ceiling Fan", "Sales Tax:", "170.00", "1,150.00"}, {"Sales Tax", "102.00", "Instalment plan"}},
        {"psinv2.rpt", {"Instalment plan", "250.00", "10", "Sales Tax:"}, {"Sales Tax", "102.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<QStringList> pages = printed(invoice(c.file, 20, 21));
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_TRUE(pages[0].contains("1-20"));
        EXPECT_TRUE(pages[1].contains("1-21"));
        for (const QStringList& page : pages) {
            EXPECT_TRUE(page.contains("1 Mall Road"));
            EXPECT_TRUE(page.contains("Sales Tax Reg. No.: STR-77"));
            EXPECT_FALSE(page.contains("2-20"));
        }
        for (const QString& text : c.shown)
            EXPECT_TRUE(pages[0].contains(text)) << text.toStdString();
        for (const QString& text : c.notShown)
            EXPECT_FALSE(pages[0].contains(text)) << text.toStdString();
    }
}

// A cash sale has no customer: its bill names none rather than customer 0.
TEST_P(ReceiptReportsTest, TheInvoiceOfACashSaleNamesNoCustomer)
{
    run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, Amount, tax, Disc, totamt) VALUES"
        " (1, 22, ?, 'CASH', 0, 400, 68, 0, 468)",
        {QDate(2026, 3, 12)});
    run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Qty, Rate, Amount, TaxAmt) VALUES (22, 1, 'T1', 1, 400, 400, 68)");
    for (const char* file : {"PSINV.RPT", "PSINV1.RPT", "PSINV2.RPT"}) {
        SCOPED_TRACE(file);
        const std::vector<QStringList> pages = printed(invoice(file, 22, 22));
        ASSERT_EQ(pages.size(), 1u);
        const QStringList& page = pages[0];
        // The customer is read as the text that follows its label, so the blank must still be
        // printed as an element of its own.
        const qsizetype label = page.indexOf("Customer:");
        ASSERT_GE(label, 0);
        EXPECT_EQ(page.value(label + 1), "");
        // This matches a whole text, so an amount such as 0.00 does not trip it.
        EXPECT_FALSE(page.contains("0"));
        EXPECT_TRUE(page.contains("CASH"));
    }
}

TEST_P(ReceiptReportsTest, TheSlipsPrintTheReceiptWithItsLines)
{
    // The balance comes from the CURBAL parameter, while 700.00, 45.00 and 5.00 come from the
    // stored receipt. The line break inside the item text is part of the match, as both items
    // share one element.
    const struct {
        const char* file;
        QStringList shown;
        QStringList notShown;
    } cases[] = {
        {"PSPySlip.rpt", {"1-5", "9", "Cash", "CHQ-77", "700.00", "1,250.00"}, {"Bill Amount:", "Surcharge:"}},
        {"pspyslipn.rpt", {"Cheque", "1,400.00", "150.00", "Ceiling Fan\r\nDining Table", "2\r\n1"}, {"Surcharge:"}},
        {"PSPySlipO.rpt", {"Surcharge:", "45.00", "5.00", "1,250.00"}, {"Bill Amount:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<QStringList> pages = printed(slip(c.file));
        ASSERT_EQ(pages.size(), 1u);
        for (const QString& text : c.shown)
            EXPECT_TRUE(pages[0].contains(text)) << text.toStdString() << " in " << pages[0].join('|').toStdString();
        for (const QString& text : c.notShown)
            EXPECT_FALSE(pages[0].contains(text)) << text.toStdString();
    }
}

// A TEST_P body runs only for an instantiated suite, so the cases above depend on this line.
KESTRIX_BOTH_BACKENDS(ReceiptReportsTest);

}  // namespace
