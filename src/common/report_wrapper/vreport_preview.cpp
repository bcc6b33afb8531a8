/*
 * Plays one request through a short-lived VReport, connection first because the title takes its
 * company id from there; the window outlives the call.
 */
#include "common/report_wrapper/vreport_preview.h"

#include "common/report_wrapper/vreport.h"

namespace common {

void VReportPreview::preview(db::Connection& connection, const ReportRequest& request)
{
    VReport report;
    report.setConnection(connection);
    report.setReportSource(request.source);
    report.setReportTitle(request.title);
    for (const auto& [name, value] : request.parameters)
        report.setParam(name, value);
    report.preview();
}

}  // namespace common
