/*
 * Checks that parsing, field expansion and wildcard matching stay bounded on formulas of extreme
 * size. Oversized texts are generated in code and given to parseFormula, or put in a
 * ReportDefinition from which a FormulaSet is built; the fault must arrive as a FormulaError that
 * names its place. Other tests sit just inside the limits, so a check that became too strict would
 * fail here as well. Some expected messages spell out 500 levels and 100000 terms, so changing
 * those limits means changing the texts too.
 */
#include "formula_test_scope.h"

#include "report/engine/formula_set.h"
#include "report/formula/evaluator.h"
#include "report/formula/formula_error.h"
#include "report/model/report_definition.h"

#include <gtest/gtest.h>

#include <functional>

namespace report {
namespace {

using test::FormulaTestScope;

QString repeated(const char* piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

// Formulas a damaged or hostile report file can hold; each would have
// overflowed the stack of whatever walks it.
struct DeepCase {
    const char* what;
    std::function<QString()> formula;
};

TEST(FormulaLimits, DeeperThanTheLimitIsAFaultOfTheFormula)
{
    // A flat chain such as 1 and 1 and 1 has no brackets, yet its tree gains a level with each
    // term, so long chains count as deep too. The last case puts kMaxFormulaDepth nots over a
    // literal, one level too many because the literal counts as well.
    const DeepCase cases[] = {
        {"nested parentheses", [] { return repeated("(", 10000) + u'1' + repeated(")", 10000); }},
        {"and terms", [] { return u'1' + repeated(" and 1", 30000); }},
        {"or terms", [] { return u'1' + repeated(" or 1", 30000); }},
        {"not", [] { return repeated("not ", 30000) + u'1'; }},
        {"negation", [] { return repeated("-", 30000) + u'1'; }},
        {"sums", [] { return u'1' + repeated(" + 1", 30000); }},
        {"products", [] { return u'1' + repeated(" * 1", 30000); }},
        {"comparisons in parentheses", [] { return repeated("(1 = ", 5000) + u'1' + repeated(")", 5000); }},
        {"conditions", [] { return repeated("if 1 then ", 5000) + u'1'; }},
        {"function calls", [] { return repeated("Abs(", 5000) + u'1' + repeated(")", 5000); }},
        {"unclosed parentheses", [] { return repeated("(", 100000); }},
        {"just past the limit", [] { return repeated("not ", kMaxFormulaDepth) + u'1'; }},
    };
    for (const DeepCase& c : cases) {
        try {
            parseFormula(c.formula(), QStringLiteral("Deep.rpt, record selection formula"));
            ADD_FAILURE() << c.what << " parsed";
        } catch (const FormulaError& error) {
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("Deep.rpt, record selection formula, position ")))
                << error.description().toStdString();
            // The reason must be the depth even for the unclosed parentheses, so the parser has to
            // stop on the way down, before it can miss a closing bracket.
            EXPECT_TRUE(error.reason().contains(QStringLiteral("nests deeper than %1 levels").arg(kMaxFormulaDepth)))
                << c.what << ": " << error.reason().toStdString();
        }
    }
}

TEST(FormulaLimits, FormulasWithinTheLimitParseAndEvaluate)
{
    FormulaTestScope scope;
    const Row row;
    const QString parentheses = repeated("(", kMaxFormulaDepth - 10) + QStringLiteral("2 * 3")
        + repeated(")", kMaxFormulaDepth - 10);
    EXPECT_EQ(evaluate(*scope.parse(parentheses), row, scope).toNumber(), core::Decimal(6));
    // X is 2, so the first comparison fails and the later ones hold.
    const QString terms = QStringLiteral("{?X} = 1") + repeated(" or {?X} = 2", kMaxFormulaDepth - 10);
    scope.parameters.insert(QStringLiteral("X"), Value(2));
    EXPECT_TRUE(selects(scope.parse(terms).get(), row, scope));
    // The nots and the literal make exactly kMaxFormulaDepth levels. At 500 that is 499 nots, an
    // odd number, so the true 1 comes out false.
    EXPECT_EQ(evaluate(*scope.parse(repeated("not ", kMaxFormulaDepth - 1) + u'1'), row, scope).toBool(), false);
}

TEST(FormulaLimits, WildcardsWithManyStarsMatchInTime)
{
    const QString text = repeated("a", 20000);
    // The text has no b, so a matcher that tried each way of placing 40 stars over 20,000 letters
    // would not finish in practical time.
    EXPECT_FALSE(matchesWildcard(text, repeated("*a", 40) + QStringLiteral("*b")));
    EXPECT_TRUE(matchesWildcard(text + u'b', repeated("*a", 40) + QStringLiteral("*b")));
    // Letters match in either case, and ? takes the r.
    EXPECT_TRUE(matchesWildcard(QStringLiteral("Paid to O'Brien"), QStringLiteral("*o'b?ien")));
    EXPECT_FALSE(matchesWildcard(QStringLiteral("Paid"), QStringLiteral("*o*?*")));
    EXPECT_TRUE(matchesWildcard(QString(), QStringLiteral("***")));
}

ReportDefinition reportWithFormulas(std::vector<FormulaDefinition> formulas, const QString& selection = {})
{
    ReportDefinition d;
    d.fileName = QStringLiteral("Loop.rpt");
    d.formulas = std::move(formulas);
    d.selectionFormula = selection;
    return d;
}

struct SetCase {
    const char* what;
    std::function<ReportDefinition()> report;
    // The description must start with this; a case that leaves the exact field or position open
    // gives a shorter prefix.
    const char* where;
    const char* reason;
};

QString name(int i) { return QStringLiteral("F%1").arg(i); }

// F0 is 1; each further one names the one before `times` times.
std::vector<FormulaDefinition> chain(int length, int times)
{
    // With length 3 and times 2 this gives F0 = 1, F1 = {@F0} + {@F0} and F2 = {@F1} + {@F1}.
    std::vector<FormulaDefinition> formulas{{name(0), QStringLiteral("1")}};
    for (int i = 1; i < length; ++i) {
        QStringList names;
        for (int k = 0; k < times; ++k)
            names << QStringLiteral("{@%1}").arg(name(i - 1));
        formulas.push_back({name(i), names.join(QStringLiteral(" + "))});
    }
    return formulas;
}

TEST(FormulaLimits, FormulaFieldsThatLoopOrExplodeFailTheReport)
{
    const SetCase cases[] = {
        {"a field naming itself twice", [] { return reportWithFormulas({{"F", "{@F} + {@F}"}}); },
         "Loop.rpt, formula {@F}, position 1", "{@F} leads back to this formula"},
        {"two fields naming each other",
         [] { return reportWithFormulas({{"A", "1 + {@B}"}, {"B", "{@C} * 2"}, {"C", "{@A}"}}); },
         "Loop.rpt, formula {@C}, position 1", "{@A} leads back to this formula"},
        {"a doubling chain", [] { return reportWithFormulas(chain(64, 2)); }, "Loop.rpt, formula {@F",
         "comes to more than 100000 terms"},
        {"a long chain", [] { return reportWithFormulas(chain(kMaxFormulaDepth + 10, 1)); }, "Loop.rpt, formula {@F",
         "nests deeper than 500 levels"},
        {"a selection over a long chain",
         [] {
             // The chain alone is 480 levels deep and fits; 30 nots and the reference bring it to
             // 511. Each not takes four characters, so the reference starts at position 121.
             return reportWithFormulas(chain(kMaxFormulaDepth - 20, 1),
                                       repeated("not ", 30) + QStringLiteral("{@%1}").arg(name(kMaxFormulaDepth - 21)));
         },
         "Loop.rpt, record selection formula, position 121", "nests deeper than 500 levels"},
        {"a selection nesting 20,000 parentheses",
         [] { return reportWithFormulas({}, repeated("(", 20000) + u'1' + repeated(")", 20000)); },
         "Loop.rpt, record selection formula, position ", "nests deeper than 500 levels"},
    };
    for (const SetCase& c : cases) {
        // Built outside the try, so that a FormulaError is accepted from the FormulaSet
        // constructor alone.
        const ReportDefinition definition = c.report();
        try {
            FormulaSet set(definition);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const FormulaError& error) {
            EXPECT_TRUE(error.description().startsWith(QString::fromUtf8(c.where)))
                << c.what << ": " << error.description().toStdString();
            EXPECT_TRUE(error.reason().contains(QString::fromUtf8(c.reason)))
                << c.what << ": " << error.reason().toStdString();
        }
    }
}

TEST(FormulaLimits, ThePageCountIsFoundThroughFormulaFieldsNamedOften)
{
    // Fourteen doublings come to 65,533 terms, within the bounds.
    std::vector<FormulaDefinition> formulas = chain(15, 2);
    // TotalPageCount sits two references below Total, so the answer has to be found by following
    // names. A doubling adds a plus and two references, turning t terms into 2t + 3: 1, 5, 13 and,
    // at F14, 65,533.
    formulas.push_back({QStringLiteral("Pages"), QStringLiteral("{@F14} & ToText(TotalPageCount, 0)")});
    formulas.push_back({QStringLiteral("Total"), QStringLiteral("Length({@Pages}) + 1")});
    const ReportDefinition definition = reportWithFormulas(std::move(formulas));
    const FormulaSet set(definition);
    EXPECT_TRUE(set.needsPageCount(*set.formula(QStringLiteral("Total"))));
    EXPECT_FALSE(set.needsPageCount(*set.formula(QStringLiteral("F14"))));
}

}  // namespace
}  // namespace report
