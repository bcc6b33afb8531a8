/*
 * Measures a formula as if the formula fields it names were written out in place, adding up height
 * and terms on the way back from a recursive walk. walk goes down the children and hands a
 * reference to formulaField, which walks the named body in turn. The size of a finished body stays
 * in sizes_, so later checks on the same object reuse it.
 */
#include "report/engine/formula_expansion.h"

#include "report/formula/formula_error.h"
#include "report/formula/node.h"
#include "report/formula/parser.h"

#include <algorithm>

namespace report {

namespace {

[[noreturn]] void tooDeep(const QString& where, int position)
{
    throw FormulaError(where, position,
                       QStringLiteral("with the formula fields it names, the formula nests deeper than %1 levels")
                           .arg(kMaxFormulaDepth));
}

}  // namespace

FormulaExpansion::FormulaExpansion(std::function<const Node*(const QString&)> body,
                                   std::function<QString(const QString&)> whereOf)
    : body_(std::move(body)), whereOf_(std::move(whereOf))
{
}

void FormulaExpansion::check(const Node& root, const QString& where)
{
    walk(root, 0, where);
}

void FormulaExpansion::checkFormulaField(const QString& name)
{
    const Node* body = body_(name);
    if (body && !sizes_.contains(name.toLower())) {
        sizes_.emplace(name.toLower(), std::nullopt);
        sizes_[name.toLower()] = walk(*body, 0, whereOf_(name));
    }
}

// The depth counts the levels above `node` in the expansion, which is also
// how deep this walk has recursed.
FormulaExpansion::Size FormulaExpansion::walk(const Node& node, int depth, const QString& where)
{
    // Tested before going down, so the recursion stops at the limit too.
    if (depth + node.height > kMaxFormulaDepth)
        tooDeep(where, node.position);
    Size size{1, 1};
    if (node.kind == Node::Kind::Formula) {
        const Size field = formulaField(node, depth + 1, where);
        // The reference counts besides its body. If {@A} is one term, a two-operand node naming it
        // twice comes to 1 + 2 * (1 + 1) = 5 terms, and one naming that result twice to 1 + 2 * (1
        // + 5) = 13.
        size.height += field.height;
        size.terms += field.terms;
    }
    for (const NodePtr& c : node.children) {
        const Size child = walk(*c, depth + 1, where);
        size.height = std::max(size.height, child.height + 1);
        size.terms += child.terms;
    }
    if (size.terms > kMaxTerms)
        throw FormulaError(where, node.position,
                           QStringLiteral("with the formula fields it names, the formula comes to more than %1 terms")
                               .arg(kMaxTerms));
    return size;
}

FormulaExpansion::Size FormulaExpansion::formulaField(const Node& reference, int depth, const QString& where)
{
    const Node* body = body_(reference.name);
    if (!body)
        return {};
    const QString key = reference.name.toLower();
    if (const auto known = sizes_.find(key); known != sizes_.end()) {
        if (!known->second)
            throw FormulaError(where, reference.position,
                               QStringLiteral("{@%1} leads back to this formula").arg(reference.name));
        // The stored size was measured from another depth, so its height is tested again from this
        // one.
        if (depth + known->second->height > kMaxFormulaDepth)
            tooDeep(where, reference.position);
        return *known->second;
    }
    // The empty entry marks the body as being walked; meeting it again further down is the loop
    // refused above. The key is looked up anew afterwards, since nested fields may have added
    // entries.
    sizes_.emplace(key, std::nullopt);
    const Size size = walk(*body, depth, whereOf_(reference.name));
    sizes_[key] = size;
    return size;
}

}  // namespace report
