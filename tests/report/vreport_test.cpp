/*
 * Drives VReport through its setters, preview, printing and openReport, and checks what reaches
 * the report, the viewer window, the message prompts and the printer. Many tests use a small
 * report that writes two parameters and a formula back as three texts, which echo() reads from the
 * first page of a preview. A failed preview is seen as a recorded prompt and a null viewer, while
 * an ambiguous file name throws from setReportSource. Where a test prints, PdfPrintDialogs puts a
 * PDF file in the place of the printer.
 */
#include "wrapper_fixture.h"

#include "core/error.h"

#include "common/report_wrapper/report_page_view.h"
#include "common/report_wrapper/report_viewer.h"
#include "common/report_wrapper/vreport.h"
#include "report/engine/report_document.h"

#include "qt_print.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using common::VReport;

// A report over GLSetup alone that shows what the wrapper hands it.
const char* kEchoReport = R"(<report title="Echo">
  <source><table name="GLSetup"/></source>
  <parameter name="CMP"/>
  <parameter name="FROMDOC" type="number"/>
  <formula name="Title">"none"</formula>
  <selection>{GLSetup.CompanyName} like '*Kestrix*'</selection>
  <detail height="250">
    <field x="0" y="0" width="3000" height="250">'CMP=' &amp; {?CMP}</field>
    <field x="0" y="0" width="3000" height="250">'FROMDOC=' &amp; ToText({?FROMDOC})</field>
    <field x="0" y="0" width="3000" height="250">'Title=' &amp; {@Title}</field>
  </detail>
</report>)";

class Wrapper : public test::WrapperTest {
protected:
    void SetUp() override
    {
        WrapperTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Comes after the base SetUp, which makes the reports folder. The exact case of the name
        // matters to the file name tests below.
        writeReport(QStringLiteral("Echo.rpt"), QString::fromUtf8(kEchoReport));
    }

    // Returns the CMP, FROMDOC and Title texts in that order, as the report's selection leaves one
    // GLSetup row and so one detail section. An empty list can mean no document or a page without
    // texts, so a test that expects one also has to look at the prompts.
    QStringList echo(VReport& r)
    {
        r.preview();
        return r.document() ? r.document()->pageTexts(0) : QStringList();
    }
};

TEST_P(Wrapper, ListsKeepOneEntryPerNameWithTheLatestValue)
{
    VReport r;
    r.setConnection(connection());
    r.setReportSource(QStringLiteral("Echo.rpt"));
    r.setParam(QStringLiteral("FROMDOC"), 5);
    r.setParam(QStringLiteral("FROMDOC"), 9);
    r.setParam(QStringLiteral("CMP"), QStringLiteral("Branch Office"));
    // FROMDOC is set twice but keeps one entry, with the 9. Names are held in the {?Name} form,
    // and CMP comes first although it is set last here.
    ASSERT_EQ(r.parameters().size(), 2u);
    EXPECT_EQ(r.parameters()[0].first, QStringLiteral("{?CMP}"));
    EXPECT_EQ(r.parameters()[1].first, QStringLiteral("{?FROMDOC}"));
    EXPECT_EQ(echo(r), QStringList({"CMP=Branch Office", "FROMDOC=9", "Title=none"}));
}

TEST_P(Wrapper, ConnectionGivesCompanyAndTitle)
{
    VReport before;
    before.setReportTitle(QStringLiteral("Ledger"));
    // Without a connection there is no company id, but the dash stays. With one, KX goes before
    // it, without the blanks that the fixture passes around the id.
    EXPECT_EQ(before.title(), QStringLiteral("-Ledger"));

    VReport r;
    r.setConnection(connection());
    r.setReportTitle(QStringLiteral("Ledger"));
    EXPECT_EQ(r.title(), QStringLiteral("KX-Ledger"));
    r.setReportSource(QStringLiteral("Echo.rpt"));
    EXPECT_EQ(r.reportFile(), reportsFolder() + QStringLiteral("/Echo.rpt"));
    EXPECT_EQ(echo(r).at(0), QStringLiteral("CMP=Kestrix Traders"));
}

TEST_P(Wrapper, FormulaValueBecomesOneTextConstant)
{
    // The value is put in quotes with its own quotes doubled, so a"b becomes "a""b". The third
    // case shows why: left single, its quotes would end the text, and the value of CMP would be
    // joined in where the caller's own characters belong.
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"Ledger", "Title=Ledger"},
                 {"The \"Main\" Ledger", "Title=The \"Main\" Ledger"},
                 {"\" & {?CMP} & \"", "Title=\" & {?CMP} & \""},
                 {"", "Title="}};
    for (const auto& c : cases) {
        VReport r;
        r.setConnection(connection());
        r.setReportSource(QStringLiteral("Echo.rpt"));
        r.setFormula(QStringLiteral("Title"), QString::fromUtf8(c.value));
        // value(2) gives an empty string when the list is short after a failed preview, so the
        // comparison fails and not the index.
        EXPECT_EQ(echo(r).value(2).toStdString(), c.shown) << c.value;
    }
    EXPECT_EQ(VReport::formulaConstant(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join('|').toStdString();
}

TEST_P(Wrapper, FileNameIsFoundWhateverItsCase)
{
    VReport r;
    r.setConnection(connection());
    r.setReportSource(QStringLiteral("ECHO.RPT"));
    // The name found on disk is kept and not the one asked for, as a file system that tells case
    // apart would not open ECHO.RPT.
    EXPECT_EQ(r.reportFile(), reportsFolder() + QStringLiteral("/Echo.rpt"));
    EXPECT_EQ(echo(r).at(0), QStringLiteral("CMP=Kestrix Traders"));
}

// The first start writes the folder with a slash at its end; the path, in
// the preview's title and in the missing file's message, has one slash.
TEST_P(Wrapper, TheReportsFolderJoinsItsFileWithOneSlash)
{
    // A name that matches no file is kept as given, so that the message about it can show the
    // path.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"Echo.rpt", "/Echo.rpt"}, {"ECHO.RPT", "/Echo.rpt"}, {"NoSuch.rpt", "/NoSuch.rpt"}};
    for (const QString& folder : {reportsFolder(), reportsFolder() + u'/'}) {
        setMachineValue(QStringLiteral("Reports"), folder);
        for (const auto& c : cases) {
            SCOPED_TRACE(folder.toStdString() + " " + c.name);
            VReport r;
            r.setConnection(connection());
            r.setReportSource(QString::fromLatin1(c.name));
            EXPECT_EQ(r.reportFile(), reportsFolder() + QString::fromLatin1(c.file));
        }
        VReport r;
        r.setConnection(connection());
        r.setReportSource(QStringLiteral("Echo.rpt"));
        r.setReportTitle(QStringLiteral("Echo"));
        r.preview();
        ASSERT_TRUE(r.viewer());
        EXPECT_EQ(r.viewer()->windowTitle(), QStringLiteral(" KX-Echo (%1/Echo.rpt)").arg(reportsFolder()));
    }
}

TEST_P(Wrapper, TwoNamesEqualWithoutCaseAreAnErrorNamingBoth)
{
    // On a file system that tells case apart this is a second file beside Echo.rpt. An exact name
    // still picks its own file, but ECHO.RPT matches neither exactly and both without case. No
    // connection is needed, as setReportSource itself resolves the name.
    writeReport(QStringLiteral("echo.rpt"), QString::fromUtf8(kEchoReport));
    VReport r;
    r.setReportSource(QStringLiteral("Echo.rpt"));
    EXPECT_EQ(r.reportFile(), reportsFolder() + QStringLiteral("/Echo.rpt"));
    try {
        r.setReportSource(QStringLiteral("ECHO.RPT"));
        ADD_FAILURE() << "no error";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains("Echo.rpt")) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains("echo.rpt")) << error.description().toStdString();
    }
}

TEST_P(Wrapper, MissingFileGivesOnlyTheMessage)
{
    VReport r;
    r.setConnection(connection());
    // Setting the name of a missing file raises nothing; the message comes from preview, which
    // then makes no window.
    r.setReportSource(QStringLiteral("NoSuch.rpt"));
    r.preview();
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].text, QStringLiteral("Report file not found.\n\n%1/NoSuch.rpt").arg(reportsFolder()));
    EXPECT_EQ(prompts().calls()[0].title, QStringLiteral("Open"));
    EXPECT_EQ(prompts().calls()[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(r.viewer(), nullptr);
    EXPECT_EQ(r.replaceSelectionFormula(), QString());
}

TEST_P(Wrapper, TableThatCannotBeReadFailsTheReport)
{
    QString text = QString::fromUtf8(kEchoReport);
    text.replace(QStringLiteral("<table name=\"GLSetup\"/>"), QStringLiteral("<table name=\"OtherDb.dbo.NoTable\"/>"));
    // The selection has to name the new table too, or the report could fail on an unknown field
    // and not on reading the table.
    text.replace(QStringLiteral("{GLSetup."), QStringLiteral("{NoTable."));
    writeReport(QStringLiteral("Broken.rpt"), text);
    VReport r;
    r.setConnection(connection());
    r.setReportSource(QStringLiteral("Broken.rpt"));
    r.preview();
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].title, QStringLiteral("Report Error"));
    EXPECT_TRUE(prompts().calls()[0].text.contains(QStringLiteral("notable"), Qt::CaseInsensitive))
        << prompts().calls()[0].text.toStdString();
    EXPECT_EQ(r.viewer(), nullptr);
}

TEST_P(Wrapper, TwoPreviewsShareOneWindowThatOutlivesTheWrapper)
{
    // A QPointer turns null when its window is deleted, so the check after the block, where the
    // wrapper is gone, shows whether the window still lives.
    QPointer<common::ReportViewer> viewer;
    {
        VReport r;
        r.setConnection(connection());
        r.setReportSource(QStringLiteral("Echo.rpt"));
        r.setReportTitle(QStringLiteral("First"));
        r.preview();
        viewer = r.viewer();
        r.setReportSource(QStringLiteral("userrights.rpt"));
        r.setReportTitle(QStringLiteral("Second"));
        r.preview();
        EXPECT_EQ(r.viewer(), viewer.data());
    }
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral(" KX-Second (%1/userrights.rpt)").arg(reportsFolder()));
    EXPECT_TRUE(viewer->pageView()->document()->pageTexts(0).contains(QStringLiteral("User Rights by Object")));
}

TEST_P(Wrapper, SettingTheSourceKeepsWhatWasSet)
{
    writeReport(QStringLiteral("Echo2.rpt"), QString::fromUtf8(kEchoReport));
    VReport r;
    r.setConnection(connection());
    r.setReportSource(QStringLiteral("Echo.rpt"));
    r.setParam(QStringLiteral("FROMDOC"), 5);
    r.setFormula(QStringLiteral("Title"), QStringLiteral("kept"));
    r.setReportSource(QStringLiteral("Echo2.rpt"));
    EXPECT_EQ(echo(r), QStringList({"CMP=Kestrix Traders", "FROMDOC=5", "Title=kept"}));
    // The seeded company is KX, so no row passes ZZ and the page stays empty. Had the new source
    // dropped the formula, the report's own selection would let the row through and give three
    // texts. The empty message list rules out an error as the cause.
    r.setReplaceSelectionFormula(QStringLiteral("{GLSetup.CompanyID} = 'ZZ'"));
    r.setReportSource(QStringLiteral("Echo.rpt"));
    EXPECT_TRUE(echo(r).isEmpty()) << "the caller's selection formula stays";
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join('|').toStdString();
}

TEST_P(Wrapper, PrintOutAsksForThePrinterUnlessCopiesAreSetNotToShow)
{
    // The dialog is left out when the setting is 1 and promptUser is false; a missing value, 0 and
    // yes still ask. Copies of 0 mean that setNumberOfCopies is not called, which prints one. In
    // the last case the 2 copies survive the dialog, as choosePrinter leaves the printer alone.
    const struct {
        const char* showCopies;  // nullptr: absent
        bool promptUser;
        std::int16_t copies;
        int dialogs;
        int printedCopies;
    } cases[] = {{nullptr, false, 0, 1, 1}, {"0", false, 2, 1, 2}, {"yes", false, 0, 1, 1},
                 {"1", false, 0, 0, 1},     {"1", false, 3, 0, 3}, {"1", true, 2, 1, 2}};
    for (const auto& c : cases) {
        // Made anew in each pass so that its counts start at zero.
        test::PdfPrintDialogs dialogs(path(QStringLiteral("echo.pdf")));
        setUserValue(QStringLiteral("ReportsShowCopies"), c.showCopies ? QString::fromLatin1(c.showCopies) : QString());
        VReport r;
        r.setConnection(connection());
        r.setReportSource(QStringLiteral("Echo.rpt"));
        if (c.copies)
            r.setNumberOfCopies(c.copies);
        r.printOut(c.promptUser);
        EXPECT_EQ(dialogs.dialogs, c.dialogs) << (c.showCopies ? c.showCopies : "absent");
        EXPECT_EQ(dialogs.prints, 1);
        EXPECT_EQ(dialogs.copies, c.printedCopies);
    }
}

TEST_P(Wrapper, PageSetupActsOnTheWrappersOwnReport)
{
    VReport first;
    first.setConnection(connection());
    first.setReportSource(QStringLiteral("Echo.rpt"));
    first.preview();
    VReport second;
    second.setConnection(connection());
    second.setReportSource(QStringLiteral("userrights.rpt"));
    second.preview();
    ASSERT_TRUE(first.viewer() && second.viewer());
    // Both documents start with a left margin of 500. The change goes into the first one's
    // definition and shows once refreshReport has laid it out again: a field at x 0 then starts at
    // 0 + 1440. The second must stay at 500, so the two wrappers cannot share a definition.
    first.viewer()->pageView()->document()->definition().page.leftMargin = 1440;
    first.viewer()->refreshReport();
    EXPECT_EQ(second.document()->definition().page.leftMargin, 500);
    EXPECT_EQ(first.viewer()->pageView()->document()->page(0)->items.front().rect.left(), 1440);
}

TEST_P(Wrapper, OpenReportOverGivenRowsPrintsWithoutTheWindow)
{
    test::PdfPrintDialogs dialogs(path(QStringLiteral("rows.pdf")));
    RowSet rows;
    rows.columns = {QStringLiteral("CompanyName")};
    // The report's selection is applied to given rows as well: Other has no Kestrix in it, so two
    // of the three rows print Title=Given.
    rows.rows = {{Value("Kestrix One")}, {Value("Other")}, {Value("Kestrix Two")}};
    VReport r;
    r.setConnection(connection());
    r.setReportSource(QStringLiteral("Echo.rpt"));
    r.setFormula(QStringLiteral("Title"), QStringLiteral("Given"));
    r.openReport(rows, false);
    EXPECT_EQ(dialogs.prints, 1);
    ASSERT_TRUE(r.document());
    EXPECT_EQ(r.document()->allTexts().count(QStringLiteral("Title=Given")), 2);
    EXPECT_FALSE(r.viewer()->isVisible());
}

KESTRIX_BOTH_BACKENDS(Wrapper);

}  // namespace
}  // namespace report
