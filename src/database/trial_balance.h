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

// One row of the trial balance: a code (segment 1, segment 2 or account)
// with its name, and for the levels per party the sub ledger; the names are
// empty for codes the chart lacks.
struct TrialBalanceRow {
    QString code;
    QString name;
    std::int64_t subAccId = 0;
    QString subAccName;
    core::Decimal opening;
    core::Decimal debit;
    core::Decimal credit;
    core::Decimal amount;  // the closing, debit positive
};

// The trial balance the "GLTrial*.rpt" files print, by LEVEL: 1 per segment
// 1, 2 per segment 2, 3 and 9 per account, 8 per account and sub ledger
// (0 for lines without one), 10 per account carrying customers (SLType 2
// or 3), 11 per such account and customer; the last two also take the lines
// of accounts the chart lacks. Rows are the chart's codes and those of
// every posted line, so each line counts, also on a code or party the chart
// lacks, and a code without lines gives a zero row; zero closings are kept when ZB is 0
// for LEVEL 1 to 3 and when ZB is 1 for the others, as the dialog sends
// it. Ordered by code and sub ledger. Throws core::Error on another LEVEL
// and on a failed read.
std::vector<TrialBalanceRow> TrialBalance(db::Connection& connection, int level, int zb, const TrialRange& range);

}  // namespace database
