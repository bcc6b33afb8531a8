/*
 * Turns a formula text into a tree of nodes, or throws a FormulaError at the token that does not
 * fit. parseFormula() has the whole text cut into tokens first, then runs a Parser over them. Each
 * grammar level is a method that calls the next tighter one for its operands, so the shape of the
 * tree carries the precedence. All of them share one token index that moves forward only. Both the
 * recursion and the height of the finished tree are limited, so that neither parsing nor a later
 * walk over the tree goes too deep.
 */
#include "report/formula/parser.h"

#include "report/formula/formula_error.h"
#include "report/formula/functions.h"
#include "report/formula/lexer.h"

#include <algorithm>

namespace report {

namespace {

NodePtr makeNode(Node::Kind kind, int position)
{
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->position = position;
    return node;
}

// Recursive descent, lowest precedence first:
//   expression := or
//   or := and {'or' and};  and := not {'and' not};  not := 'not' not | comparison
//   comparison := sum [(= <> < > <= >=) sum | 'in' sum 'to' sum | 'in' '[' list ']' | 'like' sum]
//   sum := product {(+ - &) product};  product := unary {(* /) unary};  unary := '-' unary | primary
//   primary := value | '(' expression ')' | 'if' expression 'then' expression ['else' expression] | ...
class Parser {
public:
    Parser(std::vector<Token> tokens, const QString& where) : tokens_(std::move(tokens)), where_(where) {}

    // For one use per Parser: the index is not set back.
    NodePtr run()
    {
        NodePtr root = expression();
        // The grammar stops at the first token it cannot use, so leftovers have to be refused
        // here; otherwise '1 2' would pass as 1.
        if (peek().kind != Token::Kind::End)
            fail(peek(), QStringLiteral("unexpected %1 after a complete formula").arg(describe(peek())));
        return root;
    }

private:
    // The last token is End, and callers take a token only after seeing that it is something else,
    // so the index stays inside the list.
    const Token& peek() const { return tokens_[index_]; }
    // The reference stays good after later calls, as the token list does not change during
    // parsing.
    const Token& take() { return tokens_[index_++]; }

    [[noreturn]] void fail(const Token& at, const QString& reason) const
    {
        throw FormulaError(where_, at.position, reason);
    }

    [[noreturn]] void tooDeep(int position) const
    {
        throw FormulaError(where_, position,
                           QStringLiteral("the formula nests deeper than %1 levels").arg(kMaxFormulaDepth));
    }

    // One level of recursion, counted so that "((((..." fails before the stack does.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : parser_(parser)
        {
            // The test comes before the count goes up: when a constructor throws, its destructor
            // does not run, and the level would stay counted.
            if (parser_.nesting_ == kMaxFormulaDepth)
                parser_.tooDeep(parser_.peek().position);
            ++parser_.nesting_;
        }
        ~Nesting() { --parser_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

    // A node whose children are all in place: its height is known, and a
    // chain that grows too tall stops here.
    NodePtr finished(NodePtr node) const
    {
        // A leaf has height 1 and a parent one more than its tallest child. In 'a + b + c' the
        // first sum has height 2 and the second 3, though the parser built both in a loop without
        // nesting. Such long chains escape the nesting count, so their height is checked here.
        for (const NodePtr& c : node->children)
            node->height = std::max(node->height, c->height + 1);
        if (node->height > kMaxFormulaDepth)
            tooDeep(node->position);
        return node;
    }

    NodePtr binary(Node::Op op, int position, NodePtr left, NodePtr right) const
    {
        NodePtr node = makeNode(Node::Kind::Binary, position);
        node->op = op;
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return finished(std::move(node));
    }

    // Puts back the braces and markers that the lexer removed, so a message shows the token much
    // as the user wrote it.
    static QString describe(const Token& t)
    {
        switch (t.kind) {
        case Token::Kind::End:
            return QStringLiteral("end of formula");
        case Token::Kind::Text:
            return QStringLiteral("text '%1'").arg(t.text);
        case Token::Kind::Field:
            return QStringLiteral("{%1}").arg(t.text);
        case Token::Kind::Parameter:
            return QStringLiteral("{?%1}").arg(t.text);
        case Token::Kind::Formula:
            return QStringLiteral("{@%1}").arg(t.text);
        case Token::Kind::Total:
            return QStringLiteral("{#%1}").arg(t.text);
        default:
            return QStringLiteral("'%1'").arg(t.text);
        }
    }

    void expectSymbol(const char* symbol, const QString& context)
    {
        if (!peek().isSymbol(symbol))
            fail(peek(), QStringLiteral("expected '%1' %2, found %3")
                             .arg(QLatin1String(symbol), context, describe(peek())));
        take();
    }

    void expectWord(const char* word, const QString& context)
    {
        if (!peek().isWord(word))
            fail(peek(), QStringLiteral("expected '%1' %2, found %3")
                             .arg(QLatin1String(word), context, describe(peek())));
        take();
    }

    NodePtr expression()
    {
        // Brackets, list items, arguments and the parts of 'if' all come through here, and the
        // outermost formula takes a level too: '((1))' uses three.
        const Nesting level(*this);
        return disjunction();
    }

    NodePtr conditional()
    {
        // The 'if' token is taken here, as primary() has only looked at it.
        NodePtr node = makeNode(Node::Kind::If, take().position);
        node->children.push_back(expression());
        expectWord("then", QStringLiteral("after the condition of 'if'"));
        node->children.push_back(expression());
        // An 'else' goes to the nearest 'if' still open: in 'if a then if b then c else d' it
        // belongs to the second. Its expression reaches as far as it can, so 'else 2 + 3' yields
        // 5.
        if (peek().isWord("else")) {
            take();
            node->children.push_back(expression());
        }
        return finished(std::move(node));
    }

    NodePtr disjunction()
    {
        NodePtr left = conjunction();
        while (peek().isWord("or")) {
            // The operator is taken in a statement of its own because C++ does not fix the order
            // in which arguments are evaluated; the right operand must be read after it.
            const int at = take().position;
            // The result becomes the left operand of the next round, so chains group from the
            // left. 'a or b and c' becomes 'a or (b and c)', since conjunction() has taken the
            // 'and' already.
            left = binary(Node::Op::Or, at, std::move(left), conjunction());
        }
        return left;
    }

    NodePtr conjunction()
    {
        NodePtr left = negation();
        while (peek().isWord("and")) {
            const int at = take().position;
            left = binary(Node::Op::And, at, std::move(left), negation());
        }
        return left;
    }

    NodePtr negation()
    {
        // 'not' stands above comparisons, so 'not a = b' denies the whole comparison.
        if (!peek().isWord("not"))
            return comparison();
        // Repeated 'not' recurses without passing through expression(), so it has to count its own
        // level.
        const Nesting level(*this);
        NodePtr node = makeNode(Node::Kind::Not, take().position);
        node->children.push_back(negation());
        return finished(std::move(node));
    }

    static Node::Op comparisonOp(const Token& t)
    {
        // The kind is tested first, so that a quoted text '=' is not mistaken for the operator.
        if (t.kind != Token::Kind::Symbol)
            return Node::Op::None;
        if (t.text == QLatin1String("="))
            return Node::Op::Eq;
        if (t.text == QLatin1String("<>"))
            return Node::Op::Ne;
        if (t.text == QLatin1String("<"))
            return Node::Op::Lt;
        if (t.text == QLatin1String(">"))
            return Node::Op::Gt;
        if (t.text == QLatin1String("<="))
            return Node::Op::Le;
        if (t.text == QLatin1String(">="))
            return Node::Op::Ge;
        return Node::Op::None;
    }

    NodePtr comparison()
    {
        NodePtr left = sum();
        if (const Node::Op op = comparisonOp(peek()); op != Node::Op::None) {
            const int at = take().position;
            // One comparison at most: in 'a < b < c' the second '<' is left over, and run()
            // refuses it. Brackets are needed to compare a comparison's result.
            return binary(op, at, std::move(left), sum());
        }
        if (peek().isWord("in"))
            return membership(std::move(left));
        if (peek().isWord("like")) {
            NodePtr node = makeNode(Node::Kind::Like, take().position);
            node->children.push_back(std::move(left));
            node->children.push_back(sum());
            return finished(std::move(node));
        }
        return left;
    }

    NodePtr membership(NodePtr subject)
    {
        const int at = take().position;
        // A bracket after 'in' means a list, anything else a range.
        if (peek().isSymbol("[")) {
            take();
            NodePtr node = makeNode(Node::Kind::InList, at);
            node->children.push_back(std::move(subject));
            // The first item is required, so 'in []' fails with "expected a value".
            node->children.push_back(expression());
            while (peek().isSymbol(",")) {
                take();
                node->children.push_back(expression());
            }
            expectSymbol("]", QStringLiteral("to close the list of 'in'"));
            return finished(std::move(node));
        }
        NodePtr node = makeNode(Node::Kind::InRange, at);
        node->children.push_back(std::move(subject));
        // The bounds are sums, not full expressions, so in 'x in 1 to 5 and y = 2' the upper bound
        // ends before 'and'.
        node->children.push_back(sum());
        expectWord("to", QStringLiteral("after the lower bound of 'in'"));
        node->children.push_back(sum());
        return finished(std::move(node));
    }

    NodePtr sum()
    {
        NodePtr left = product();
        for (;;) {
            Node::Op op = Node::Op::None;
            // All three operators share one level and group from the left: '1 - 2 - 3' is (1 - 2)
            // - 3, which is -4, and 'a & b + c' is (a & b) + c.
            if (peek().isSymbol("+"))
                op = Node::Op::Add;
            else if (peek().isSymbol("-"))
                op = Node::Op::Sub;
            else if (peek().isSymbol("&"))
                op = Node::Op::Concat;
            else
                return left;
            const int at = take().position;
            left = binary(op, at, std::move(left), product());
        }
    }

    NodePtr product()
    {
        // Operands are unary, so in '-a * b' the minus applies to a alone.
        NodePtr left = unary();
        for (;;) {
            Node::Op op = Node::Op::None;
            if (peek().isSymbol("*"))
                op = Node::Op::Mul;
            else if (peek().isSymbol("/"))
                op = Node::Op::Div;
            else
                return left;
            const int at = take().position;
            left = binary(op, at, std::move(left), unary());
        }
    }

    NodePtr unary()
    {
        if (!peek().isSymbol("-"))
            return primary();
        // '---a' recurses here directly, without expression(), hence a level of its own.
        const Nesting level(*this);
        NodePtr node = makeNode(Node::Kind::Negate, take().position);
        node->children.push_back(unary());
        return finished(std::move(node));
    }

    NodePtr primary()
    {
        // Only a look at the token: each case takes it itself, and `t` can still be read
        // afterwards.
        const Token& t = peek();
        switch (t.kind) {
        case Token::Kind::Number:
            return number(take());
        case Token::Kind::Text: {
            NodePtr node = makeNode(Node::Kind::Literal, t.position);
            node->value = Value(take().text);
            return node;
        }
        case Token::Kind::Field:
            return named(Node::Kind::Field, take());
        case Token::Kind::Parameter:
            return named(Node::Kind::Parameter, take());
        case Token::Kind::Formula:
            return named(Node::Kind::Formula, take());
        case Token::Kind::Total:
            return named(Node::Kind::Total, take());
        case Token::Kind::Identifier:
            // Tested before word(), which knows no 'if' and would call it an unknown word.
            if (t.isWord("if"))
                return conditional();
            return word(take());
        case Token::Kind::Symbol:
            if (t.isSymbol("(")) {
                take();
                // Brackets leave no node behind; the inner tree already has the right shape. They
                // still cost a nesting level while being read.
                NodePtr inner = expression();
                expectSymbol(")", QStringLiteral("to close '('"));
                return inner;
            }
            break;
        case Token::Kind::End:
            break;
        }
        fail(t, QStringLiteral("expected a value, found %1").arg(describe(t)));
    }

    NodePtr number(const Token& t)
    {
        const auto value = core::Decimal::parse(t.text);
        // The lexer accepts digits and points in any order, so the form of the number is settled
        // here.
        if (!value)
            fail(t, QStringLiteral("'%1' is not a number").arg(t.text));
        NodePtr node = makeNode(Node::Kind::Literal, t.position);
        node->value = Value(*value);
        return node;
    }

    static NodePtr named(Node::Kind kind, const Token& t)
    {
        // Whether the report has such a field, parameter, formula or total is not checked here;
        // the node's slot stays -1 and its target null until they are bound.
        NodePtr node = makeNode(kind, t.position);
        node->name = t.text;
        return node;
    }

    NodePtr word(const Token& t)
    {
        // A word is tried as a truth value, then as a special field, then as a function; the first
        // match wins. Misplaced keywords such as 'then' match none of them and end as unknown
        // words.
        if (t.isWord("true") || t.isWord("false")) {
            NodePtr node = makeNode(Node::Kind::Literal, t.position);
            node->value = Value(t.isWord("true"));
            return node;
        }
        if (const auto special = specialFieldName(t.text)) {
            NodePtr node = makeNode(Node::Kind::Special, t.position);
            // The canonical spelling is stored, so 'pagenumber' reaches the scope as 'PageNumber'.
            node->name = *special;
            return node;
        }
        const FunctionInfo* function = findFunction(t.text);
        if (!function)
            fail(t, QStringLiteral("unknown word '%1'").arg(t.text));
        NodePtr node = makeNode(Node::Kind::Call, t.position);
        node->name = QString::fromLatin1(function->name);
        expectSymbol("(", QStringLiteral("after %1").arg(node->name));
        // Empty brackets are read without complaint and then fail the count below, which gives a
        // clearer message than a missing value would.
        if (!peek().isSymbol(")")) {
            node->children.push_back(expression());
            while (peek().isSymbol(",")) {
                take();
                node->children.push_back(expression());
            }
        }
        expectSymbol(")", QStringLiteral("to close the arguments of %1").arg(node->name));
        const int count = node->childCount();
        // Checked at the function's name once all arguments are read: Left with one argument gives
        // "Left takes 2 argument(s), not 1", Round with three "Round takes 1 to 2 argument(s), not
        // 3".
        if (count < function->minArguments || count > function->maxArguments)
            fail(t, QStringLiteral("%1 takes %2 argument(s), not %3")
                        .arg(node->name)
                        .arg(function->minArguments == function->maxArguments
                                 ? QString::number(function->minArguments)
                                 : QStringLiteral("%1 to %2").arg(function->minArguments).arg(function->maxArguments))
                        .arg(count));
        checkConstantDate(*node);
        return finished(std::move(node));
    }

    // CDate('13/45/2020') is a fault of the formula text: report it where it stands.
    void checkConstantDate(const Node& call) const
    {
        // The name is already in canonical spelling, so an exact comparison is enough. Arguments
        // that are not literals have no value yet, and callFunction() checks them when the formula
        // is evaluated.
        if (call.name != QLatin1String("CDate") || call.childCount() != 1
            || call.child(0).kind != Node::Kind::Literal)
            return;
        const Value& v = call.child(0).value;
        if (v.type() == Value::Type::Text && !v.toDate().isValid())
            throw FormulaError(where_, call.child(0).position,
                               QStringLiteral("'%1' is not a date").arg(v.toText()));
    }

    std::vector<Token> tokens_;
    // A reference to the caller's string, which must outlive the Parser; the tokens, by contrast,
    // are its own.
    const QString& where_;
    std::size_t index_ = 0;
    int nesting_ = 0;
};

}  // namespace

NodePtr parseFormula(const QString& text, const QString& where)
{
    // A blank text gives no tree, which selects() takes as a condition that every row meets. A
    // text holding only a comment is not blank: it reaches the parser as a lone End token and
    // fails there.
    if (text.trimmed().isEmpty())
        return nullptr;
    return Parser(tokenize(text, where), where).run();
}

}  // namespace report
