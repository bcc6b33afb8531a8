#pragma once

#include "common/report_wrapper/vreport.h"

#include <QString>

#include <functional>

namespace common {

// What a report dialog's Print hands the wrapper, in the order it is set:
// file, title, parameters (typed values), formulas, then the selection
// formula — the file's own, a replacement, or the file's own followed by
// an appended condition.
struct ReportLaunch {
    enum class Selection { FileOwn, Replace, AppendToFileOwn };

    QString reportSource;
    QString reportTitle;
    VReport::Entries parameters;
    VReport::Entries formulas;
    Selection selection = Selection::FileOwn;
    QString selectionFormula;
};

// Runs the launch on the wrapper: connection, source, title, parameters,
// formulas, selection formula, preview.
void launchReport(VReport& report, db::Connection& connection, const ReportLaunch& launch);

}  // namespace common
