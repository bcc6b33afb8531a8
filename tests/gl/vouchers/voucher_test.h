#pragma once

#include "gl/vouchers/voucher_line.h"
#include "gl/vouchers/voucher_routines.h"
#include "../gl_database_test.h"

// The chart the voucher tests type lines on: cash and bank keep no sub
// ledger, trade debtors keep parties, the old account is inactive.
class VoucherTest : public GlDatabaseTest {
protected:
    void SetUp() override
    {
        GlDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertSetup(7);
        insertAccount(kCash, false, false, "Cash in hand");
        insertAccount(kBank, false, false, "Bank");
        insertAccount(kDebtors, true, false, "Trade debtors");
        insertParty(kDebtors, 4, "Harbour Traders");
        insertAccount(kOld, false, false, "Old account");
        run("UPDATE GLAMF SET Inactive = 1 WHERE AccountID = ?", {kOld});
    }

    // A complete line as the grid stores it.
    static gl::VoucherLine line(const QString& account, const QString& debit, const QString& credit,
                                const QString& narration = "Cash sales")
    {
        gl::VoucherLine line;
        line.accountId = account;
        line.subId = "0";
        line.accountTitle = "Title";
        line.subTitle = gl::kNoSubLedger;
        line.narration = narration;
        line.debit = debit;
        line.credit = credit;
        return line;
    }

    static inline const QString kCash = "10-100-0001";
    static inline const QString kBank = "10-100-0002";
    static inline const QString kDebtors = "12-100-0001";
    static inline const QString kOld = "19-100-0001";
};

// Keeps every voucher print asked for instead of printing it.
class RecordingPrinter : public gl::VoucherPrinter {
public:
    void print(db::Connection&, const common::ReportRequest& request, bool toPrinter) override
    {
        requests.push_back(request);
        printed.push_back(toPrinter);
    }
    std::vector<common::ReportRequest> requests;
    std::vector<bool> printed;
};
