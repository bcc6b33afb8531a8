/*
 * Builds the launch of the report for one requisition by giving its number as both ends of the
 * range.
 */
#include "purchasing/requisitions/requisition_print.h"

namespace purchasing::requisitions {

common::ReportLaunch requisitionPrint(std::int32_t locId, std::int32_t docNo)
{
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("ICREQ.rpt");
    launch.parameters = {{"LOCID", locId}, {"FROMDOC", docNo}, {"TODOC", docNo}};
    return launch;
}

}  // namespace purchasing::requisitions
