#pragma once

#include "common/report_wrapper/report_launch.h"

#include <QStringList>

namespace common {

// The two listings of the general ledger's master data, in list order:
// the chart of accounts and the sub-ledger accounts. The setup and the
// report menus print them alike.
QStringList accountListingNames();
// Entry 0 the chart of accounts, any other the sub ledgers.
ReportLaunch accountListing(int entry);

}  // namespace common
