/*
 * Checks the free voucher routines that look up a book's normal entry, sum an account's balance,
 * print a voucher and read the print-on-save setting. The print settings are user values, written
 * with setUserValue() just before the call that reads them. A recording printer keeps each request
 * with a flag for printer or preview, so the tests can read both back afterwards.
 */
#include "voucher_test.h"

#include "gl/vouchers/voucher_routines.h"

namespace {

class VoucherRoutinesTest : public VoucherTest {};

TEST_P(VoucherRoutinesTest, NormalEntryOfABook)
{
    insertBook("CP", "Cash Payment");
    // CP gets a value other than JV's 2, so the lookup must pick the right row. Case is ignored,
    // and an unknown book gives 0.
    run("UPDATE GLBOOKS SET NormalEntry = 1 WHERE BookID = 'CP'");
    EXPECT_EQ(gl::getNormalEntry("JV", connection()), 2);
    EXPECT_EQ(gl::getNormalEntry("CP", connection()), 1);
    EXPECT_EQ(gl::getNormalEntry("cp", connection()), 1);
    EXPECT_EQ(gl::getNormalEntry("ZZ", connection()), 0);
}

TEST_P(VoucherRoutinesTest, TheBalanceOfAnAccountOverEveryVoucher)
{
    EXPECT_EQ(gl::getAccountBalance(kCash, 0, connection()), amount(0));
    insertVoucher("JV", 1, QDate(2026, 3, 2), "u", {{kCash, 0, amount(100)}, {kBank, 0, amount(-100)}});
    insertVoucher("CP", 1, QDate(2025, 3, 2), "u", {{kCash, 0, amount(-40)}, {kDebtors, 4, amount(40)}});
    // One voucher is posted, the other is not, and they differ in book and year; the cash balance
    // still counts both: 100 - 40 = 60.
    run("UPDATE GLTRH SET Posted = 1 WHERE BookID = 'CP'");
    EXPECT_EQ(gl::getAccountBalance(kCash, 0, connection()), amount(60));
    EXPECT_EQ(gl::getAccountBalance(kDebtors, 4, connection()), amount(40));
    // The Sub ID is matched exactly: 0 does not add up the parties.
    EXPECT_EQ(gl::getAccountBalance(kDebtors, 0, connection()), amount(0));
}

TEST_P(VoucherRoutinesTest, ThePrintDestinationChoosesPreviewOrPrinter)
{
    RecordingPrinter printer;
    const std::array<QString, 6> signs{"Prepared", "Checked", "Approved", "", "", "Received"};
    // Only "1" and "2" go to the printer; an empty, zero or unreadable setting falls back to
    // preview.
    for (const char* destination : {"", "0", "x", "1", "2"}) {
        setUserValue("PrintDestination", destination);
        gl::printVoucher(printer, connection(), "Journal Entry", "JV", 0, 12, "Kestrel", QDate(2026, 3, 14), signs);
    }
    EXPECT_EQ(printer.printed, (std::vector<bool>{false, false, false, true, true}));
    const common::ReportRequest& request = printer.requests.front();
    EXPECT_EQ(request.source, "GLVCH.rpt");
    EXPECT_EQ(request.title, "Journal Entry");
    QStringList values;
    for (const auto& [name, value] : request.parameters)
        values << name + "=" + value.toString();
    EXPECT_EQ(values, (QStringList{"BOOKID=JV", "CONFIGID=0", "FROMDOC=12", "TODOC=12", "CMP=Kestrel", "MONTH=3",
                                   "YEARNO=2026", "SIGN1=Prepared", "SIGN2=Checked", "SIGN3=Approved", "SIGN4=",
                                   "SIGN5=", "SIGN6=Received"}));
}

TEST_P(VoucherRoutinesTest, OnlyPrintOnSaveOnePrints)
{
    // Before the setting has been written, saving does not print.
    EXPECT_FALSE(gl::printsOnSave());
    // The text is compared as a number, so "1.0" counts as 1, while "2" and "yes" do not print.
    for (const auto& [text, prints] : std::vector<std::pair<QString, bool>>{{"1", true}, {"0", false}, {"2", false},
                                                                             {"yes", false}, {"1.0", true}}) {
        setUserValue("PrintOnSave", text);
        EXPECT_EQ(gl::printsOnSave(), prints) << text.toStdString();
    }
}

KESTRIX_BOTH_BACKENDS(VoucherRoutinesTest);

}  // namespace
