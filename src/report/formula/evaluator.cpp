/*
 * Walks a parsed formula tree for one row and gives its value. The two evaluate functions each
 * build a short-lived Evaluator inside placed(), which puts the formula's place ahead of a
 * failure's text; selects() turns the result into a yes or no. Inside, eval() recurses over the
 * node kinds, while operand() hands out references so that comparisons and arithmetic need not
 * copy field values. Formula fields go through formula(), which reuses a value the scope keeps for
 * the row and limits how deep such fields may nest.
 */
#include "report/formula/evaluator.h"

#include "core/error.h"
#include "report/formula/functions.h"
#include "report/formula/node.h"
#include "report/formula/scope.h"

namespace report {

namespace {

// Formula fields may name other formula fields; a chain this deep is a loop.
constexpr int kMaxDepth = 64;

// A failure that already names the innermost formula field it arose in.
class FormulaFailure : public core::Error {
public:
    using core::Error::Error;
};

// Runs one evaluation of a formula the scope knows the place of; a failure
// names that place ahead of its cause.
template <class Evaluation>
decltype(auto) placed(const Node& root, const Scope& scope, Evaluation&& evaluation)
{
    // The return type is decltype(auto), so an evaluation that returns a reference passes through
    // as one. That reference must not point into the Evaluator, which is gone by then.
    try {
        return evaluation();
    } catch (const core::Error& error) {
        const QString place = scope.placeOf(root);
        // Without a place to name, the original exception goes on unchanged; with one, the error
        // number is carried over and only the text grows.
        if (place.isEmpty())
            throw;
        throw core::Error(QStringLiteral("%1: %2").arg(place, error.description()), error.number());
    }
}

class Evaluator {
public:
    // Row and scope are held by reference and must outlive the evaluation. A new Evaluator serves
    // each call, so the depth count starts at 0 even after an earlier call threw.
    Evaluator(const Row& row, const Scope& scope) : row_(row), scope_(scope) {}

    // A field's or a literal's value where it is, without a copy; any other
    // node's value evaluated into `held`.
    const Value& operand(const Node& n, Value& held)
    {
        // The three kinds below may return a reference to storage outside `held`, so a caller must
        // read the returned reference and not `held` itself.
        if (n.kind == Node::Kind::Literal)
            return n.value;
        if (n.kind == Node::Kind::Field)
            return field(n);
        if (n.kind == Node::Kind::Formula)
            return formula(n, held);
        held = eval(n);
        return held;
    }

    Value eval(const Node& n)
    {
        switch (n.kind) {
        case Node::Kind::Literal:
            return n.value;
        case Node::Kind::Field:
            return field(n);
        case Node::Kind::Parameter:
            return scope_.parameter(n.name);
        case Node::Kind::Formula: {
            Value held;
            return formula(n, held);
        }
        case Node::Kind::Total:
            return scope_.total(n.name);
        case Node::Kind::Special:
            return scope_.special(n.name);
        case Node::Kind::Negate: {
            const Value v = eval(n.child(0));
            return v.isNull() ? Value() : Value(-v.toNumber());
        }
        case Node::Kind::Not: {
            const Value v = eval(n.child(0));
            return v.isNull() ? Value() : Value(!v.toBool());
        }
        case Node::Kind::Binary:
            return binary(n);
        case Node::Kind::InRange:
            return inRange(n);
        case Node::Kind::InList:
            return inList(n);
        case Node::Kind::Like: {
            const Value subject = eval(n.child(0));
            const Value pattern = eval(n.child(1));
            if (subject.isNull() || pattern.isNull())
                return {};
            return Value(matchesWildcard(subject.toText(), pattern.toText()));
        }
        case Node::Kind::Call: {
            // Arguments are all evaluated before the call, so a failure in one of them surfaces
            // whatever the function would have done with it.
            std::vector<Value> args;
            args.reserve(n.children.size());
            for (const NodePtr& c : n.children)
                args.push_back(eval(*c));
            return callFunction(n.name, args);
        }
        case Node::Kind::If:
            // Just the chosen branch is evaluated. A null condition takes the else branch, and a
            // missing else gives null.
            if (holds(n.child(0)))
                return eval(n.child(1));
            return n.childCount() > 2 ? eval(n.child(2)) : Value();
        }
        return {};
    }

private:
    const Value& field(const Node& n) const
    {
        // The slot stays -1 until the report binds its fields, so an unbound field is reported
        // here instead of indexing outside the row.
        if (n.slot < 0 || std::size_t(n.slot) >= row_.size())
            throw core::Error(QStringLiteral("field {%1} is not read by the report").arg(n.name));
        return row_[std::size_t(n.slot)];
    }

    // The value lies where the scope keeps it for the row, or else in `held`.
    const Value& formula(const Node& n, Value& held)
    {
        // A bound node carries its body in `target`; the lookup by name is the fallback. A name
        // the scope does not know is no error: it yields a value made from a null QString.
        const Node* body = n.target ? n.target : scope_.formula(n.name);
        if (!body) {
            held = Value(QString());
            return held;
        }
        // The scope is asked for a kept value only when the body has a slot. The pointer is used
        // again after eval(*body), so it must stay valid while nested formulas ask the scope for
        // theirs.
        Scope::KeptValue* kept = body->keptSlot < 0 ? nullptr : scope_.keptValue(*body, row_);
        if (kept && kept->known)
            return kept->value;
        // With the limit at 64, the 65th formula field open at once throws. For {@A} reading {@B}
        // reading {@A}, this ends the loop before the stack runs out.
        if (++depth_ > kMaxDepth)
            throw core::Error(QStringLiteral("formula {@%1} refers to itself").arg(n.name));
        Value v;
        try {
            v = eval(*body);
        } catch (const FormulaFailure&) {
            // The innermost formula has already put its name on the failure. Passing it on as it
            // is keeps a chain of ten formulas from adding ten prefixes.
            throw;
        } catch (const core::Error& error) {
            throw FormulaFailure(QStringLiteral("formula {@%1}: %2").arg(n.name, error.description()),
                                 error.number());
        }
        --depth_;
        if (!kept) {
            held = std::move(v);
            return held;
        }
        // The value is marked known only after the body has succeeded, so a failed evaluation
        // leaves nothing to reuse.
        kept->value = std::move(v);
        kept->known = true;
        return kept->value;
    }

    Value logical(const Node& n)
    {
        // Three-valued, as SQL: false and null is false, true or null is true.
        const bool isAnd = n.op == Node::Op::And;
        // An operand whose truth differs from isAnd settles the result: false for 'and', true for
        // 'or'. When the left side settles it, the right side is not evaluated, so a failure there
        // does not arise.
        const Value left = eval(n.child(0));
        if (!left.isNull() && left.toBool() != isAnd)
            return Value(!isAnd);
        const Value right = eval(n.child(1));
        if (!right.isNull() && right.toBool() != isAnd)
            return Value(!isAnd);
        // Neither side settled the result, so a null on either side leaves it open: 'true and
        // null' is null, while 'null and false' has already returned false.
        if (left.isNull() || right.isNull())
            return {};
        return Value(isAnd);
    }

    static bool isComparison(Node::Op op)
    {
        switch (op) {
        case Node::Op::Eq:
        case Node::Op::Ne:
        case Node::Op::Lt:
        case Node::Op::Gt:
        case Node::Op::Le:
        case Node::Op::Ge:
            return true;
        default:
            return false;
        }
    }

    // nullopt when either side is null.
    static std::optional<bool> comparison(Node::Op op, const Value& a, const Value& b)
    {
        const auto c = compareValues(a, b);
        if (!c)
            return std::nullopt;
        switch (op) {
        case Node::Op::Eq:
            return *c == 0;
        case Node::Op::Ne:
            return *c != 0;
        case Node::Op::Lt:
            return *c < 0;
        case Node::Op::Gt:
            return *c > 0;
        case Node::Op::Le:
            return *c <= 0;
        // Stands for Ge, the one comparison left; callers check isComparison() first, as any other
        // operator would be treated as >= here.
        default:
            return *c >= 0;
        }
    }

    static Value compared(Node::Op op, const Value& a, const Value& b)
    {
        const auto c = comparison(op, a, b);
        return c ? Value(*c) : Value();
    }

    // Whether a condition holds (a null one does not), a comparison worked
    // out without a value of its own.
    bool holds(const Node& n)
    {
        Value held;
        if (n.kind == Node::Kind::Binary && isComparison(n.op)) {
            // Each side needs its own holder, or evaluating the second operand could overwrite the
            // first while `a` still refers to it.
            Value heldB;
            const Value& a = operand(n.child(0), held);
            const Value& b = operand(n.child(1), heldB);
            return comparison(n.op, a, b).value_or(false);
        }
        const Value& condition = operand(n, held);
        return !condition.isNull() && condition.toBool();
    }

    static Value arithmetic(Node::Op op, const Value& a, const Value& b)
    {
        // Concat comes ahead of the null check, so 'x' & null still gives a text, where 'x' + null
        // gives null.
        if (op == Node::Op::Concat)
            return Value(a.toText() + b.toText());
        if (a.isNull() || b.isNull())
            return {};
        const bool textual = a.type() == Value::Type::Text || b.type() == Value::Type::Text;
        switch (op) {
        case Node::Op::Add:
            // One text operand is enough to make '+' join texts, so this test must come before the
            // date and number cases.
            if (textual)
                return Value(a.toText() + b.toText());
            // Days are added whole: a date + 1.9 moves one day on.
            if (a.type() == Value::Type::Date)
                return Value(a.toDate().addDays(b.toNumber().truncated()));
            return Value(a.toNumber() + b.toNumber());
        case Node::Op::Sub:
            // Two dates give the days from the right one to the left: 10 March - 1 March is 9, and
            // the reverse is -9.
            if (a.type() == Value::Type::Date && b.type() == Value::Type::Date)
                return Value(core::Decimal(std::int64_t(b.toDate().daysTo(a.toDate()))));
            if (a.type() == Value::Type::Date)
                return Value(a.toDate().addDays(-b.toNumber().truncated()));
            return Value(a.toNumber() - b.toNumber());
        case Node::Op::Mul:
            return Value(a.toNumber() * b.toNumber());
        case Node::Op::Div:
            return Value(a.toNumber() / b.toNumber());
        default:
            return {};
        }
    }

    Value binary(const Node& n)
    {
        // And and Or leave before the operands are read, since logical() may have to skip the
        // right one.
        if (n.op == Node::Op::And || n.op == Node::Op::Or)
            return logical(n);
        Value heldA;
        Value heldB;
        const Value& a = operand(n.child(0), heldA);
        const Value& b = operand(n.child(1), heldB);
        return isComparison(n.op) ? compared(n.op, a, b) : arithmetic(n.op, a, b);
    }

    Value inRange(const Node& n)
    {
        Value held[3];
        const Value& subject = operand(n.child(0), held[0]);
        // Both ends belong to the range: 5 in 5 to 9 is true. A null subject or bound gives null
        // even if the other bound would rule the subject out, so 5 in 7 to null is null.
        const auto low = compareValues(subject, operand(n.child(1), held[1]));
        const auto high = compareValues(subject, operand(n.child(2), held[2]));
        if (!low || !high)
            return {};
        return Value(*low >= 0 && *high <= 0);
    }

    Value inList(const Node& n)
    {
        const Value subject = eval(n.child(0));
        if (subject.isNull())
            return {};
        for (int i = 1; i < n.childCount(); ++i) {
            const auto c = compareValues(subject, eval(n.child(i)));
            // A null item counts as no match: 3 in [1, null] is false, not null. Items after the
            // first match are not evaluated.
            if (c && *c == 0)
                return Value(true);
        }
        return Value(false);
    }

    const Row& row_;
    const Scope& scope_;
    // Formula fields now being evaluated, one inside another; a kept value that is already known
    // does not count.
    int depth_ = 0;
};

}  // namespace

Value evaluate(const Node& node, const Row& row, const Scope& scope)
{
    return placed(node, scope, [&] { return Evaluator(row, scope).eval(node); });
}

const Value& evaluate(const Node& node, const Row& row, const Scope& scope, Value& held)
{
    return placed(node, scope, [&]() -> const Value& { return Evaluator(row, scope).operand(node, held); });
}

bool selects(const Node* node, const Row& row, const Scope& scope)
{
    // No formula means no restriction, so the row is selected; parseFormula() returns such a null
    // for a blank text.
    if (!node)
        return true;
    const Value v = evaluate(*node, row, scope);
    return !v.isNull() && v.toBool();
}

// Greedy, going back only to the latest '*': time grows with the product of
// the lengths, never exponentially with the number of stars.
bool matchesWildcard(const QString& text, const QString& pattern)
{
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype starMatchedTo = 0;
    while (t < text.size()) {
        // The star is tested before a literal match, so a '*' in the text cannot use up the
        // pattern's star as an ordinary character.
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            starMatchedTo = t;
        } else if (p < pattern.size()
                   && (pattern[p] == QLatin1Char('?') || pattern[p].toCaseFolded() == text[t].toCaseFolded())) {
            ++p;
            ++t;
        } else if (star >= 0) {
            // Lets the latest star take one more character and retries behind it. For "abcbd" and
            // "a*bd", the first 'b' fits but 'c' is not 'd'; the star then takes "b" and "bc", and
            // "bd" fits the rest.
            p = star + 1;
            t = ++starMatchedTo;
        } else {
            return false;
        }
    }
    // The text is used up, and stars left over match an empty run; anything else left in the
    // pattern means no match.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

}  // namespace report
