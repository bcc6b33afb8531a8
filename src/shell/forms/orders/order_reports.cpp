/*
 * Holds the fixed table of order reports, built on the first call and shared by reference
 * afterwards. OrdersStatusWindow fills its list in this order and uses the list's index to find
 * the entry again, so position matters.
 */
#include "shell/forms/orders/order_reports.h"

namespace shell::forms {

const std::array<OrderReport, 4>& orderReports()
{
    static const std::array<OrderReport, 4> reports{{
        {QStringLiteral("Purchase Orders"), QStringLiteral("POSTAT.rpt"), QStringLiteral("Purchase Orders"),
         QStringLiteral("POH")},
        {QStringLiteral("Sales Orders"), QStringLiteral("PSORDD.rpt"), QStringLiteral("Sales Orders"),
         QStringLiteral("PSOrdH")},
        {QStringLiteral("Sales Orders Summary"), QStringLiteral("PSORDDS.rpt"), QStringLiteral("Sales Orders"),
         QStringLiteral("PSOrdH")},
        {QStringLiteral("Sales Orders Summary on Seg. 2"), QStringLiteral("PSORDDS2.rpt"),
         QStringLiteral("Sales Orders"), QStringLiteral("PSOrdH")},
    }};
    return reports;
}

}  // namespace shell::forms
