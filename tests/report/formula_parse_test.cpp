/*
 * Checks which tree the parser builds for a formula, and which fault and position it reports for a
 * broken one. The shape function turns a parsed tree into one line of prefix text, so that an
 * expected tree can be written as a string beside its formula. Two parameterised suites run a
 * table of good formulas and a table of faulty ones; the plain tests cover blank text and the case
 * of keywords.
 */
#include "report/formula/formula_error.h"
#include "report/formula/node.h"
#include "report/formula/parser.h"

#include <gtest/gtest.h>

namespace report {
namespace {

const QString kWhere = QStringLiteral("GLVCH.rpt, record selection formula");

// A compact rendering of the tree, to compare shapes.
QString shape(const Node& n)
{
    // Children are rendered first, so the cases below just join their texts; 1 + 2 * 3 comes out
    // as +(1,*(2,3)).
    QStringList kids;
    for (const NodePtr& c : n.children)
        kids << shape(*c);
    switch (n.kind) {
    // Text gets quotes to tell '1' from the number 1. Quotes inside it are not doubled, so O'Brien
    // appears as 'O'Brien'.
    case Node::Kind::Literal:
        return n.value.type() == Value::Type::Text ? QStringLiteral("'%1'").arg(n.value.toText())
                                                   : n.value.toText();
    case Node::Kind::Field:
        return QStringLiteral("{%1}").arg(n.name);
    case Node::Kind::Parameter:
        return QStringLiteral("{?%1}").arg(n.name);
    case Node::Kind::Formula:
        return QStringLiteral("{@%1}").arg(n.name);
    case Node::Kind::Total:
        return QStringLiteral("{#%1}").arg(n.name);
    case Node::Kind::Special:
        return n.name;
    case Node::Kind::Negate:
        return QStringLiteral("neg(%1)").arg(kids.join(','));
    case Node::Kind::Not:
        return QStringLiteral("not(%1)").arg(kids.join(','));
    case Node::Kind::Binary: {
        // Indexed by the numeric value of the operator, from 1 for and to 13 for &; moving an
        // operator in the enumeration needs the same move here.
        static const char* names[] = {"", "and", "or", "=", "<>", "<", ">", "<=", ">=", "+", "-", "*", "/", "&"};
        return QStringLiteral("%1(%2)").arg(QLatin1String(names[int(n.op)]), kids.join(','));
    }
    // The children are the tested value, the lower bound and the upper bound, in that order.
    case Node::Kind::InRange:
        return QStringLiteral("range(%1)").arg(kids.join(','));
    case Node::Kind::InList:
        return QStringLiteral("list(%1)").arg(kids.join(','));
    case Node::Kind::Like:
        return QStringLiteral("like(%1)").arg(kids.join(','));
    // The name is the one the parser stores, not the one typed: val in the table below comes out
    // as Val.
    case Node::Kind::Call:
        return QStringLiteral("%1(%2)").arg(n.name, kids.join(','));
    case Node::Kind::If:
        return QStringLiteral("if(%1)").arg(kids.join(','));
    }
    return {};
}

struct ShapeCase {
    const char* formula;
    const char* tree;
};

class FormulaShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(FormulaShape, ParsesToTree)
{
    const NodePtr root = parseFormula(QString::fromUtf8(GetParam().formula), kWhere);
    // Blank text parses to null, so a null root has to stop the test before shape reads it.
    ASSERT_TRUE(root);
    EXPECT_EQ(shape(*root).toStdString(), GetParam().tree);
}

// The table fixes precedence and grouping. From tightest to loosest the logical words go not, and,
// or, while * and / come before + and -. Equal operators group to the left, so 1 + 2 * 3 - 4 / 2
// subtracts the quotient from the finished sum.
INSTANTIATE_TEST_SUITE_P(
    CallerFormulas, FormulaShape,
    testing::Values(
        ShapeCase{"{GLTRV.DocDate} IN {?FROMDATE} TO {?TODATE} and {GLTRV.BookID}='JV'",
                  "and(range({GLTRV.DocDate},{?FROMDATE},{?TODATE}),=({GLTRV.BookID},'JV'))"},
        ShapeCase{"{TrialBalance.Amount}>0", ">({TrialBalance.Amount},0)"},
        ShapeCase{"{sp_LedgerAnalysis;1.Cl}<0", "<({sp_LedgerAnalysis;1.Cl},0)"},
        ShapeCase{"{ICLEDG.LocID} in 0 to 999999 And {GLTRV.Posted}=true",
                  "and(range({ICLEDG.LocID},0,999999),=({GLTRV.Posted},True))"},
        ShapeCase{"{A.Name} = 'O''Brien'", "=({A.Name},'O'Brien')"},
        ShapeCase{"{A.Code} in ['x', 'y', 'z']", "list({A.Code},'x','y','z')"},
        ShapeCase{"{A.Name} LIKE '*ltd?'", "like({A.Name},'*ltd?')"},
        ShapeCase{"not {A.Posted} or {A.X} <> 1 and {A.Y} >= 2",
                  "or(not({A.Posted}),and(<>({A.X},1),>=({A.Y},2)))"},
        ShapeCase{"NOT ({A.X} <= 1 OR {A.Y} < 2)", "not(or(<=({A.X},1),<({A.Y},2)))"},
        ShapeCase{"{A.D} >= CDate('01/31/2026') and Year({A.D}) = 2026",
                  "and(>=({A.D},CDate('01/31/2026')),=(Year({A.D}),2026))"},
        ShapeCase{"val({A.T}) > 1.5", ">(Val({A.T}),1.5)"},
        ShapeCase{"if {A.Amount} > 0 then {A.Amount} else -{A.Amount}",
                  "if(>({A.Amount},0),{A.Amount},neg({A.Amount}))"},
        ShapeCase{"1 + 2 * 3 - 4 / 2", "-(+(1,*(2,3)),/(4,2))"},
        ShapeCase{"'Page ' & ToText(PageNumber, 0) & ' of ' & ToText(TotalPageCount, 0)",
                  "&(&(&('Page ',ToText(PageNumber,0)),' of '),ToText(TotalPageCount,0))"},
        ShapeCase{"\"He said \"\"hi\"\"\"", "'He said \"hi\"'"},
        ShapeCase{"{@Title} & {#TotalDebit}", "&({@Title},{#TotalDebit})"}));

struct ErrorCase {
    const char* formula;
    // Counted from 1 in characters of the formula.
    int position;
    const char* reasonPart;
};

class FormulaSyntaxError : public testing::TestWithParam<ErrorCase> {};

TEST_P(FormulaSyntaxError, NamesReportAndPosition)
{
    try {
        parseFormula(QString::fromUtf8(GetParam().formula), kWhere);
        FAIL() << "no error for " << GetParam().formula;
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.position(), GetParam().position) << e.description().toStdString();
        EXPECT_TRUE(e.reason().contains(QString::fromUtf8(GetParam().reasonPart)))
            << e.reason().toStdString();
        EXPECT_TRUE(e.description().startsWith(kWhere + QStringLiteral(", position ")))
            << e.description().toStdString();
    }
}

// A position points at the start of the offending piece, or one past the end when something is
// missing there: {A.X} = 1 and has 13 characters and reports 14. Text that is never closed points
// back to its opening quote, here at 9.
INSTANTIATE_TEST_SUITE_P(
    Faults, FormulaSyntaxError,
    testing::Values(ErrorCase{"{A.X} = 1 and", 14, "expected a value"},
                    ErrorCase{"{A.X} in 1 2", 12, "expected 'to'"},
                    ErrorCase{"{A.X} = 'open", 9, "text is not closed"},
                    ErrorCase{"{A.X = 1", 1, "not closed"},
                    ErrorCase{"{X} = 1", 1, "does not name its table"},
                    ErrorCase{"{A.X} = 1 {A.Y} = 2", 11, "unexpected {A.Y}"},
                    ErrorCase{"{A.X} = Frob(1)", 9, "unknown word 'Frob'"},
                    ErrorCase{"Year({A.X}, 2) = 1", 1, "Year takes 1 argument"},
                    ErrorCase{"{A.X} >= CDate('13/45/2026')", 16, "is not a date"},
                    ErrorCase{"{A.X} in [1, 2", 15, "expected ']'"},
                    ErrorCase{"({A.X} = 1", 11, "expected ')'"},
                    ErrorCase{"{A.X} = 1 ; drop table x", 11, "unexpected character ';'"},
                    ErrorCase{"{A.X} = 1.2.3", 9, "not a number"}));

TEST(FormulaParse, EmptyTextSelectsEverything)
{
    EXPECT_EQ(parseFormula(QString(), kWhere), nullptr);
    EXPECT_EQ(parseFormula(QStringLiteral("   "), kWhere), nullptr);
}

TEST(FormulaParse, KeywordsInAnyCase)
{
    const NodePtr a = parseFormula(QStringLiteral("{A.X} IN 1 TO 2 AND TRUE Or NOT FALSE"), kWhere);
    const NodePtr b = parseFormula(QStringLiteral("{A.X} in 1 to 2 and true or not false"), kWhere);
    // TRUE and true compare equal because shape writes the value, not the typed word.
    EXPECT_EQ(shape(*a), shape(*b));
}

}  // namespace
}  // namespace report
