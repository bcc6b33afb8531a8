#pragma once

#include "report/formula/token.h"

#include <QString>

#include <vector>

namespace report {

// Splits a formula into tokens; throws FormulaError at the first character
// that starts no token, an unclosed brace or an unclosed text.
std::vector<Token> tokenize(const QString& text, const QString& where);

}  // namespace report
