/*
 * Builds the launch for printing a single order by giving its number as both ends of the report's
 * range.
 */
#include "purchasing/orders/order_print.h"

namespace purchasing::orders {

common::ReportLaunch orderPrint(std::int32_t locId, std::int32_t docNo)
{
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("ICPO.rpt");
    launch.parameters = {{"LOCID", locId}, {"FROMDOC", docNo}, {"TODOC", docNo}};
    return launch;
}

}  // namespace purchasing::orders
