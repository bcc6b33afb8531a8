/*
 * Checks that a selection formula keeps the same rows whether the database or the evaluator
 * applies it. The fixture fills a four-row table and a scope; check parses a formula, plans it,
 * runs the SQL part, filters what comes back by the conditions left over, then repeats the
 * selection in memory over the whole table. Further tests look at the SQL text itself. Each test
 * sets connection_ before translating, because column reads it.
 */
#include "formula_test_scope.h"

#include "support/backend_fixture.h"

#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "report/formula/evaluator.h"
#include "report/formula/sql_translator.h"

#include <gtest/gtest.h>

#include <set>

namespace report {
namespace {

using testsupport::BackendTest;

// Whole means that no condition is left for the rows after the query; Partly means that at least
// one is.
enum class Pushed { Whole, Partly };

struct SqlCase {
    const char* formula;
    std::set<int> ids;
    Pushed pushed = Pushed::Whole;
};

// Each condition is run twice: translated into the WHERE of the database,
// and evaluated in memory on every row; both must keep the same rows.
class SelectionInSql : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // The base set-up may have ended without a usable connection, so the table must not be
        // created then.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The text type ignores case, which lets 'JV' find the row holding jv.
        const QString text = connection().dialect().caseInsensitiveText();
        db::execute(connection(), QStringLiteral("CREATE TABLE Lines (Id INTEGER, Book %1, Narration %1, "
                                                 "Amount NUMERIC(19,4), Posted INTEGER, DocDate DATE, ChequeNo %1)")
                                      .arg(text));
        db::Query insert(connection(), QStringLiteral("INSERT INTO Lines VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // The rows hold edge cases: a null cheque number beside an empty one, jv beside JV, % and
        // _ inside narrations, and a date that falls exactly on the upper bound TO.
        insert.exec({1, "JV", "Opening balance", core::Decimal(100), 1, QDate(2026, 1, 5), db::Value()});
        insert.exec({2, "CP", "Paid to O'Brien", *core::Decimal::parse("-50.25"), 0, QDate(2026, 2, 10), "CH-1"});
        insert.exec({3, "jv", "Rent 100%", *core::Decimal::parse("0.5"), 1, QDate(2026, 2, 28), ""});
        insert.exec({4, "BP", "Bank_charges", core::Decimal(-1500), 1, QDate(2025, 12, 31), "X"});

        // The order matters: bind turns a name into its index here, rows selects the columns in
        // the same order, and idOf expects the Id first.
        scope.fields = {QStringLiteral("T.Id"), QStringLiteral("T.Book"), QStringLiteral("T.Narration"),
                        QStringLiteral("T.Amount"), QStringLiteral("T.Posted"), QStringLiteral("T.DocDate"),
                        QStringLiteral("T.ChequeNo")};
        scope.parameters.insert(QStringLiteral("FROM"), Value(QDate(2026, 2, 1)));
        scope.parameters.insert(QStringLiteral("TO"), Value(QDate(2026, 2, 28)));
        scope.parameters.insert(QStringLiteral("BOOK"), Value("bp"));
        scope.setFormula(QStringLiteral("Book"), QStringLiteral("\"CP\""));
    }

    QString column(const QString& field) const
    {
        const db::Dialect& d = connection_->dialect();
        // Takes what follows the first dot, so T.Book gives Book, and quotes the alias just as
        // rows does.
        return d.quoteIdentifier(QStringLiteral("T")) + u'.' + d.quoteIdentifier(field.section(u'.', 1));
    }

    std::vector<Row> rows(const std::optional<SqlFragment>& where)
    {
        QStringList columns;
        for (const QString& f : scope.fields)
            columns << column(f);
        QString sql = QStringLiteral("SELECT %1 FROM Lines AS %2").arg(columns.join(u','),
                                                                       connection().dialect().quoteIdentifier("T"));
        std::vector<db::Value> values;
        // Without a condition the query returns the whole table, which check uses as input for the
        // evaluator.
        if (where) {
            sql += QStringLiteral(" WHERE ") + where->sql;
            values = where->values;
        }
        db::Query q(connection(), sql);
        q.exec(values);
        std::vector<Row> out;
        while (q.next()) {
            Row r;
            for (int i = 0; i < q.columnCount(); ++i)
                r.push_back(Value::fromVariant(q.value(i)));
            out.push_back(std::move(r));
        }
        return out;
    }

    static int idOf(const Row& r) { return int(r[0].toNumber().truncated()); }

    void check(const SqlCase& c)
    {
        connection_ = &connection();
        const NodePtr root = scope.parse(QString::fromUtf8(c.formula));
        const SqlTranslator translator(
            backend(), [this](const QString& f) { return std::optional(column(f)); }, scope);
        const SelectionPlan plan = planSelection(root.get(), translator);
        EXPECT_EQ(plan.onRows.empty(), c.pushed == Pushed::Whole) << c.formula;

        std::set<int> byDatabase;
        for (const Row& r : rows(plan.where)) {
            // An empty onRows lets each returned row through, so a fully pushed formula is judged
            // by the database alone.
            if (std::all_of(plan.onRows.begin(), plan.onRows.end(),
                            [&](const Node* n) { return selects(n, r, scope); }))
                byDatabase.insert(idOf(r));
        }
        std::set<int> inMemory;
        for (const Row& r : rows(std::nullopt)) {
            if (selects(root.get(), r, scope))
                inMemory.insert(idOf(r));
        }
        // Both results are held against the expected ids, not just against each other, so that a
        // mistake shared by both sides shows.
        EXPECT_EQ(byDatabase, c.ids) << c.formula << "\nWHERE " << (plan.where ? plan.where->sql.toStdString() : "");
        EXPECT_EQ(inMemory, c.ids) << c.formula;
    }

    test::FormulaTestScope scope;
    db::Connection* connection_ = nullptr;
};

TEST_P(SelectionInSql, DatabaseAndMemoryAgree)
{
    // Bounds are inclusive: -100 to 0.5 keeps -50.25 and 0.5. A null cheque number fails both = ''
    // and not (= 'X'), so row 1 is missing from each result. In like, % and _ are plain
    // characters; * and ? are the wildcards. For the partly pushed {T.Amount} * 2 > 1, row 3 gives
    // exactly 1 and drops out.
    const SqlCase cases[] = {
        {"{T.Book} = 'JV'", {1, 3}},
        {"{t.book} = 'jv'", {1, 3}},
        {"{T.Amount} > 0", {1, 3}},
        {"{T.Amount} in -100 to 0.5", {2, 3}},
        {"{T.Amount} = -50.25 or {T.Id} = 4", {2, 4}},
        {"{T.DocDate} IN {?FROM} TO {?TO}", {2, 3}},
        {"{T.DocDate} IN {?TO} TO {?TO}", {3}},
        {"{T.Amount} in 0.5 to 0.50", {3}},
        {"{T.Book} in 'jv' to 'jv'", {1, 3}},
        {"{T.Book} in 'JV' to 'jv'", {1, 3}},
        {"{T.DocDate} >= CDate('01/01/2026') And {T.Posted} = true", {1, 3}},
        {"not {T.Posted}", {2}},
        {"{T.Posted}", {1, 3, 4}},
        {"{T.Book} in ['cp', 'BP']", {2, 4}},
        {"{T.Book} = {?BOOK}", {4}},
        {"{T.Book} = {@Book}", {2}},
        {"{T.Narration} like '*o''brien*'", {2}},
        {"{T.Narration} like '*100%'", {3}},
        {"{T.Narration} like 'Bank?charges'", {4}},
        {"{T.Narration} like '*_*'", {4}},
        {"Year({T.DocDate}) = 2025", {4}},
        {"Month({T.DocDate}) = 2 and Day({T.DocDate}) = 28", {3}},
        {"{T.ChequeNo} = ''", {3}},
        {"not ({T.ChequeNo} = 'X')", {2, 3}},
        {"({T.Book} = 'JV' or {T.Book} = 'CP') and {T.Amount} < 1", {2, 3}},
        {"{T.Book} = '''; DROP TABLE Lines; --'", {}},
        {"{T.Posted} = true and {T.Amount} * 2 > 1", {1}, Pushed::Partly},
        {"{T.Book} = 'JV' and if {T.Amount} > 1 then true else false", {1}, Pushed::Partly},
        {"{T.Book} & 'x' = 'jvx'", {1, 3}, Pushed::Partly},
    };
    for (const SqlCase& c : cases)
        check(c);
    EXPECT_EQ(rows(std::nullopt).size(), 4u) << "the table is still there";
}

TEST_P(SelectionInSql, ValuesAreBoundNotWritten)
{
    connection_ = &connection();
    const NodePtr root = scope.parse(QStringLiteral("{T.Narration} = 'O''Brien' and {T.Amount} in 1 to 2.5"));
    const SqlTranslator translator(
        backend(), [this](const QString& f) { return std::optional(column(f)); }, scope);
    const auto fragment = translator.condition(*root);
    ASSERT_TRUE(fragment);
    EXPECT_FALSE(fragment->sql.contains(QStringLiteral("Brien")));
    EXPECT_FALSE(fragment->sql.contains(QStringLiteral("2.5")));
    // One placeholder for the name and two for the bounds of the range.
    EXPECT_EQ(fragment->sql.count(u'?'), 3);
    EXPECT_EQ(fragment->values.size(), 3u);
}

TEST_P(SelectionInSql, RangeOfOneValueIsAnEquality)
{
    connection_ = &connection();
    const SqlTranslator translator(
        backend(), [this](const QString& f) { return std::optional(column(f)); }, scope);
    // A range becomes an equality when its bounds are equal as values, so 1 and 1.0 qualify, while
    // 'JV' and 'jv' differ in case and keep BETWEEN. Columns as bounds bind no values, hence the
    // 0.
    const struct {
        const char* formula;
        bool equality;
        std::size_t values;
    } cases[] = {
        {"{T.Book} in 'JV' to 'JV'", true, 1},
        {"{T.DocDate} in {?TO} to {?TO}", true, 1},
        {"{T.Amount} in 1 to 1.0", true, 1},
        {"{T.Book} in 'JV' to 'jv'", false, 2},
        {"{T.Amount} in 1 to 2", false, 2},
        {"{T.Id} in {T.Id} to {T.Id}", false, 0},
    };
    for (const auto& c : cases) {
        const NodePtr root = scope.parse(QString::fromUtf8(c.formula));
        const auto fragment = translator.condition(*root);
        ASSERT_TRUE(fragment) << c.formula;
        EXPECT_EQ(fragment->sql.contains(QStringLiteral("BETWEEN")), !c.equality) << fragment->sql.toStdString();
        EXPECT_EQ(fragment->values.size(), c.values) << c.formula;
    }
}

KESTRIX_BOTH_BACKENDS(SelectionInSql);

}  // namespace
}  // namespace report
