#pragma once

#include "common/report_wrapper/report_launch.h"

#include <cstdint>

namespace purchasing::requisitions {

// The print of one requisition: "ICREQ.rpt" over the location's
// requisitions FROMDOC to TODOC.
common::ReportLaunch requisitionPrint(std::int32_t locId, std::int32_t docNo);

}  // namespace purchasing::requisitions
