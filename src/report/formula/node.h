#pragma once

#include "report/formula/value.h"

#include <QString>

#include <memory>
#include <vector>

namespace report {

// One node of a parsed formula. Children are owned; `slot` is the column a
// field node reads, filled in when the report binds its fields.
struct Node {
    enum class Kind {
        Literal,    // value
        Field,      // name "Table.Field"
        Parameter,  // name without "{?" "}"
        Formula,    // name without "{@" "}"
        Total,      // name without "{#" "}"
        Special,    // PageNumber, TotalPageCount, PrintDate, RecordNumber
        Negate,     // children[0]
        Not,        // children[0]
        Binary,     // op, children[0], children[1]
        InRange,    // subject, lower, upper
        InList,     // subject, items...
        Like,       // subject, pattern
        Call,       // name (canonical spelling), arguments
        If,         // condition, then, else (else may be absent)
    };
    enum class Op { None, And, Or, Eq, Ne, Lt, Gt, Le, Ge, Add, Sub, Mul, Div, Concat };

    Kind kind = Kind::Literal;
    Op op = Op::None;
    int position = 0;
    Value value;
    QString name;
    std::vector<std::unique_ptr<Node>> children;
    int slot = -1;
    // The body of the formula field a Formula node names, once the report
    // binds its formulas; otherwise the scope finds it by name.
    const Node* target = nullptr;
    // Levels from this node down, itself included; set by the parser.
    int height = 1;
    // On a formula field's body that reads only its row's fields, literals
    // and parameters: its place among the values a scope keeps for one row
    // (Scope::keptValue), set when the report binds its formulas; else -1.
    int keptSlot = -1;

    const Node& child(int i) const { return *children[std::size_t(i)]; }
    int childCount() const { return int(children.size()); }
};

using NodePtr = std::unique_ptr<Node>;

// Calls visit on the node and on every node below it.
template <class Visit>
void forEachNode(const Node& node, Visit&& visit)
{
    visit(node);
    for (const NodePtr& c : node.children)
        forEachNode(*c, visit);
}

template <class Visit>
void forEachNode(Node& node, Visit&& visit)
{
    visit(node);
    for (NodePtr& c : node.children)
        forEachNode(*c, visit);
}

}  // namespace report
