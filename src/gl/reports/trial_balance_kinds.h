#pragma once

#include <QString>
#include <QStringList>

namespace gl {

// The eleven report kinds of the trial balance dialog, by list position.
enum class TrialKind {
    Level1,
    Level2,
    Level3,
    LedgerAnalysis,
    MonthlyConsolidated,
    OutOfBalance,
    SubTrial,
    Level4,
    SeparateDrCr,
    SalesTrial,
    SalesTrialWithCustomers,
};

// The list entries, in position order.
QStringList trialKindNames();

// Which of the dialog's fields a kind shows or enables. The repair box is
// offered on "Out of Balance Docs." to the users "ADMIN" and "ORMEL" only,
// spelled exactly.
struct TrialKindRules {
    bool repairBox = false;
    bool orientation = false;
    bool zeroBox = false;
    bool subLedgers = false;
};
TrialKindRules trialKindRules(TrialKind kind, const QString& user);

}  // namespace gl
