/*
 * Runs whole reports against a database and checks what lands on the pages: order of sections,
 * totals, page breaks, margins, filtering, parameters, subreports and the exported PDF. Most tests
 * fill a small or a long ledger, build a document, change its parameters, formulas or margins, and
 * then call run(). Pages are laid out as they are asked for, so pageCount() or allTexts() drives
 * the layout to its end. Several tests share the ledger report text and swap parts of it, while
 * others bring a small report of their own.
 */
#include "ledger_fixture.h"

#include "core/error.h"
#include "report/engine/procedure_catalog.h"
#include "report/engine/report_document.h"
#include "report/formula/formula_error.h"
#include "report/model/report_reader.h"
#include "report/render/pdf_export.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <QTemporaryDir>

#include "qt_print.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using testsupport::BackendTest;

class EngineLayout : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function alone, so it has
        // to be checked here before the connection is used to create tables.
        if (IsSkipped() || HasFatalFailure())
            return;
        test::createLedger(connection());
    }

    std::unique_ptr<ReportDocument> document()
    {
        auto d = std::make_unique<ReportDocument>(
            readReportText(QString::fromUtf8(test::ledgerReport()), QStringLiteral("Ledger.rpt")));
        // Parameters are set before run(). This one supplies the company name that heads the page.
        d->setParameter(QStringLiteral("CMP"), QStringLiteral("Kestrix Traders"));
        return d;
    }
};

TEST_P(EngineLayout, GroupsTotalsAndFootersInOrder)
{
    test::fillSmallLedger(connection());
    auto doc = document();
    doc->run(connection());
    ASSERT_EQ(doc->pageCount(), 1);
    // Lines with a debit fill the first amount column and those with a credit the second, with an
    // empty text in the other. The report total counts 4 lines and adds the debits of the books:
    // 0.00 + 0.00 + 100.50. The "Old year" line of the small ledger is left out by the report's
    // own selection.
    const QStringList expected = {
        "Kestrix Traders", "Ledger",
        "Book BP", "4", "Bank charges", "", "1,500.00", "Book total", "0.00", "1,500.00",
        "Book CP", "2", "Paid to O'Brien", "", "50.25", "Book total", "0.00", "50.25",
        "Book JV", "1", "Opening", "100.00", "", "3", "Rent", "0.50", "", "Book total", "100.50", "0.00",
        "Report total", "4", "100.50",
        "Page 1 of 1"};
    EXPECT_EQ(doc->pageTexts(0), expected);
}

TEST_P(EngineLayout, SectionsStayWithinThePrintableWidthTheMarginsLeave)
{
    test::fillSmallLedger(connection());
    const struct {
        int left;
        int right;
        int pageFooterLeft;  // of "Page 1 of 1", designed at 0 to 7000
        int pageFooterRight;  // 0: the printable width's right end
        // The margins take 1000 in the first case, 1270 in the second and 2500 in the third. A
        // width of 7000 still fits beside the first two, so items keep their designed widths; in
        // the third the sections have to be narrowed.
        bool designedWidths;  // the page holds the sections as designed
    } cases[] = {{500, 500, 500, 7500, true},
                 // The page header's line ends at 7000, the printable width's right end.
                 {500, 770, 500, 7500, true},
                 {1500, 1000, 1500, 0, false}};
    for (const auto& c : cases) {
        auto doc = document();
        // The margins are changed before run(), because run() already lays out the first page.
        doc->definition().page.leftMargin = c.left;
        doc->definition().page.rightMargin = c.right;
        doc->run(connection());
        const Page* page = doc->page(0);
        ASSERT_NE(page, nullptr);
        const int paperRight = doc->definition().page.paperWidth() - c.right;
        for (const DrawItem& item : page->items) {
            EXPECT_GE(item.rect.x(), c.left) << item.text.toStdString();
            // A line's rectangle runs from its first point to its last.
            const int right = item.kind == DrawItem::Kind::Line ? item.rect.right() : item.rect.x() + item.rect.width();
            EXPECT_LE(right, paperRight) << item.text.toStdString();
            if (c.designedWidths)
                EXPECT_EQ(item.rect.width(), item.object->rect.width()) << c.right << ": " << item.text.toStdString();
        }
        // The text is asked of the document, not read from the item, because the page count in it
        // is filled in when the text is shown.
        const auto footer = std::find_if(page->items.begin(), page->items.end(),
                                         [&](const DrawItem& item) { return doc->text(item) == "Page 1 of 1"; });
        ASSERT_NE(footer, page->items.end()) << c.left;
        EXPECT_EQ(footer->rect.x(), c.pageFooterLeft);
        // Within a mil of it: its own right end is not quite the widest.
        EXPECT_NEAR(footer->rect.x() + footer->rect.width(), c.pageFooterRight ? c.pageFooterRight : paperRight, 1);
    }
}

TEST_P(EngineLayout, AppendedSelectionIsFilteredByTheDatabase)
{
    test::fillSmallLedger(connection());
    auto doc = document();
    const QString own = doc->definition().selectionFormula;
    // The doubled quote stands for one apostrophe within the formula's text. The pattern is in
    // lower case and still finds "Paid to O'Brien".
    doc->setSelectionFormula(own + QStringLiteral(" and {T.Narration} like '*o''brien*'"));
    doc->run(connection());
    EXPECT_TRUE(doc->statement().contains(QStringLiteral(" WHERE "))) << doc->statement().toStdString();
    EXPECT_FALSE(doc->statement().contains(QStringLiteral("brien"))) << "values are bound";
    const QStringList texts = doc->allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Paid to O'Brien")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Opening")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Report total")));
    // The text after "Report total" is the number of lines: the total counts the one selected row,
    // not the whole ledger.
    EXPECT_EQ(texts.at(texts.indexOf(QStringLiteral("Report total")) + 1), QStringLiteral("1"));
}

TEST_P(EngineLayout, ParameterAsTheCallerPassesIt)
{
    test::fillSmallLedger(connection());
    auto doc = document();
    // The date arrives as text and is converted to the parameter's type. The earlier start lets in
    // the "Old year" line, which the report otherwise leaves out.
    doc->setParameter(QStringLiteral("FROMDATE"), QStringLiteral("12/01/2025"));
    doc->run(connection());
    EXPECT_TRUE(doc->allTexts().contains(QStringLiteral("Old year")));
    // A text that is no date, or a name the report does not declare, already fails in
    // setParameter() and not first in run().
    EXPECT_THROW(doc->setParameter(QStringLiteral("FROMDATE"), QStringLiteral("someday")), core::Error);
    EXPECT_THROW(doc->setParameter(QStringLiteral("NOSUCH"), 1), core::Error);
}

TEST_P(EngineLayout, FormulaTextSetByCaller)
{
    test::fillSmallLedger(connection());
    auto doc = document();
    // The caller passes formula source, not a plain value, so the text needs its own quotes, with
    // inner ones doubled. The formula reads "Cash ""Book""" and yields Cash "Book".
    doc->setFormulaText(QStringLiteral("Title"), QStringLiteral("\"Cash \"\"Book\"\"\""));
    doc->run(connection());
    EXPECT_EQ(doc->pageTexts(0).at(1), QStringLiteral("Cash \"Book\""));
}

// A formula of its row alone is worked out once per row; one that reads a
// total shows the totals as they stand when it is drawn, even when a total
// of its own took it earlier in the row.
TEST_P(EngineLayout, FormulaOfTotalsIsWorkedOutAtEachUse)
{
    test::fillSmallLedger(connection());
    QString text = QString::fromUtf8(test::ledgerReport());
    // The replacements must match the ledger report's text to the letter, since QString::replace()
    // leaves the text as it is when it finds nothing.
    text.replace(QStringLiteral("<formula name=\"Title\">"),
                 QStringLiteral("<formula name=\"Seen\">RecordNumber * 1000 + {#BookDebit} + {@Debit}</formula>"
                                "<formula name=\"Title\">"));
    // SeenSum stands ahead of BookDebit, so it takes {@Seen} before BookDebit has added the row. A
    // value kept from that moment would be out of date when the detail is drawn.
    text.replace(QStringLiteral("<total name=\"BookDebit\""),
                 QStringLiteral("<total name=\"SeenSum\" of=\"{@Seen}\"/><total name=\"BookDebit\""));
    text.replace(QStringLiteral("height=\"250\">{T.Narration}"), QStringLiteral("height=\"250\" format=\"0.00\">{@Seen}"));
    ReportDocument doc(readReportText(text, QStringLiteral("Seen.rpt")));
    doc.setParameter(QStringLiteral("CMP"), QStringLiteral("Kestrix Traders"));
    doc.run(connection());
    // The detail's own texts: four digits, a point and two, no grouping.
    const QStringList seen = doc.pageTexts(0).filter(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d\\d$")));
    // The third row is the first of its book with a debit: 3 * 1000 + 100 + 100 = 3200.00. Had the
    // value taken by SeenSum been kept, it would show 3100.00. The fourth gives 4000 + 100.50 +
    // 0.50 = 4101.00.
    EXPECT_EQ(seen, QStringList({"1000.00", "2000.00", "3200.00", "4101.00"}));
}

TEST_P(EngineLayout, LongReportIsLaidOutLazilyAndCountsPages)
{
    test::fillLongLedger(connection(), 400);
    auto doc = document();
    doc->run(connection());
    // run() lays out the first page alone; the call to pageCount() below has to lay out the rest
    // to know the number.
    EXPECT_EQ(doc->pagesLaidOut(), 1);
    EXPECT_FALSE(doc->isComplete());
    const int pages = doc->pageCount();
    // 10.69 in of body less header and footer take 39 lines of 0.25 in.
    EXPECT_EQ(pages, 11);
    // The first page was laid out before the count was known, yet it shows the final number.
    EXPECT_TRUE(doc->pageTexts(0).contains(QStringLiteral("Page 1 of 11")));
    const QStringList last = doc->pageTexts(pages - 1);
    EXPECT_TRUE(last.contains(QStringLiteral("Page 11 of 11")));
    EXPECT_EQ(last.at(last.indexOf(QStringLiteral("Report total")) + 1), QStringLiteral("400"));
    EXPECT_EQ(last.at(last.indexOf(QStringLiteral("Report total")) + 2), QStringLiteral("2,000.00"));
    EXPECT_EQ(doc->pageTexts(1).at(0), QStringLiteral("Kestrix Traders")) << "page header on every page";
}

TEST_P(EngineLayout, PdfHasEveryPage)
{
    test::fillLongLedger(connection(), 100);
    auto doc = document();
    doc->run(connection());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ledger.pdf"));
    exportPdf(*doc, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // A page object is told from the page tree's "/Type /Pages" by the character that follows
    // "/Page", so the four endings are counted apart and added up.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>>")
                  + pdf.count("/Type /Page "),
              doc->pageCount());
}

TEST_P(EngineLayout, FaultsFailTheReportWithAMessage)
{
    test::fillSmallLedger(connection());
    struct Fault {
        const char* selection;
        const char* message;
    };
    const Fault faults[] = {
        {"{T.DocDate} >= {?FROMDATE} and {T.Book} = ", "Ledger.rpt, record selection formula, position 43"},
        {"{T.DocDate} >= {?FROMDATE} and {?BOOKID} = 'JV'", "the report has no parameter {?BOOKID}"},
        {"{GLTRH.BookID} = 'JV'", "field {GLTRH.BookID} names table GLTRH, which the report does not read"},
        {"{T.NoSuchColumn} = 'JV'", "NoSuchColumn"},
        {"{T.NoSuchColumn} = 'JV'", "Ledger.rpt, statement SELECT"},
    };
    for (const Fault& f : faults) {
        auto doc = document();
        doc->setSelectionFormula(QString::fromUtf8(f.selection));
        try {
            doc->run(connection());
            ADD_FAILURE() << "no error for " << f.selection;
        } catch (const core::Error& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(f.message), Qt::CaseInsensitive))
                << e.description().toStdString();
        }
        // A failed run leaves the document as if it had not been run, with no page to show.
        EXPECT_EQ(doc->pagesLaidOut(), 0) << f.selection;
        EXPECT_FALSE(doc->hasRun()) << f.selection;
    }
}

// Rows read in batches beside the layout arrive whole and in order; a
// report let go before its last row stops reading.
TEST_P(EngineLayout, LongReportLaysOutEveryRowInOrder)
{
    constexpr int kLines = 5000;
    test::fillLongLedger(connection(), kLines);
    {
        // Asks for the first page alone and is then destroyed at the end of the block, with most
        // of the 5000 rows not yet laid out. The second document then has to read all its rows
        // over the same connection.
        auto first = document();
        first->run(connection());
        ASSERT_NE(first->page(0), nullptr);
    }
    auto doc = document();
    doc->run(connection());
    QStringList lines;
    for (const QString& text : doc->allTexts()) {
        if (text.startsWith(QStringLiteral("Line ")))
            lines << text;
    }
    ASSERT_EQ(lines.size(), kLines);
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(lines[i], QStringLiteral("Line %1").arg(i + 1));
}

TEST_P(EngineLayout, ProcedureAndGivenRowsAreFilteredInMemory)
{
    const auto rows = [] {
        RowSet set;
        set.columns = {QStringLiteral("Id"), QStringLiteral("Book"), QStringLiteral("Narration"),
                       QStringLiteral("Amount"), QStringLiteral("DocDate")};
        // The rows are out of order and one lies before the report's start date, so the right
        // result needs both sorting and filtering to happen in memory.
        set.rows = {{Value(2), Value("JV"), Value("Second"), Value(5), Value(QDate(2026, 1, 2))},
                    {Value(1), Value("JV"), Value("First"), Value(-5), Value(QDate(2026, 1, 1))},
                    {Value(3), Value("JV"), Value("Old"), Value(7), Value(QDate(2025, 1, 1))}};
        return set;
    };
    // The handler gets the procedure's arguments already evaluated, here the single {?FROMDATE},
    // and returns its rows in place of a database result.
    ProcedureCatalog::add(QStringLiteral("sp_TestLines"), [&](db::Connection&, const std::vector<Value>& args) {
        EXPECT_EQ(args.size(), 1u);
        return rows();
    });
    QString text = QString::fromUtf8(test::ledgerReport());
    // The report names the procedure with ";1" and the catalog entry has no such suffix, yet the
    // two must meet. The fields keep the full name, so the "{T." prefixes are rewritten to match.
    text.replace(QStringLiteral("<table name=\"OtherDb.dbo.Lines\" alias=\"T\"/>"),
                 QStringLiteral("<procedure name=\"sp_TestLines;1\"><argument>{?FROMDATE}</argument></procedure>"));
    text.replace(QStringLiteral("{T."), QStringLiteral("{sp_TestLines;1."));
    ReportDocument doc(readReportText(text, QStringLiteral("Proc.rpt")));
    doc.run(connection());
    QStringList texts = doc.allTexts();
    EXPECT_LT(texts.indexOf(QStringLiteral("First")), texts.indexOf(QStringLiteral("Second")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Old")));

    ReportDocument given(readReportText(QString::fromUtf8(test::ledgerReport()), QStringLiteral("Given.rpt")));
    // The report still names its table, but the rows given here are used instead, matched by
    // column name.
    given.setRows(rows());
    given.run(connection());
    texts = given.allTexts();
    EXPECT_LT(texts.indexOf(QStringLiteral("First")), texts.indexOf(QStringLiteral("Second")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Old")));
}

// Alone, or driving a table joined to it: the statement's values are bound
// before those of the selection.
TEST_P(EngineLayout, SelectStatementTakesItsParametersBound)
{
    test::fillSmallLedger(connection());
    const struct {
        const char* joined;
        const char* named;
    } cases[] = {{"", "Big"}, {R"(<table name="Lines" alias="L" join="left"><link from="Big.Id" to="L.Id"/></table>)", "L"}};
    for (const auto& c : cases) {
        ReportDocument doc(readReportText(QStringLiteral(R"(<report>
  <source><select name="Big">SELECT Id, Narration, Amount FROM Lines WHERE Amount &gt; {?MIN}</select>%1</source>
  <parameter name="MIN" type="number"/>
  <selection>{%2.Narration} like '*n*'</selection>
  <sort by="{Big.Amount}" order="descending"/>
  <detail height="200"><field x="0" y="0" width="3000" height="200">{Big.Narration}</field></detail>
</report>)")
                                              .arg(QString::fromUtf8(c.joined), QString::fromUtf8(c.named)),
                                          QStringLiteral("Big.rpt")));
        doc.setParameter(QStringLiteral("MIN"), QStringLiteral("0.25"));
        doc.run(connection());
        // "Bank charges" and "Paid to O'Brien" also contain an n, so the limit on Amount is what
        // keeps them out. Values bound in the wrong order would set the pattern against Amount.
        // 100.00 comes before 0.50, as the sort is descending.
        EXPECT_EQ(doc.pageTexts(0), QStringList({"Opening", "Rent"})) << c.named;
        EXPECT_FALSE(doc.statement().contains(QStringLiteral("0.25")));
        EXPECT_TRUE(doc.statement().contains(QStringLiteral("DESC")));
    }
}

// Without a row, the sections that show show their fields empty rather
// than failing the report.
TEST_P(EngineLayout, AReportWithoutRowsShowsItsFieldsEmpty)
{
    test::fillSmallLedger(connection());
    ReportDocument doc(readReportText(QStringLiteral(R"(<report>
  <source><table name="Lines"/></source>
  <selection>{Lines.Book} = 'none'</selection>
  <reportHeader height="250"><text x="0" y="0" width="1000" height="250">Book</text><field x="1000" y="0" width="1000" height="250">{Lines.Book}</field></reportHeader>
  <detail height="250"><field x="0" y="0" width="3000" height="250">{Lines.Narration}</field></detail>
  <pageFooter height="250"><field x="0" y="0" width="3000" height="250">ToText({Lines.Amount}, 2)</field></pageFooter>
</report>)"),
                                      QStringLiteral("Empty.rpt")));
    doc.run(connection());
    ASSERT_EQ(doc.pageCount(), 1);
    // No detail is placed without a row. The header and page footer still appear, and ToText() of
    // the missing amount gives an empty text instead of an error.
    EXPECT_EQ(doc.pageTexts(0), QStringList({"Book", "", ""}));
}

// The page footer shows the row of the last section placed on its page,
// also when rows that show nothing were read after it.
TEST_P(EngineLayout, PageFooterShowsTheLastRowPlacedOnItsPage)
{
    test::fillSmallLedger(connection());
    ReportDocument doc(readReportText(QStringLiteral(R"(<report>
  <source><table name="Lines" alias="T"/></source>
  <sort by="{T.Id}"/>
  <group by="{T.Book}">
    <footer height="300" newPageBefore="true"><text x="0" y="0" width="2000" height="250">Book total</text></footer>
  </group>
  <detail height="250" visibleWhen="{T.Id} &lt;&gt; 2"><field x="0" y="0" width="500" height="250">{T.Id}</field></detail>
  <pageFooter height="300"><field x="0" y="0" width="3000" height="250">{T.Narration}</field></pageFooter>
</report>)"),
                                      QStringLiteral("Footers.rpt")));
    doc.run(connection());
    ASSERT_EQ(doc.pageCount(), 4);
    // Row 2 is hidden, so nothing is placed between the first book's total and the second's, which
    // starts page 3. Page 2 therefore still shows "Bank charges" from row 4, although row 2 has
    // been read by then.
    const QStringList expected[] = {{"4", "Bank charges"},
                                    {"Book total", "Bank charges"},
                                    {"Book total", "1", "3", "5", "Old year"},
                                    {"Book total", "Old year"}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc.pageTexts(i), expected[i]) << "page " << i + 1;
}

TEST_P(EngineLayout, SubreportShowsTheRowsOfItsLink)
{
    test::fillSmallLedger(connection());
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        // ASSERT_TRUE leaves the lambda, not the test, and needs a function that returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("Books.rpt", R"(<report>
  <source><table name="Lines"/></source>
  <group by="{Lines.Book}">
    <header height="300"><field x="0" y="0" width="2000" height="250">'Book ' &amp; UpperCase({Lines.Book})</field></header>
    <footer height="600"><subreport x="500" y="0" width="4000" height="500" file="BookLines.rpt">
      <link field="{Lines.Book}" parameter="BOOK"/></subreport></footer>
  </group>
</report>)");
    write("BookLines.rpt", R"(<report>
  <page left="1in" top="1in"/>
  <source><table name="Lines"/></source>
  <parameter name="BOOK"/>
  <selection>{Lines.Book} = {?BOOK}</selection>
  <sort by="{Lines.Id}"/>
  <detail height="200"><field x="0" y="0" width="3000" height="200">{Lines.Narration}</field></detail>
</report>)");
    ReportDocument doc(readReportFile(dir.filePath(QStringLiteral("Books.rpt"))));
    doc.run(connection());
    // Each book's footer lists that book's lines, as many as fit in its box.
    EXPECT_EQ(doc.pageTexts(0), QStringList({"Book BP", "Bank charges", "Book CP", "Paid to O'Brien", "Book JV",
                                             "Opening", "Rent"}));
    const Page* page = doc.page(0);
    const auto bank = std::find_if(page->items.begin(), page->items.end(),
                                   [](const DrawItem& i) { return i.text == QLatin1String("Bank charges"); });
    ASSERT_NE(bank, page->items.end());
    // x is the page's left margin of 500 plus the subreport's own 500; y is the top margin of 500
    // plus the group header's 300. The one-inch margins of the inner report add nothing.
    EXPECT_EQ(bank->rect.topLeft(), QPoint(500 + 500, 500 + 300)) << "placed in its box, margins left out";
}

KESTRIX_BOTH_BACKENDS(EngineLayout);

}  // namespace
}  // namespace report
