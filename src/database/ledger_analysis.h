#pragma once

#include "core/decimal.h"
#include "database/trial_range.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace database {

struct LedgerAnalysisRow {
    QString accountId;
    QString accountName;
    std::int64_t subAccId = 0;  // 0 for lines without a sub ledger
    QString subAccName;
    core::Decimal opening;
    core::Decimal debit;
    core::Decimal credit;
    core::Decimal cl;  // the closing, debit positive
};

// The ledger analysis "GLANL.rpt" prints: per account and sub ledger with
// posted lines up to the to-date in the six ranges, the opening before the
// from-date, the debit and credit movements of the range and the closing.
// Ordered by account and sub ledger; a failed read throws.
std::vector<LedgerAnalysisRow> sp_LedgerAnalysis(db::Connection& connection, const TrialRange& range);

}  // namespace database
