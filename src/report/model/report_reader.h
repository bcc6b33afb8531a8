#pragma once

#include "report/model/report_definition.h"

#include <QString>

namespace report {

// A report file is text of a few kilobytes; anything this large is not one.
constexpr qint64 kMaxReportFileSize = 16 * 1024 * 1024;

// Reads a report file (the XML form described in reports/README.md).
// Throws core::Error naming the file and the line of the first fault, and
// for a path that is not a regular file or a file beyond kMaxReportFileSize.
ReportDefinition readReportFile(const QString& path);
ReportDefinition readReportText(const QString& text, const QString& fileName);

// The longest side of the largest page a report can have (Legal), in mils.
// Every length of a report file lies within it.
constexpr int kLongestPageSide = 14000;

// "500", "0.5in", "12.7mm", "36pt" in mils; nullopt for anything else,
// and for a length below 0 or beyond kLongestPageSide.
std::optional<int> parseLength(const QString& text);

}  // namespace report
