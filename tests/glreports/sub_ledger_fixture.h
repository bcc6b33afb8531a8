#pragma once

#include "report_dialog_test.h"

// One party, Hamid Traders (5), under two accounts: sold to before the year
// (posted), paying 200 in January (posted), paying an advance of 300 in
// February (posted), sold to again in February (unposted) and after the
// period. Noor & Sons (6) bought in January.
class SubLedgerFixture : public ReportDialogTest {
protected:
    void SetUp() override
    {
        ReportDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setUpReportCompany();
        insertAccount("10-100-0001", false, false, "Cash in hand");
        insertAccount("13-100-0001", true, false, "Debtors");
        insertAccount("13-200-0001", true, false, "Advances");
        insertAccount("40-100-0001", false, false, "Sales");
        insertParty("13-100-0001", 5, "Hamid Traders");
        insertParty("13-100-0001", 6, "Noor & Sons");
        insertParty("13-200-0001", 5, "Hamid Traders");
        postedVoucher(1, QDate(2025, 12, 15), {{"13-100-0001", 5, amount(500)}, {"40-100-0001", 0, amount(-500)}});
        postedVoucher(2, QDate(2026, 1, 10), {{"10-100-0001", 0, amount(200)}, {"13-100-0001", 5, amount(-200)}});
        postedVoucher(3, QDate(2026, 2, 1), {{"13-200-0001", 5, amount(-300)}, {"10-100-0001", 0, amount(300)}});
        insertVoucher("JV", 4, QDate(2026, 2, 10), "ayesha",
                      {{"13-100-0001", 5, amount(100)}, {"40-100-0001", 0, amount(-100)}});
        postedVoucher(5, QDate(2026, 1, 20), {{"13-100-0001", 6, amount(70)}, {"40-100-0001", 0, amount(-70)}});
        postedVoucher(6, QDate(2026, 4, 5), {{"13-100-0001", 5, amount(9)}, {"40-100-0001", 0, amount(-9)}});
    }

    void postedVoucher(int docNo, const QDate& date, const std::vector<Line>& lines)
    {
        posted(insertVoucher("JV", docNo, date, "ayesha", lines));
    }
};
