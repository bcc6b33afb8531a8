#pragma once

#include "common/report_wrapper/report_launch.h"

#include <cstdint>

namespace purchasing::orders {

// The print of one order: "ICPO.rpt" over the location's orders FROMDOC to TODOC.
common::ReportLaunch orderPrint(std::int32_t locId, std::int32_t docNo);

}  // namespace purchasing::orders
