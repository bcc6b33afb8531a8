#pragma once

#include "common/report_wrapper/report_launch.h"
#include "gl/reports/trial_balance_kinds.h"

#include <QDate>
#include <QString>

namespace gl {

// What the trial balance dialog holds when the user prints.
struct TrialBalanceChoices {
    TrialKind kind = TrialKind::Level3;
    QDate fromDate;
    QDate toDate;
    QString fromAccount;
    QString toAccount;
    QString fromSubLedger;
    QString toSubLedger;
    int balanceType = 0;  // 0 both, 1 debit balances, 2 credit balances
    bool includeZero = false;
    bool landscape = false;
};

// The file, title, parameters (in the order the files take them) and
// selection of a kind. A balance type other than "Both" replaces the file's
// selection on the kind's amount; "Both", "Sub Trial" and "Out of Balance
// Docs." leave the file's own. A sub-ledger box that does not hold a whole
// number throws core::Error, for the kinds that send it.
common::ReportLaunch trialBalanceLaunch(const TrialBalanceChoices& choices);

}  // namespace gl
