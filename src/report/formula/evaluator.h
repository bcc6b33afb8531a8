#pragma once

#include "report/formula/value.h"

#include <vector>

namespace report {

struct Node;
class Scope;

using Row = std::vector<Value>;

// Evaluates a bound formula tree on one row (fields read by their slot).
// Comparisons with a null give null, and a null condition does not select;
// texts compare without regard to case, as the database does.
Value evaluate(const Node& node, const Row& row, const Scope& scope);
// The same without copying a field's or a literal's value: the result lies
// in `row` or the tree, or else in `held`.
const Value& evaluate(const Node& node, const Row& row, const Scope& scope, Value& held);

// A selection formula's verdict: true only when the result is true.
bool selects(const Node* node, const Row& row, const Scope& scope);

// Whether `text` matches a pattern of * (any run) and ? (one character),
// without regard to case.
bool matchesWildcard(const QString& text, const QString& pattern);

}  // namespace report
