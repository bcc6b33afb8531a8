#pragma once

#include "report/formula/evaluator.h"

#include <QString>

namespace report {

struct Node;

// What a formula can name besides the fields of its row. The report run
// answers with its parameters, formula fields, totals and page state.
class Scope {
public:
    virtual ~Scope() = default;
    virtual Value parameter(const QString& name) const = 0;
    // The parsed formula field, or nullptr when it is empty.
    virtual const Node* formula(const QString& name) const = 0;
    virtual Value total(const QString& name) const = 0;
    virtual Value special(const QString& name) const = 0;
    // Where the report holds a formula it evaluates ("GLLedg.rpt, details,
    // field 5"), for the message of a failure; empty when unknown.
    virtual QString placeOf(const Node& root) const
    {
        (void)root;
        return {};
    }

    // A formula field's value for one row, worked out once however many
    // fields and totals show it.
    struct KeptValue {
        bool known = false;
        Value value;
    };
    // Where the value of `body` (a body with a Node::keptSlot) for `row` is
    // kept; nullptr when the scope keeps none for that row. It stays in place
    // while the row is laid out.
    virtual KeptValue* keptValue(const Node& body, const Row& row) const
    {
        (void)body;
        (void)row;
        return nullptr;
    }
};

}  // namespace report
