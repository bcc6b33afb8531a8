#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace database {

// The year end: closes the fiscal year GLSetup names (FiscalStartDate to
// FiscalEndDate) in one transaction. One unposted "JV" voucher dated
// FiscalEndDate, numbered and stamped as voucher saves are, clears the
// year's balance of every account and sub-account whose segment 1 is of
// family 2 (expense) or 3 (revenue) into ClosingAcc; the dates then name
// the next year, from the day after this one's end to the day before the
// start a year on, so the next run closes the next year. A year whose accounts
// all net to 0 gets no voucher. Throws core::Error, changing nothing, when
// ClosingAcc or a date is empty or a voucher of the year is out of balance
// (OutOfTrial).
void sp_YearEnd(db::Connection& connection, const QString& user);

}  // namespace database
