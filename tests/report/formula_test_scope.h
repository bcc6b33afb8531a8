/*
 * Gives formula tests a Scope held in plain containers that a test fills itself. Text goes in
 * through parse or setFormula, which run the parser and then bind field nodes to slots; evaluation
 * later asks the scope for values by name. The field list must be filled before that, since
 * binding reads it at once.
 */
#pragma once

#include "report/formula/node.h"
#include "report/formula/parser.h"
#include "report/formula/scope.h"

#include <QHash>
#include <QStringList>

#include <unordered_map>

namespace report::test {

// Parameters and formula fields for formula tests; fields are bound to the
// position of their name in `fields`.
class FormulaTestScope : public Scope {
public:
    QHash<QString, Value> parameters;
    QHash<QString, Value> totals;
    std::unordered_map<QString, NodePtr> formulas;
    QStringList fields;

    // An unknown name gives a default Value instead of a failure.
    Value parameter(const QString& name) const override { return parameters.value(name); }
    const Node* formula(const QString& name) const override
    {
        const auto it = formulas.find(name);
        return it == formulas.end() ? nullptr : it->second.get();
    }
    Value total(const QString& name) const override { return totals.value(name); }
    Value special(const QString& name) const override
    {
        return name == QLatin1String("PageNumber") ? Value(3) : Value();
    }

    // The text must hold a formula, because blank text parses to null and leaves nothing to bind.
    void setFormula(const QString& name, const QString& text)
    {
        NodePtr node = parseFormula(text, QStringLiteral("test formula"));
        bind(*node);
        formulas.insert_or_assign(name, std::move(node));
    }

    NodePtr parse(const QString& text)
    {
        NodePtr node = parseFormula(text, QStringLiteral("test"));
        if (node)
            bind(*node);
        return node;
    }

    void bind(Node& root) const
    {
        forEachNode(root, [this](Node& n) {
            if (n.kind != Node::Kind::Field)
                return;
            // Names match in any case; a field not listed keeps the slot it had.
            for (int i = 0; i < fields.size(); ++i) {
                if (fields[i].compare(n.name, Qt::CaseInsensitive) == 0)
                    n.slot = i;
            }
        });
    }
};

}  // namespace report::test
