/*
 * Checks how laid-out text is fitted to the width of its box: shown whole, cut, replaced by '#',
 * or, for a field that may grow, wrapped over several lines. The fixture builds a document from a
 * short report text and rows held in memory, runs it and hands it back, and the tests read the
 * laid-out pages. Text is measured again with the report font of the item's object, so the
 * expectations follow the fonts at hand instead of naming the exact cut text. One test goes on
 * through the PDF export and reads the text back with pdftotext.
 */
#include "support/backend_fixture.h"

#include "report/engine/report_document.h"
#include "report/model/report_reader.h"
#include "report/render/pdf_export.h"
#include "report/render/report_font.h"

#include <QFontMetricsF>
#include <QString>
#include <QProcess>
#include <QTemporaryDir>

#include "qt_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace report {
namespace {

using testsupport::BackendTest;

// How wide the screen draws an item's text.
double drawnWidth(const DrawItem& item)
{
    return QFontMetricsF(reportFont(item.object->font)).horizontalAdvance(item.text);
}

// The pointers lead into page.items, so the page must outlive the returned vector.
std::vector<const DrawItem*> texts(const Page& page)
{
    std::vector<const DrawItem*> found;
    for (const DrawItem& item : page.items) {
        if (item.kind == DrawItem::Kind::Text)
            found.push_back(&item);
    }
    return found;
}

class BoxFit : public BackendTest {
protected:
    // One detail row per narration, over given rows.
    std::unique_ptr<ReportDocument> document(const QString& sections, const QStringList& narrations)
    {
        auto d = std::make_unique<ReportDocument>(readReportText(
            QStringLiteral(R"(<report><page size="A5" top="500" bottom="500"/><source><table name="Lines"/></source>%1</report>)")
                .arg(sections),
            QStringLiteral("Box.rpt")));
        // The columns carry no table name, yet the formulas reach them as {Lines.Narration} and
        // {Lines.Amount} through the one source table. Each row gets the same amount, 13312, so
        // only the narration differs between rows.
        RowSet rows;
        rows.columns = {QStringLiteral("Narration"), QStringLiteral("Amount")};
        for (const QString& narration : narrations)
            rows.rows.push_back({Value(narration), Value(core::Decimal(13312))});
        // The rows must be set before run(), which lays out from them.
        d->setRows(std::move(rows));
        d->run(connection());
        return d;
    }
};

// Each case puts one object in a detail of its own and states how it should fit. Plain text that
// is too wide is cut, while a number, a date or a code turns to '#', since a part of it would read
// as another value.
TEST_P(BoxFit, ATextWiderThanItsBoxIsCutAndAFigureShowsHashesAcrossIt)
{
    const char* narration = "Rec. No. 1 Chq./Apr. Dt:27 Dec 2026 Customer ID 1";
    const struct {
        const char* object;
        const char* whole;  // the text shown whole
        DrawItem::Fit fit;
    } cases[] = {
        {R"(<field x="0" y="0" width="4000" height="250">{Lines.Narration}</field>)", narration, DrawItem::Fit::Whole},
        {R"(<field x="0" y="0" width="1500" height="250">{Lines.Narration}</field>)", narration, DrawItem::Fit::Cut},
        // Cut, a right-aligned text keeps its start too.
        {R"(<field x="0" y="0" width="1500" height="250" align="right">{Lines.Narration}</field>)", narration,
         DrawItem::Fit::Cut},
        {R"(<text x="0" y="0" width="1500" height="250" bold="true">Rec. No. 1 Chq./Apr. Dt:27 Dec 2026 Customer ID 1</text>)",
         narration, DrawItem::Fit::Cut},
        {R"(<field x="0" y="0" width="1100" height="250" align="right" format="#,##0.00">{Lines.Amount}</field>)",
         "13,312.00", DrawItem::Fit::Whole},
        {R"(<field x="0" y="0" width="450" height="250" align="right" format="#,##0.00">{Lines.Amount}</field>)",
         "13,312.00", DrawItem::Fit::TooWide},
        {R"(<field x="0" y="0" width="300" height="250">{Lines.Amount} + 0</field>)", "13312", DrawItem::Fit::TooWide},
        {R"(<field x="0" y="0" width="400" height="250" format="dd-MMM-yyyy">CDate(2026, 12, 27)</field>)",
         "27-Dec-2026", DrawItem::Fit::TooWide},
        // A code cut would name another.
        {R"(<field x="0" y="0" width="600" height="250">'10-01-50-0001'</field>)", "10-01-50-0001",
         DrawItem::Fit::TooWide},
        {R"(<field x="0" y="0" width="600" height="250">'10-01-50-0001 Green Tea'</field>)", "10-01-50-0001 Green Tea",
         DrawItem::Fit::Cut},
    };
    for (const auto& c : cases) {
        const QString object = QString::fromUtf8(c.object);
        auto doc = document(QStringLiteral(R"(<detail height="250">%1</detail>)").arg(object), {QString::fromUtf8(narration)});
        ASSERT_EQ(doc->pageCount(), 1) << c.object;
        const auto shown = texts(*doc->page(0));
        // front() below needs exactly this one item.
        ASSERT_EQ(shown.size(), 1u) << c.object;
        const DrawItem& item = *shown.front();
        EXPECT_EQ(item.fit, c.fit) << c.object;
        EXPECT_LE(drawnWidth(item), item.rect.width()) << c.object;
        if (c.fit == DrawItem::Fit::Whole) {
            EXPECT_EQ(item.text, QString::fromUtf8(c.whole)) << c.object;
            continue;
        }
        // Cut, or '#' across the box, where one character more would pass its edge.
        const QString whole = c.fit == DrawItem::Fit::TooWide ? QString(50, u'#') : QString::fromUtf8(c.whole);
        EXPECT_FALSE(item.text.isEmpty()) << c.object;
        EXPECT_TRUE(whole.startsWith(item.text)) << item.text.toStdString();
        // Shows that the cut is as long as it can be. If 20 characters are shown in a box 1500
        // wide, the first 21 must measure more than 1495; the 5 is a tolerance.
        EXPECT_GT(QFontMetricsF(reportFont(item.object->font)).horizontalAdvance(whole.left(item.text.size() + 1)),
                  item.rect.width() - 5)
            << item.text.toStdString();
    }
}

// Known only once every page is laid out, the page count is cut as it is shown.
TEST_P(BoxFit, APageCountFieldIsCutWhenItIsShown)
{
    auto doc = document(QStringLiteral(R"(<detail height="250"><field x="0" y="0" width="600" height="250">'Page ' &amp; ToText(PageNumber, 0) &amp; ' of ' &amp; ToText(TotalPageCount, 0)</field></detail>)"),
                        {QStringLiteral("x")});
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList shown = doc->pageTexts(0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(QStringLiteral("Page 1 of 1").startsWith(shown[0]));
    // "Page 1 of 1" has 11 characters, so fewer means that the text was really cut.
    EXPECT_LT(shown[0].size(), 11);
}

// Wrapped between words, each line within the box; the row grows by its
// extra lines, and what lies below the field moves down with it.
TEST_P(BoxFit, AGrowingFieldWrapsAndPushesTheSectionDown)
{
    const QString longText = QStringLiteral("Goods received against the bill of Atlas Wholesale Supplies, Quay Road");
    auto doc = document(QStringLiteral(R"(<detail height="400">
  <field x="0" y="0" width="1500" height="250" canGrow="true">{Lines.Narration}</field>
  <field x="2000" y="0" width="1100" height="250" align="right" format="#,##0.00">{Lines.Amount}</field>
  <text x="0" y="250" width="1500" height="150" size="6">below</text>
  <line x1="1800" y1="0" x2="1800" y2="400"/>
</detail>)"),
                        {QStringLiteral("Short"), longText, QStringLiteral("Next")});
    ASSERT_EQ(doc->pageCount(), 1);
    const Page& page = *doc->page(0);
    // The narration field names no font, so the default FontSpec gives its line spacing, rounded
    // up to the whole units that positions are kept in.
    const int spacing = int(std::ceil(QFontMetricsF(reportFont(FontSpec())).lineSpacing()));

    std::vector<const DrawItem*> narration;
    std::vector<const DrawItem*> amounts;
    std::vector<const DrawItem*> below;
    std::vector<const DrawItem*> lines;
    for (const DrawItem& item : page.items) {
        if (item.kind == DrawItem::Kind::Line)
            lines.push_back(&item);
        else if (item.object->rect.x() == 2000)
            amounts.push_back(&item);
        else if (item.text == QLatin1String("below"))
            below.push_back(&item);
        else
            narration.push_back(&item);
    }
    ASSERT_EQ(amounts.size(), 3u);
    ASSERT_EQ(below.size(), 3u);
    ASSERT_EQ(lines.size(), 3u);
    // One line each for "Short" and "Next", and at least two for the long text, or nothing was
    // wrapped.
    ASSERT_GE(narration.size(), 4u);
    // Items come in row order: index 0 is "Short", the last is "Next", and the wrapped lines lie
    // between. With 5 items, 3 are wrapped lines, at indexes 1 to 3.
    const std::size_t wrapped = narration.size() - 2;  // the long text's lines
    QStringList words;
    for (std::size_t i = 1; i <= wrapped; ++i) {
        const DrawItem& line = *narration[i];
        EXPECT_EQ(line.fit, DrawItem::Fit::Whole) << line.text.toStdString();
        EXPECT_LE(drawnWidth(line), line.rect.width()) << line.text.toStdString();
        EXPECT_EQ(line.rect.top() - narration[1]->rect.top(), int(i - 1) * spacing);
        words << line.text;
    }
    // The space at a break belongs to neither line, so joining with single spaces must give the
    // text back with no word lost or repeated.
    EXPECT_EQ(words.join(u' '), longText);

    // The first line takes the place the field already had, so 3 wrapped lines grow the row by 2
    // spacings.
    const int grownBy = int(wrapped - 1) * spacing;
    const int second = amounts[1]->rect.top();
    EXPECT_EQ(narration[1]->rect.top(), second);
    EXPECT_EQ(amounts[2]->rect.top() - second, 400 + grownBy);
    EXPECT_EQ(below[1]->rect.top() - second, 250 + grownBy);
    EXPECT_EQ(below[2]->rect.top() - amounts[2]->rect.top(), 250);
    // The vertical line spans the whole section, so it stretches with the grown row and keeps its
    // designed length in the two rows beside it.
    EXPECT_EQ(lines[0]->rect.height(), lines[2]->rect.height());
    EXPECT_EQ(lines[1]->rect.height() - lines[0]->rect.height(), grownBy);
}

// A row grown past the page footer's top starts the next page.
TEST_P(BoxFit, AGrownRowThatDoesNotFitGoesToTheNextPage)
{
    const QString longText = QString(QStringLiteral("word ")).repeated(60);
    auto doc = document(QStringLiteral(R"(<detail height="250"><field x="0" y="0" width="1500" height="250" canGrow="true">{Lines.Narration}</field></detail>
<pageFooter height="300"><text x="0" y="0" width="1000" height="250">Footer</text></pageFooter>)"),
                        QStringList(12, longText));
    const int pages = doc->pageCount();
    ASSERT_GT(pages, 1);
    const PageSetup& setup = doc->definition().page;
    // The page footer stands directly on the bottom margin; 300 is its height in the report text
    // above.
    const int footerTop = setup.paperHeight() - setup.bottomMargin - 300;
    qsizetype words = 0;
    for (int p = 0; p < pages; ++p) {
        for (const DrawItem* item : texts(*doc->page(p))) {
            if (item->text == QLatin1String("Footer"))
                continue;
            EXPECT_LE(item->rect.bottom(), footerTop) << "page " << p + 1 << ": " << item->text.toStdString();
            words += item->text.count(QStringLiteral("word"));
        }
    }
    // Twelve rows of 60 words must all turn up, so no line is dropped or drawn twice where a page
    // ends.
    EXPECT_EQ(words, 12 * 60);
}

// The PDF shows what the layout cut, as the screen does.
TEST_P(BoxFit, ThePdfShowsTheTextAsCut)
{
    auto doc = document(QStringLiteral(R"(<detail height="250"><field x="0" y="0" width="1500" height="250">{Lines.Narration}</field></detail>)"),
                        {QStringLiteral("Narrow column Customer ID 1")});
    const QString shown = doc->pageTexts(0).value(0);
    ASSERT_FALSE(shown.isEmpty());
    // The whole narration has 27 characters. Without a cut, the comparison with the PDF would
    // prove nothing about cutting.
    ASSERT_LT(shown.size(), 27);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("box.pdf"));
    exportPdf(*doc, path);
    QProcess process;
    // Needs pdftotext on the search path; "-" sends its text to standard output. If it can't be
    // started, or takes longer than 60 seconds, waitForFinished() returns false and the test
    // fails.
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    // pdftotext ends its output with a line break and a form feed, which trimmed() removes.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    EXPECT_EQ(text, shown);
}

KESTRIX_BOTH_BACKENDS(BoxFit);

}  // namespace
}  // namespace report
