#pragma once

#include "report_dialog_test.h"

// Posted lines as of 31/03/2026, each against cash (10-100-0001):
// - Asad Stores (13-100-0001/1): 100 on 01/01, 50 on 15/03 (16 days), 200
//   on 16/03 (15 days), paid 100 on 20/03, which clears the oldest debit;
//   also 999 unposted and 77 after the date.
// - Bilal Traders (13-100-0001/2): paid 90 against 40 bought: a creditor.
// - Danish & Co (13-100-0001/3): an advance of 60 ahead of a debit of 100 on
//   15/02 (44 days).
// - Chaudhry Supplies (21-100-0001/1), a creditor: 500 on 01/12/2025 (120
//   days), 300 on 01/03 (30 days), paid 200 on 10/03 against the oldest.
// - Dealers (15-100-0001) hold customers and vendors: Ghani Dealers (1)
//   owes 70 from 20/03, Hafiz Agencies (2) is owed 30 from 25/03.
// - Debit balances without parties: cash, the bank (500) and unearned
//   income (80), which neither side lists.
// Debtors' accounts hold customers (SLType 2), creditors' vendors (1).
class AgeingFixture : public ReportDialogTest {
protected:
    void SetUp() override
    {
        ReportDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setUpReportCompany();
        insertAccount("10-100-0001", false, false, "Cash in hand");
        insertAccount("12-100-0001", false, false, "Bank current");
        insertAccount("41-100-0001", false, false, "Unearned income");
        insertAccount("13-100-0001", true, false, "Debtors");
        insertAccount("15-100-0001", true, false, "Dealers");
        insertAccount("21-100-0001", true, false, "Creditors");
        run("UPDATE GLAMF SET SLType = 2 WHERE AccountID = '13-100-0001'");
        run("UPDATE GLAMF SET SLType = 3 WHERE AccountID = '15-100-0001'");
        run("UPDATE GLAMF SET SLType = 1 WHERE AccountID = '21-100-0001'");
        insertParty("13-100-0001", 1, "Asad Stores");
        insertParty("13-100-0001", 2, "Bilal Traders");
        insertParty("13-100-0001", 3, "Danish & Co");
        insertParty("15-100-0001", 1, "Ghani Dealers");
        insertParty("15-100-0001", 2, "Hafiz Agencies");
        insertParty("21-100-0001", 1, "Chaudhry Supplies");
        int docNo = 0;
        const auto line = [&](const char* account, int party, const QDate& date, int amount, bool isPosted = true) {
            const std::int64_t detId = insertVoucher("JV", ++docNo, date, "ayesha",
                                                     {{account, party, core::Decimal(amount)},
                                                      {"10-100-0001", 0, core::Decimal(-amount)}});
            if (isPosted)
                posted(detId);
        };
        line("13-100-0001", 1, QDate(2026, 1, 1), 100);
        line("13-100-0001", 1, QDate(2026, 3, 15), 50);
        line("13-100-0001", 1, QDate(2026, 3, 16), 200);
        line("13-100-0001", 1, QDate(2026, 3, 20), -100);
        line("13-100-0001", 1, QDate(2026, 3, 30), 999, false);
        line("13-100-0001", 1, QDate(2026, 4, 2), 77);
        line("13-100-0001", 2, QDate(2026, 2, 1), 40);
        line("13-100-0001", 2, QDate(2026, 2, 10), -90);
        line("13-100-0001", 3, QDate(2026, 1, 5), -60);
        line("13-100-0001", 3, QDate(2026, 2, 15), 100);
        line("21-100-0001", 1, QDate(2025, 12, 1), -500);
        line("21-100-0001", 1, QDate(2026, 3, 1), -300);
        line("21-100-0001", 1, QDate(2026, 3, 10), 200);
        line("15-100-0001", 1, QDate(2026, 3, 20), 70);
        line("15-100-0001", 2, QDate(2026, 3, 25), -30);
        line("12-100-0001", 0, QDate(2026, 1, 2), 500);
        line("41-100-0001", 0, QDate(2026, 2, 2), 80);
    }
};
