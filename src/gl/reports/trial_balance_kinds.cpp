/*
 * Supplies the list entries of the trial kinds and the fields each kind uses, both tied to
 * TrialKind, whose values are the list positions.
 */
#include "gl/reports/trial_balance_kinds.h"

namespace gl {

QStringList trialKindNames()
{
    // The order must match the enum: "Trial (Level 4)" stands at position 7, counted from 0,
    // because Level4 is 7.
    return {"Trial (Level 1)",     "Trial (Level 2)",        "Trial (Level 3)",
            "Ledger Analysis",     "Monthly Consolidated",   "Out of Balance Docs.",
            "Sub Trial",           "Trial (Level 4)",        "Trial (Separate Dr/Cr)",
            "Sales Trial",         "Sales Trial with Customers"};
}

TrialKindRules trialKindRules(TrialKind kind, const QString& user)
{
    // All flags start false, so a case only turns on what its kind needs, and the last three kinds
    // of the switch add nothing.
    TrialKindRules rules;
    // Exact names: "admin" or "ADMIN " is not offered the repair.
    rules.repairBox = kind == TrialKind::OutOfBalance && (user == QLatin1String("ADMIN") || user == QLatin1String("ORMEL"));
    switch (kind) {
    case TrialKind::Level1:
    case TrialKind::Level2:
    case TrialKind::Level3:
    case TrialKind::Level4:
        rules.orientation = true;
        rules.zeroBox = true;
        break;
    case TrialKind::LedgerAnalysis:
    case TrialKind::MonthlyConsolidated:
    case TrialKind::SubTrial:
        rules.zeroBox = true;
        rules.subLedgers = true;
        break;
    case TrialKind::SeparateDrCr:
        rules.zeroBox = true;
        break;
    case TrialKind::OutOfBalance:
    case TrialKind::SalesTrial:
    case TrialKind::SalesTrialWithCustomers:
        break;
    }
    return rules;
}

}  // namespace gl
