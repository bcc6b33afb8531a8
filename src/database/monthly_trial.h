#pragma once

#include "core/decimal.h"
#include "database/trial_range.h"

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace database {

struct MonthlyTrialRow {
    QString accountId;
    QString accountName;
    QDate monthEnd;  // the last day of the calendar month
    core::Decimal debit;
    core::Decimal credit;
    core::Decimal closing;  // at the month's end, debit positive
};

// The month-wise consolidated trial "GLCONS.rpt" prints: for each account
// with posted lines up to the to-date in the six ranges, one row per
// calendar month from the from-date's to the to-date's, with the month's
// movements inside the date range and the closing at its end (the opening
// before the from-date included). Ordered by account and month; a failed
// read throws.
std::vector<MonthlyTrialRow> sp_MonthlyTrial(db::Connection& connection, const TrialRange& range);

}  // namespace database
