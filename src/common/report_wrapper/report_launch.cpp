/*
 * Transfers a prepared launch to the report wrapper and starts the preview. The source is set
 * before the selection formula because appending starts from the formula the wrapper then holds.
 */
#include "common/report_wrapper/report_launch.h"

namespace common {

void launchReport(VReport& report, db::Connection& connection, const ReportLaunch& launch)
{
    report.setConnection(connection);
    report.setReportSource(launch.reportSource);
    report.setReportTitle(launch.reportTitle);
    for (const auto& [name, value] : launch.parameters)
        report.setParam(name, value);
    for (const auto& [name, value] : launch.formulas)
        report.setFormula(name, value);
    switch (launch.selection) {
    case ReportLaunch::Selection::FileOwn:
        break;
    case ReportLaunch::Selection::Replace:
        report.setReplaceSelectionFormula(launch.selectionFormula);
        break;
    case ReportLaunch::Selection::AppendToFileOwn:
        // The two texts are joined with nothing between them, so the appended condition must bring
        // its own leading operator.
        report.setReplaceSelectionFormula(report.replaceSelectionFormula() + launch.selectionFormula);
        break;
    }
    report.preview();
}

}  // namespace common
