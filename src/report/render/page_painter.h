#pragma once

class QPainter;

namespace report {

class ReportDocument;
struct Page;

// Paints one page of a document. The painter must be set up so one unit is
// one mil (a thousandth of an inch) from the paper's top-left corner.
// While `complete` is false, fields that show the page count are painted
// without it instead of laying out every page first.
void paintPage(QPainter& painter, ReportDocument& document, const Page& page, bool complete = true);

}  // namespace report
