#pragma once

#include "report/formula/node.h"

#include <QString>

namespace report {

// Parses formula text into a tree. `where` names the report and the formula
// for error messages ("GLVCH.rpt, record selection formula"). Empty text
// gives nullptr: a formula that selects everything or shows nothing.
// Throws FormulaError with the position of the first fault.
NodePtr parseFormula(const QString& text, const QString& where);

}  // namespace report
