/*
 * Turns the parts of a selection formula that have an SQL form into WHERE text with bound values,
 * and keeps the other parts for testing on rows. planSelection cuts the tree at its top-level ands
 * and hands each part to SqlTranslator::condition, which walks it with a fresh Run. Run's methods
 * return text, or nullopt, which travels up and drops the whole part. Values are gathered as a
 * side effect of that walk, so operands must be translated in the order their placeholders stand
 * in the text.
 */
#include "report/formula/sql_translator.h"

#include "report/formula/evaluator.h"
#include "report/formula/node.h"
#include "report/formula/scope.h"

#include <algorithm>

namespace report {

namespace {

bool isComparison(Node::Op op)
{
    return op == Node::Op::Eq || op == Node::Op::Ne || op == Node::Op::Lt || op == Node::Op::Gt
        || op == Node::Op::Le || op == Node::Op::Ge;
}

// Expects an operator that isComparison accepts: the default branch stands for Ge and would turn
// any other operator into >= as well.
QString comparisonSql(Node::Op op)
{
    switch (op) {
    case Node::Op::Eq:
        return QStringLiteral("=");
    case Node::Op::Ne:
        return QStringLiteral("<>");
    case Node::Op::Lt:
        return QStringLiteral("<");
    case Node::Op::Gt:
        return QStringLiteral(">");
    case Node::Op::Le:
        return QStringLiteral("<=");
    default:
        return QStringLiteral(">=");
    }
}

// Wildcards * and ? become % and _; the SQL wildcards themselves are escaped.
QString likePattern(const QString& pattern)
{
    QString out;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('*'))
            out += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            out += QLatin1Char('_');
        else
            out += c;
    }
    return out;
}

// Works left to right, so the parts keep the formula's order. An and below an or, a not or a
// formula field is not opened and stays inside its part.
void collectConjuncts(const Node* node, std::vector<const Node*>& out)
{
    if (node->kind == Node::Kind::Binary && node->op == Node::Op::And) {
        collectConjuncts(&node->child(0), out);
        collectConjuncts(&node->child(1), out);
    } else {
        out.push_back(node);
    }
}

}  // namespace

// One translation: values are gathered in the order their '?' appear.
class SqlTranslator::Run {
public:
    explicit Run(const SqlTranslator& t) : t_(t) {}

    std::vector<db::Value> values;
    QStringList fields;

    // True when the node reaches no field, total or special value, looking through formula fields
    // into their bodies. depth counts only those steps, so formulas that name each other in a
    // circle end as not constant.
    bool isConstant(const Node& n, int depth = 0) const
    {
        if (depth > 64)
            return false;
        switch (n.kind) {
        case Node::Kind::Field:
        case Node::Kind::Total:
        case Node::Kind::Special:
            return false;
        case Node::Kind::Formula: {
            // An empty formula has no body and counts as constant; value and condition rely on
            // this when they dereference the body.
            const Node* body = t_.scope_.formula(n.name);
            return !body || isConstant(*body, depth + 1);
        }
        default:
            for (const NodePtr& c : n.children) {
                if (!isConstant(*c, depth))
                    return false;
            }
            return true;
        }
    }

    // The empty Row is enough because isConstant has ruled out fields; call it only for nodes that
    // passed that test.
    Value constant(const Node& n) const { return evaluate(n, Row(), t_.scope_); }

    // A range from one value to that same value goes as an equality: the
    // database estimates that by the column's statistics, where it takes a
    // range of bound values for a fixed share of the table (PostgreSQL then
    // hashes every voucher header for the ledger of one account). Texts
    // must be identical: on a case-sensitive column 'a' to 'A' holds nothing.
    bool isSingleValue(const Node& low, const Node& high) const
    {
        if (!isConstant(low) || !isConstant(high))
            return false;
        const Value from = constant(low);
        const Value to = constant(high);
        if (from.isNull() || from.type() != to.type())
            return false;
        if (from.type() == Value::Type::Text)
            return from.toText() == to.toText();
        return compareValues(from, to) == 0;
    }

    // Returns the text for one place in the SQL and appends the value that belongs there. Null is
    // written out and appends nothing. 12.00 is bound as the integer 12, 12.5 as a decimal.
    // wideWhole is asked first because toNumber throws for numbers that large.
    QString bind(const Value& v)
    {
        if (v.isNull())
            return QStringLiteral("NULL");
        // A whole number is bound as an integer so an integer column takes it on either back end.
        if (const auto wide = v.wideWhole())
            values.emplace_back(static_cast<long long>(*wide));
        else if (v.type() == Value::Type::Number && v.toNumber().round(0) == v.toNumber())
            values.emplace_back(static_cast<long long>(v.toNumber().truncated()));
        else
            values.push_back(v.toDbValue());
        return QStringLiteral("?");
    }

    std::optional<QString> value(const Node& n, int depth = 0)
    {
        if (depth > 64)
            return std::nullopt;
        // A constant subtree is evaluated and bound as one value, so 2 * {?Rate} works, while
        // {T.A} * 2 ends in nullopt below.
        if (isConstant(n))
            return bind(constant(n));
        switch (n.kind) {
        case Node::Kind::Field:
            fields << n.name;
            return t_.columns_(n.name);
        case Node::Kind::Formula:
            // The body exists: an empty formula is constant and was bound above.
            return value(*t_.scope_.formula(n.name), depth + 1);
        case Node::Kind::Negate: {
            const auto inner = value(n.child(0), depth);
            return inner ? std::optional(QStringLiteral("(-%1)").arg(*inner)) : std::nullopt;
        }
        case Node::Kind::Call:
            return datePart(n, depth);
        default:
            return std::nullopt;
        }
    }

    // Handles Year, Month and Day; any other call gives nullopt. The cast matters because strftime
    // returns text: March comes back as '03', which would not equal the bound integer 3.
    std::optional<QString> datePart(const Node& n, int depth)
    {
        const char* sqliteForm = nullptr;
        const char* postgresForm = nullptr;
        if (n.name == QLatin1String("Year")) {
            sqliteForm = "%Y";
            postgresForm = "YEAR";
        } else if (n.name == QLatin1String("Month")) {
            sqliteForm = "%m";
            postgresForm = "MONTH";
        } else if (n.name == QLatin1String("Day")) {
            sqliteForm = "%d";
            postgresForm = "DAY";
        } else {
            return std::nullopt;
        }
        const auto inner = value(n.child(0), depth);
        if (!inner)
            return std::nullopt;
        if (t_.backend_ == db::Backend::SQLite)
            return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(sqliteForm), *inner);
        return QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS INTEGER)").arg(QLatin1String(postgresForm), *inner);
    }

    std::optional<QString> condition(const Node& n, int depth = 0)
    {
        if (depth > 64)
            return std::nullopt;
        // A condition without fields is settled now: with {?All} true, {?All} or {T.A} = 1 becomes
        // (1=1 OR (column = ?)). A null result counts as false.
        if (isConstant(n)) {
            const Value v = constant(n);
            return !v.isNull() && v.toBool() ? QStringLiteral("1=1") : QStringLiteral("1=0");
        }
        switch (n.kind) {
        case Node::Kind::Binary:
            if (n.op == Node::Op::And || n.op == Node::Op::Or)
                return joined(n, n.op == Node::Op::And ? "AND" : "OR", depth);
            if (isComparison(n.op))
                return comparison(n, depth);
            return std::nullopt;
        case Node::Kind::Not: {
            const auto inner = condition(n.child(0), depth);
            return inner ? std::optional(QStringLiteral("(NOT %1)").arg(*inner)) : std::nullopt;
        }
        case Node::Kind::InRange: {
            const auto subject = value(n.child(0), depth);
            if (!subject)
                return std::nullopt;
            // {T.A} in 5 to 5 becomes (column = ?) with one value bound; the start of the range
            // stands for both ends.
            if (isSingleValue(n.child(1), n.child(2)))
                return QStringLiteral("(%1 = %2)").arg(*subject, bind(constant(n.child(1))));
            const auto low = value(n.child(1), depth);
            const auto high = low ? value(n.child(2), depth) : std::nullopt;
            if (!high)
                return std::nullopt;
            return QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(*subject, *low, *high);
        }
        case Node::Kind::InList:
            return inList(n, depth);
        case Node::Kind::Like:
            return like(n, depth);
        case Node::Kind::Formula:
            return condition(*t_.scope_.formula(n.name), depth + 1);
        case Node::Kind::Field: {
            // A flag standing alone as a condition.
            const auto column = value(n, depth);
            return column ? std::optional(QStringLiteral("(%1 <> 0)").arg(*column)) : std::nullopt;
        }
        default:
            return std::nullopt;
        }
    }

private:
    // Both sides must translate. With only a pushed from a or b, the database would drop rows that
    // b admits; half of an and below a not would do the same.
    std::optional<QString> joined(const Node& n, const char* word, int depth)
    {
        const auto left = condition(n.child(0), depth);
        const auto right = left ? condition(n.child(1), depth) : std::nullopt;
        if (!right)
            return std::nullopt;
        return QStringLiteral("(%1 %2 %3)").arg(*left, QLatin1String(word), *right);
    }

    std::optional<QString> comparison(const Node& n, int depth)
    {
        const auto left = value(n.child(0), depth);
        const auto right = left ? value(n.child(1), depth) : std::nullopt;
        if (!right)
            return std::nullopt;
        return QStringLiteral("(%1 %2 %3)").arg(*left, comparisonSql(n.op), *right);
    }

    // One item without an SQL form gives up the whole list. {T.A} in [1, 2.5] becomes (column IN
    // (?, ?)) with an integer and a decimal.
    std::optional<QString> inList(const Node& n, int depth)
    {
        const auto subject = value(n.child(0), depth);
        if (!subject)
            return std::nullopt;
        QStringList items;
        for (int i = 1; i < n.childCount(); ++i) {
            const auto item = value(n.child(i), depth);
            if (!item)
                return std::nullopt;
            items << *item;
        }
        return QStringLiteral("(%1 IN (%2))").arg(*subject, items.join(QStringLiteral(", ")));
    }

    std::optional<QString> like(const Node& n, int depth)
    {
        // The wildcards are rewritten in the bound text, so the pattern's value must be known now,
        // before any row is read.
        if (!isConstant(n.child(1)))
            return std::nullopt;
        const auto subject = value(n.child(0), depth);
        if (!subject)
            return std::nullopt;
        const Value pattern = constant(n.child(1));
        if (pattern.isNull())
            return QStringLiteral("1=0");
        const QString placeholder = bind(Value(likePattern(pattern.toText())));
        // PostgreSQL's LIKE tells upper from lower case while SQLite's ignores it for ASCII
        // letters by default, hence ILIKE. The ESCAPE clause gives likePattern's backslashes their
        // meaning in SQLite, which has no escape character unless one is named.
        const char* op = t_.backend_ == db::Backend::PostgreSQL ? "ILIKE" : "LIKE";
        return QStringLiteral("(%1 %2 %3 ESCAPE '\\')").arg(*subject, QLatin1String(op), placeholder);
    }

    const SqlTranslator& t_;
};

// Only a reference to scope is kept, so it must outlive the translator.
SqlTranslator::SqlTranslator(db::Backend backend, ColumnLookup columns, const Scope& scope)
    : backend_(backend), columns_(std::move(columns)), scope_(scope)
{
}

std::optional<SqlFragment> SqlTranslator::condition(const Node& node) const
{
    // A failed walk can leave values behind from operands that did translate; they vanish with
    // this Run.
    Run run(*this);
    auto sql = run.condition(node);
    if (!sql)
        return std::nullopt;
    return SqlFragment{*sql, std::move(run.values), std::move(run.fields)};
}

// Looks at the node itself, not into formula fields, and gives the field's name, not its column.
// Both 5 = {T.A} and {T.A} = 5 pin T.A; in a range only child 0 can be the held field, since the
// other two are its ends.
std::optional<QString> SqlTranslator::pinnedField(const Node& node) const
{
    const Run run(*this);
    const bool range = node.kind == Node::Kind::InRange && run.isSingleValue(node.child(1), node.child(2));
    const bool equality = node.kind == Node::Kind::Binary && node.op == Node::Op::Eq;
    if (!range && !equality)
        return std::nullopt;
    for (int i = 0; i < (range ? 1 : 2); ++i) {
        const Node& field = node.child(i);
        if (field.kind == Node::Kind::Field && (range || run.isConstant(node.child(1 - i))))
            return field.name;
    }
    return std::nullopt;
}

// The plan points into the tree under root, which must live as long as the plan is used. A null
// root gives an empty plan.
SelectionPlan planSelection(const Node* root, const SqlTranslator& translator, const QStringList& offIndexes)
{
    SelectionPlan plan;
    if (!root)
        return plan;
    std::vector<const Node*> parts;
    collectConjuncts(root, parts);
    QStringList pushed;
    std::vector<db::Value> values;
    QStringList fields;
    for (const Node* part : parts) {
        // Values are appended in step with the text, so the placeholders of the joined SQL match
        // them in order. Fragments bring their own parentheses or are a bare 1=1 or 1=0, so AND
        // can join them as they are.
        if (auto fragment = translator.condition(*part)) {
            plan.pushed.push_back(part);
            const bool offIndex = std::any_of(fragment->fields.begin(), fragment->fields.end(),
                                              [&](const QString& f) { return offIndexes.contains(f, Qt::CaseInsensitive); });
            pushed << (offIndex ? QStringLiteral("+(%1)").arg(fragment->sql) : fragment->sql);
            values.insert(values.end(), fragment->values.begin(), fragment->values.end());
            fields << fragment->fields;
        } else {
            plan.onRows.push_back(part);
        }
    }
    if (!pushed.isEmpty())
        plan.where = SqlFragment{pushed.join(QStringLiteral(" AND ")), std::move(values), std::move(fields)};
    return plan;
}

}  // namespace report
