#pragma once

#include "report/model/report_definition.h"

#include <QString>

namespace report {

// Reads a report file (the XML form described in reports/README.md).
// Throws core::Error naming the file and the line of the first fault.
ReportDefinition readReportFile(const QString& path);
ReportDefinition readReportText(const QString& text, const QString& fileName);

// "500", "0.5in", "12.7mm", "36pt" in mils; nullopt for anything else.
std::optional<int> parseLength(const QString& text);

}  // namespace report
