/*
 * Feeds damaged report files and random formulas to the reader, the engine, the SQL translator and
 * the evaluator, and accepts a result or a core::Error from them. Mutator makes the input: it
 * edits a text at random places or grows a formula from a small grammar. One test pushes mutated
 * copies of the ledger report through reading, running and laying out; the other parses formulas,
 * then plans and evaluates those that parse. Both count outcomes, so that a generator whose input
 * is nearly always refused shows up as a failure.
 */
#include "formula_test_scope.h"
#include "ledger_fixture.h"

#include "core/error.h"
#include "report/engine/report_document.h"
#include "report/formula/evaluator.h"
#include "report/formula/sql_translator.h"
#include "report/model/report_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace report {
namespace {

// Report files and formulas as a damaged or hostile file may hold them,
// from a fixed seed: reading, parsing, translating and running each ends
// in a result or a core::Error, never in a crash or a hang.
constexpr std::mt19937::result_type kSeed = 20260611;

// Numbers at the edges, formula syntax, XML syntax.
constexpr std::array kPieces{
    "(", ")", "((((((", "))))", "-2147483648", "2147483647", "1e308", "nan", "-", "not ", " and ", " or ",
    "{@Debit}", "{@Credit}", "{@Title}", "{?CMP}", "{?FROMDATE}", "{T.Amount}", "{T.DocDate}", "{T.Book}",
    "{#Lines}", "{#Debit}", "'", "\"", "<", ">", "/>", "</detail>", "<detail height=\"250\">", "&amp;", "&lt;",
    "<![CDATA[", "]]>", "if ", " then ", " else ", "ToText(", "CDate(", "Left(", "Round(", "Val(", ",", "[", "]",
    " in ", " to ", " like '*a*?'", ";", "\n", "0", "9999999999999999999", "-0.0001", "922337203685477.5807",
    "TotalPageCount", "PageNumber", "RecordNumber", " = ", " <> ", " * ", " / ", " + ", " & ", "//",
    "<formula name=\"Debit\">{@Credit}</formula>", "<formula name=\"Credit\">{@Debit} + {@Debit}</formula>",
    "<subreport x=\"0\" y=\"0\" width=\"10\" height=\"10\" file=\"Fuzz.rpt\"/>",
    "<total name=\"Lines\" function=\"count\" reset=\"group99999\"/>", "<group by=\"{T.Amount}\">",
    " newPageBefore=\"true\"", " size=\"1e9\"", " height=\"14in\"", " x=\"-1\""};

// Every choice is drawn from the one generator passed in, so each draw shifts all that follow:
// adding a piece, an atom or a case changes the whole series of inputs. Equal seeds repeat a
// series only with the same compiler and standard library, as the standard fixes neither the
// distribution's results nor the order in which arguments such as several sub() calls are
// evaluated.
class Mutator {
public:
    explicit Mutator(std::mt19937& random) : random_(random) {}

    // Gives 0 up to bound - 1. A bound of zero or less counts as 1 and gives 0, so the
    // distribution never gets an empty range.
    int below(int bound) { return int(std::uniform_int_distribution<int>(0, std::max(bound, 1) - 1)(random_)); }
    QString piece() { return QString::fromUtf8(kPieces[std::size_t(below(int(kPieces.size())))]); }

    QString mutated(QString text)
    {
        // One to four edits, each working on the result of the one before. That is why the
        // position is drawn anew from the current length; it may equal the length, which makes an
        // insertion an append.
        for (int count = 1 + below(4); count > 0; --count) {
            const int at = below(int(text.size()) + 1);
            const int length = 1 + below(40);
            switch (below(5)) {
            case 0:
                text.insert(at, piece());
                break;
            case 1:
                text.remove(at, length);
                break;
            case 2:
                // Copies a stretch of up to 200 characters to another place, which can double
                // elements or leave them half open.
                text.insert(below(int(text.size()) + 1), text.mid(at, length * 5));
                break;
            case 3:
                // Replaces one character with printable ASCII: 32 + 0 is the blank and 32 + 94 is
                // the tilde.
                text.replace(at, 1, QChar(u' ' + below(95)));
                break;
            default:
                // Up to 3000 copies in a row: runs of brackets or opening tags test depth, the
                // other pieces sheer length.
                text.insert(at, piece().repeated(1 + below(3000)));
                break;
            }
        }
        return text;
    }

    // A formula of the language over the ledger's names, now and then
    // mutated or nested far too deep.
    QString formula()
    {
        QString text = expression(1 + below(6));
        if (below(4) == 0)
            text = mutated(text);
        // One formula in twenty is wrapped in up to 1999 levels of brackets or "not", far beyond
        // what expression() reaches, to see that deep recursion is refused or survived.
        if (below(20) == 0) {
            const int levels = below(2000);
            text = below(2) == 0 ? QStringLiteral("(").repeated(levels) + text + QStringLiteral(")").repeated(levels)
                                 : QStringLiteral("not ").repeated(levels) + text;
        }
        return text;
    }

private:
    // Each call passes on a smaller depth and depth 0 yields an atom, so the recursion ends. A
    // quarter of the calls stop early, which mixes short and long branches. Types are not matched,
    // so a date may well be multiplied by a text.
    QString expression(int depth)
    {
        // Some atoms are meant to cause trouble: {T.Missing} is not among the fields the test
        // declares, and 30 February is no date.
        static constexpr std::array kAtoms{"0", "1", "-2.5", "922337203685477.5807", "'JV'", "\"*a?\"", "''", "true",
                                           "{T.Amount}", "{T.DocDate}", "{T.Book}", "{T.Missing}", "{?CMP}",
                                           "{?FROMDATE}", "{@Debit}", "{@Credit}", "{@Title}", "{#Lines}",
                                           "PageNumber", "TotalPageCount", "RecordNumber", "PrintDate",
                                           "CDate('02/30/2026')", "CDate(2026, 2, 1)"};
        static constexpr std::array kOperators{" and ", " or ", " = ", " <> ", " < ", " >= ", " + ", " - ", " * ",
                                               " / ", " & "};
        static constexpr std::array kFunctions{"Val", "Year", "ToText", "Trim", "UpperCase", "IsNull", "Abs",
                                               "Round", "Length", "Left", "Right", "CDate"};
        if (depth == 0 || below(4) == 0)
            return QString::fromUtf8(kAtoms[std::size_t(below(int(kAtoms.size())))]);
        const auto sub = [&] { return expression(depth - 1); };
        switch (below(8)) {
        case 0:
            return QStringLiteral("not ") + sub();
        case 1:
            return QStringLiteral("-(%1)").arg(sub());
        case 2:
            return QStringLiteral("if %1 then %2 else %3").arg(sub(), sub(), sub());
        case 3:
            // One or two arguments are given whatever the function takes, so wrong argument counts
            // occur as well.
            return QStringLiteral("%1(%2)").arg(QString::fromUtf8(kFunctions[std::size_t(below(int(kFunctions.size())))]),
                                                 below(2) == 0 ? sub() : sub() + QStringLiteral(", ") + sub());
        case 4:
            return QStringLiteral("%1 in %2 to %3").arg(sub(), sub(), sub());
        case 5:
            return QStringLiteral("%1 in [%2, %3]").arg(sub(), sub(), sub());
        case 6:
            return QStringLiteral("(%1 like %2)").arg(sub(), sub());
        default:
            return QStringLiteral("(%1%2%3)")
                .arg(sub(), QString::fromUtf8(kOperators[std::size_t(below(int(kOperators.size())))]), sub());
        }
    }

    // Held by reference: the generator must outlive the Mutator, and its state moves on with each
    // draw.
    std::mt19937& random_;
};

// The columns cover each field the ledger report reads. The second row has neither narration nor
// date, so nulls reach the selection and the fields too.
RowSet ledgerRows()
{
    RowSet rows;
    rows.columns = {"Id", "Book", "Narration", "Amount", "Posted", "DocDate"};
    rows.rows.push_back({Value(1), Value("JV"), Value("Opening"), Value(core::Decimal(100)), Value(1),
                         Value(QDate(2026, 2, 1))});
    rows.rows.push_back({Value(2), Value("CP"), Value(), Value(*core::Decimal::parse("-50.25")), Value(0), Value()});
    return rows;
}

TEST(ReportFuzz, MutatedReportFilesAreReadOrRefused)
{
    // The database is there for its connection string. No ledger table is created in it, as the
    // rows come from setRows.
    testsupport::TestDatabase database(db::Backend::SQLite, testsupport::Schema::None);
    std::mt19937 random(kSeed);
    Mutator mutator(random);
    const QString seed = QString::fromUtf8(test::ledgerReport());
    int refused = 0;
    constexpr int kCases = 1500;
    for (int i = 0; i < kCases; ++i) {
        // Each case starts again from the intact report. Damage that piled up from case to case
        // would soon leave nothing that can be read.
        const QString text = mutator.mutated(seed);
        try {
            ReportDocument document(readReportText(text, QStringLiteral("Fuzz.rpt")));
            document.setRows(ledgerRows());
            document.run(database.connectionString());
            // Asking for the texts of all pages takes the case beyond reading and running, into
            // what the pages show.
            document.allTexts();
        } catch (const core::Error&) {
            ++refused;
        }
    }
    // Both kinds are met: the mutations are neither all harmless nor all fatal.
    EXPECT_GT(refused, kCases / 10);
    EXPECT_LT(refused, kCases);
}

TEST(ReportFuzz, RandomFormulasParseEvaluateAndTranslateOrAreRefused)
{
    std::mt19937 random(kSeed);
    Mutator mutator(random);
    test::FormulaTestScope scope;
    // The row below holds its values in this same order: amount, date, book.
    scope.fields = {"T.Amount", "T.DocDate", "T.Book"};
    scope.parameters.insert("CMP", Value("Kestrix"));
    scope.parameters.insert("FROMDATE", Value(QDate(2026, 1, 1)));
    scope.totals.insert("Lines", Value(2));
    scope.setFormula("Title", "'Ledger'");
    scope.setFormula("Debit", "if {T.Amount} > 0 then {T.Amount} else 0");
    scope.setFormula("Credit", "-{@Debit}");
    const Row row{Value(*core::Decimal::parse("-12.5")), Value(QDate(2026, 3, 1)), Value("JV")};
    // The translator only produces SQL text, so PostgreSQL rules are tried without a server. The
    // function names a column for whatever field it is asked about: T.Book becomes "T.Book" in
    // double quotes.
    const SqlTranslator translator(
        db::Backend::PostgreSQL, [](const QString& field) { return std::optional(QStringLiteral("\"%1\"").arg(field)); },
        scope);
    int parsed = 0;
    constexpr int kCases = 3000;
    for (int i = 0; i < kCases; ++i) {
        const QString text = mutator.formula();
        try {
            const NodePtr node = scope.parse(text);
            if (!node)
                continue;
            // Counted before planning and evaluating, so a formula refused in either of those
            // steps still counts as parsed.
            ++parsed;
            planSelection(node.get(), translator);
            evaluate(*node, row, scope);
        } catch (const core::Error&) {
        }
    }
    // More than 1000 of the 3000 formulas must parse; otherwise the later steps would hardly be
    // exercised.
    EXPECT_GT(parsed, kCases / 3);
}

}  // namespace
}  // namespace report
