#pragma once

#include "common/report_preview.h"

namespace common {

// The report preview that settings objects use (Company's voucher print):
// each request goes through a new VReport, as every caller's print does.
class VReportPreview : public ReportPreview {
public:
    void preview(db::Connection& connection, const ReportRequest& request) override;
};

}  // namespace common
