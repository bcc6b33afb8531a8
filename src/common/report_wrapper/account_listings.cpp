/*
 * Pairs each listing's display name with its report file. The title is taken from the same list
 * that menus show, so the two cannot drift apart.
 */
#include "common/report_wrapper/account_listings.h"

namespace common {

QStringList accountListingNames()
{
    return {QStringLiteral("Chart of Account"), QStringLiteral("Sub Ledgers")};
}

ReportLaunch accountListing(int entry)
{
    ReportLaunch launch;
    const bool accounts = entry == 0;
    launch.reportSource = accounts ? QStringLiteral("GLAMF.RPT") : QStringLiteral("GLAMFSL.RPT");
    launch.reportTitle = accountListingNames().at(accounts ? 0 : 1);
    return launch;
}

}  // namespace common
