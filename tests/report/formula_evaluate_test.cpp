/*
 * Checks formulas without a report or a database: they are parsed within a test scope that
 * supplies fields, parameters, formulas and totals, and are then evaluated against a row. One
 * table of cases asks whether a condition selects a fixed voucher line, another compares the text
 * of a computed value. The same scope serves parsing and evaluation, so it has to be filled before
 * both. Two plain tests cover a formula that refers to itself and the matching of wildcards.
 */
#include "formula_test_scope.h"

#include "core/error.h"
#include "report/formula/evaluator.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using test::FormulaTestScope;

enum class Verdict { Selected, Rejected };

struct EvalCase {
    const char* formula;
    Verdict verdict;
};

// One row: a voucher line as SQLite hands it back (dates as text, amounts
// as numbers) with the parameters a ledger passes.
class SelectionOnRow : public testing::TestWithParam<EvalCase> {
protected:
    void SetUp() override
    {
        // The row below has no names of its own: a value belongs to the field at the same
        // position, so both lists must change together.
        scope.fields = {QStringLiteral("GLTRV.DocDate"), QStringLiteral("GLTRV.BookID"),
                        QStringLiteral("GLTRV.Amount"), QStringLiteral("GLTRV.Posted"),
                        QStringLiteral("GLTRV.Narration"), QStringLiteral("GLTRV.ChequeNo")};
        // fromUnits(-1234500) is -123.45, as 10000 units make one. The last value is null and
        // stands under ChequeNo for the cases about missing values.
        row = {Value("2026-03-15"), Value("JV"), Value(core::Decimal::fromUnits(-1234500)),
               Value(1), Value("Paid to O'Brien & Co"), Value()};
        scope.parameters.insert(QStringLiteral("FROMDATE"), Value(QDate(2026, 3, 1)));
        scope.parameters.insert(QStringLiteral("TODATE"), Value(QDate(2026, 3, 31)));
        // In lower case on purpose: the row holds "JV", and the two must still compare equal.
        scope.parameters.insert(QStringLiteral("BOOK"), Value("jv"));
        scope.setFormula(QStringLiteral("Debit"),
                         QStringLiteral("if {GLTRV.Amount} > 0 then {GLTRV.Amount} else 0"));
        scope.setFormula(QStringLiteral("Title"), QStringLiteral("\"Ledger\""));
    }

    FormulaTestScope scope;
    Row row;
};

TEST_P(SelectionOnRow, Decides)
{
    const NodePtr node = scope.parse(QString::fromUtf8(GetParam().formula));
    EXPECT_EQ(selects(node.get(), row, scope), GetParam().verdict == Verdict::Selected)
        << GetParam().formula;
}

// The row's date is 15 March, a day before the range of the second case, which rejects it. Case is
// ignored in comparisons, but a trailing space counts, so 'JV ' differs from "JV". The arithmetic
// case works out as -123.45 * 2 + 1 = -245.90.
INSTANTIATE_TEST_SUITE_P(
    Conditions, SelectionOnRow,
    testing::Values(
        EvalCase{"{GLTRV.DocDate} IN {?FROMDATE} TO {?TODATE}", Verdict::Selected},
        EvalCase{"{GLTRV.DocDate} in CDate('03/16/2026') to CDate('03/31/2026')", Verdict::Rejected},
        EvalCase{"{GLTRV.DocDate} >= CDate('03/15/2026')", Verdict::Selected},
        EvalCase{"{GLTRV.BookID} = {?BOOK}", Verdict::Selected},
        EvalCase{"{GLTRV.BookID} = 'JV ' ", Verdict::Rejected},
        EvalCase{"{GLTRV.Amount} < 0", Verdict::Selected},
        EvalCase{"{GLTRV.Amount} = -123.45", Verdict::Selected},
        EvalCase{"{GLTRV.Amount} in -200 to -100", Verdict::Selected},
        EvalCase{"{GLTRV.Posted} = true", Verdict::Selected},
        EvalCase{"{GLTRV.Posted}", Verdict::Selected},
        EvalCase{"not {GLTRV.Posted}", Verdict::Rejected},
        EvalCase{"{GLTRV.BookID} in ['CP', 'JV']", Verdict::Selected},
        EvalCase{"{GLTRV.BookID} in ['CP', 'BP']", Verdict::Rejected},
        EvalCase{"{GLTRV.Narration} like '*o''brien*'", Verdict::Selected},
        EvalCase{"{GLTRV.Narration} like 'Paid?to*'", Verdict::Selected},
        EvalCase{"{GLTRV.Narration} like 'Paid'", Verdict::Rejected},
        EvalCase{"Year({GLTRV.DocDate}) = 2026 and Month({GLTRV.DocDate}) = 3", Verdict::Selected},
        EvalCase{"Val('12abc') = 12", Verdict::Selected},
        EvalCase{"{@Debit} = 0 and {@Title} = 'LEDGER'", Verdict::Selected},
        // A null field makes its comparison null, and null does not select...
        EvalCase{"{GLTRV.ChequeNo} = ''", Verdict::Rejected},
        EvalCase{"not ({GLTRV.ChequeNo} = '')", Verdict::Rejected},
        // ...but a known side of or/and still decides, as in SQL.
        EvalCase{"{GLTRV.ChequeNo} = '' or {GLTRV.BookID} = 'JV'", Verdict::Selected},
        EvalCase{"IsNull({GLTRV.ChequeNo})", Verdict::Selected},
        EvalCase{"{GLTRV.Amount} * 2 + 1 = -245.9", Verdict::Selected},
        EvalCase{"PageNumber = 3", Verdict::Selected}));

struct ValueCase {
    const char* formula;
    const char* text;
};

class FormulaValue : public testing::TestWithParam<ValueCase> {};

TEST_P(FormulaValue, Computes)
{
    FormulaTestScope scope;
    scope.totals.insert(QStringLiteral("Debit"), Value(core::Decimal(1500)));
    const NodePtr node = scope.parse(QString::fromUtf8(GetParam().formula));
    // These formulas read no fields, so an empty row is enough. Comparing texts also fixes how a
    // value is written: a date as 2026-03-01, a null as an empty text.
    EXPECT_EQ(evaluate(*node, Row(), scope).toText().toStdString(), GetParam().text);
}

// A date plus a number moves by days, so 28 February 2026 plus 1 is 1 March, and the difference of
// two dates is a number of days. Slashed dates are read month first: '01/05/2026' is 5 January. An
// if without else gives null when its condition fails.
INSTANTIATE_TEST_SUITE_P(
    Expressions, FormulaValue,
    testing::Values(ValueCase{"1 + 2 * 3", "7"}, ValueCase{"10 / 4", "2.5"},
                    ValueCase{"'a' & 1 & true", "a1True"}, ValueCase{"'a' + 'b'", "ab"},
                    ValueCase{"ToText({#Debit}, 2)", "1,500.00"},
                    ValueCase{"ToText(CDate('01/05/2026'), 'dd-MMM-yyyy')", "05-Jan-2026"},
                    ValueCase{"CDate(2026, 2, 28) + 1", "2026-03-01"},
                    ValueCase{"CDate('2026-03-01') - CDate('2026-02-01')", "28"},
                    ValueCase{"UpperCase(Trim('  jv '))", "JV"}, ValueCase{"Round(2.345, 2)", "2.35"},
                    ValueCase{"Left('GLVCH', 2) & Right('GLVCH', 2)", "GLCH"},
                    ValueCase{"Replace('12-___-____', '_', '9')", "12-999-9999"},
                    ValueCase{"if false then 1", ""}));

TEST(FormulaEvaluate, SelfReferenceIsAnError)
{
    FormulaTestScope scope;
    scope.setFormula(QStringLiteral("Loop"), QStringLiteral("{@Loop} + 1"));
    // Parsing a formula that leads back to itself succeeds; the error comes when it is evaluated,
    // instead of a recursion without end.
    const NodePtr node = scope.parse(QStringLiteral("{@Loop} = 1"));
    EXPECT_THROW(evaluate(*node, Row(), scope), core::Error);
}

TEST(FormulaEvaluate, WildcardMatching)
{
    EXPECT_TRUE(matchesWildcard(QStringLiteral("abc"), QStringLiteral("*")));
    EXPECT_TRUE(matchesWildcard(QString(), QStringLiteral("*")));
    // A star in the text is an ordinary character; only the second argument is a pattern. There
    // '?' takes exactly one character and '*' any number, even none.
    EXPECT_TRUE(matchesWildcard(QStringLiteral("a*c"), QStringLiteral("a?c")));
    EXPECT_FALSE(matchesWildcard(QStringLiteral("ac"), QStringLiteral("a?c")));
    EXPECT_TRUE(matchesWildcard(QStringLiteral("aXbXc"), QStringLiteral("*b*c")));
    // The pattern has to cover the whole text, and the d after the last c is left over.
    EXPECT_FALSE(matchesWildcard(QStringLiteral("abcd"), QStringLiteral("*b*c")));
}

}  // namespace
}  // namespace report
