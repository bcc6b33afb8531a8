#pragma once

#include "report_dialog_test.h"

// One small ledger: cash opened before the year, moved to the bank in
// January (posted), a cash sale in February (unposted) and a line after the
// period that no ledger of the first quarter shows.
class LedgerFixture : public ReportDialogTest {
protected:
    void SetUp() override
    {
        ReportDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setUpReportCompany();
        insertAccount("10-100-0001", false, false, "Cash in hand");
        insertAccount("12-100-0001", false, false, "Bank current");
        insertAccount("30-100-0001", false, false, "Capital");
        insertAccount("40-100-0001", false, false, "Sales");
        posted(insertVoucher("JV", 1, QDate(2025, 12, 20), "ayesha",
                             {{"10-100-0001", 0, amount(1000)}, {"30-100-0001", 0, amount(-1000)}}));
        posted(insertVoucher("JV", 2, QDate(2026, 1, 10), "ayesha",
                             {{"10-100-0001", 0, amount(-200)}, {"12-100-0001", 0, amount(200)}}));
        insertVoucher("JV", 3, QDate(2026, 2, 5), "ayesha",
                      {{"10-100-0001", 0, amount(50)}, {"40-100-0001", 0, amount(-50)}});
        posted(insertVoucher("JV", 4, QDate(2026, 4, 1), "ayesha",
                             {{"10-100-0001", 0, amount(7)}, {"40-100-0001", 0, amount(-7)}}));
    }
};
