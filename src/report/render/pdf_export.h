#pragma once

#include <QString>

namespace report {

class ReportDocument;

// Writes every page of a run document to a PDF file; throws core::Error
// when the file cannot be written.
void exportPdf(ReportDocument& document, const QString& path);

}  // namespace report
