#pragma once

#include "report/formula/node.h"

#include <QString>

namespace report {

// How deep a formula may nest: parentheses, operators and each further term
// of a chain (a and b and c ...) count a level. Whatever walks a tree does so
// by recursion, so a deeper formula is refused instead of overflowing the stack.
constexpr int kMaxFormulaDepth = 500;

// Parses formula text into a tree. `where` names the report and the formula
// for error messages ("GLVCH.rpt, record selection formula"). Empty text
// gives nullptr: a formula that selects everything or shows nothing.
// Throws FormulaError with the position of the first fault, and for a
// formula deeper than kMaxFormulaDepth.
NodePtr parseFormula(const QString& text, const QString& where);

}  // namespace report
