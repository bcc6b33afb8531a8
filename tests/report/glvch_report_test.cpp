/*
 * Runs the GLVCH.rpt voucher report from database rows to finished pages and checks the texts on
 * them. The fixture stores one voucher of three lines and two that must stay out;
 * setVoucherParameters points a VReport at the report and the wanted voucher, after which a test
 * prints, previews or changes the selection formula. One test goes through Company instead and
 * looks for the viewer it opens. Faults are expected as a recorded prompt rather than an
 * exception.
 */
#include "wrapper_fixture.h"

#include "common/company.h"
#include "common/report_wrapper/report_page_view.h"
#include "common/report_wrapper/report_viewer.h"
#include "common/report_wrapper/vreport.h"
#include "common/report_wrapper/vreport_preview.h"
#include "report/engine/report_document.h"

#include <QApplication>
#include <QFile>

#include "qt_print.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using common::VReport;

// The voucher print over one voucher of three lines, with a voucher of the
// next number and one of the same number a year before that must not show.
class VoucherReport : public test::WrapperTest {
protected:
    void SetUp() override
    {
        WrapperTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The amounts 1500, -1000 and -500 add up to zero, so both printed totals come to
        // 1,500.00.
        voucher_ = addVoucher(7, QDate(2026, 3, 15));
        addLine(voucher_, "01-001-0001", 0, "Goods received", db::Value(), "1500");
        addLine(voucher_, "02-002-0002", 12, "Cash paid", "CH-9", "-1000");
        addLine(voucher_, "03-003-0003", 0, "Paid to \"Ace\" Ltd", db::Value(), "-500");
        addLine(addVoucher(8, QDate(2026, 3, 16)), "09-009-0009", 0, "Next voucher", db::Value(), "1");
        addLine(addVoucher(7, QDate(2025, 3, 15)), "08-008-0008", 0, "Last year", db::Value(), "1");
    }

    std::int64_t addVoucher(int docNo, const QDate& date)
    {
        // Takes the highest DetID plus one, or 1 while the table is empty.
        const std::int64_t detId =
            db::scalar(connection(), QStringLiteral("SELECT COALESCE(MAX(DetID), 0) + 1 FROM GLTRH")).toLongLong();
        // Posted is 0, which the page shows as Unposted.
        db::execute(connection(), QStringLiteral("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, "
                                                 "Posted) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {static_cast<long long>(detId), "JV", 0, docNo, date.month(), date, 0});
        return detId;
    }

    // The sign of the amount picks its column: a positive one prints in the first, a negative one
    // in the second without its sign. It has to be valid decimal text, as the parse result is used
    // directly.
    void addLine(std::int64_t detId, const char* account, int sub, const QString& narration,
                 const db::Value& cheque, const char* amount)
    {
        db::execute(connection(), QStringLiteral("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, "
                                                 "ChequeNo, Amount) VALUES ((SELECT COALESCE(MAX(DetailID), 0) + 1"
                                                 " FROM GLTRD), ?, ?, ?, ?, ?, ?)"),
                    {detId, account, sub, narration, cheque, *core::Decimal::parse(amount)});
    }

    void setVoucherParameters(VReport& r)
    {
        r.setConnection(connection());
        r.setReportSource(QStringLiteral("GLVCH.rpt"));
        r.setReportTitle(QStringLiteral("Journal Voucher"));
        r.setParam(QStringLiteral("BOOKID"), QStringLiteral("JV"));
        r.setParam(QStringLiteral("CONFIGID"), 0);
        r.setParam(QStringLiteral("FROMDOC"), 7);
        r.setParam(QStringLiteral("TODOC"), 7);
        r.setParam(QStringLiteral("MONTH"), 3);
        r.setParam(QStringLiteral("YEARNO"), 2026);
        const char* signs[] = {"Prepared", "Checked", "Approved", "Posted", "Cashier", "Receiver"};
        // Fills SIGN1 to SIGN6; the page must show the names in this order after the totals.
        for (int i = 0; i < 6; ++i)
            r.setParam(QStringLiteral("SIGN%1").arg(i + 1), QString::fromLatin1(signs[i]));
    }

    static QStringList between(const QStringList& texts, const QString& from, const QString& to)
    {
        const qsizetype start = texts.indexOf(from);
        const qsizetype end = texts.indexOf(to, start + 1);
        // Both end texts are included; if either is missing the list is empty, and the comparison
        // in the test fails.
        return start < 0 || end < 0 ? QStringList() : texts.mid(start, end - start + 1);
    }

    std::int64_t voucher_ = 0;
};

TEST_P(VoucherReport, PrintsToPdfWithLinesAndTotals)
{
    test::PdfPrintDialogs dialogs(path(QStringLiteral("voucher.pdf")));
    setUserValue(QStringLiteral("ReportsShowCopies"), QStringLiteral("1"));
    VReport r;
    setVoucherParameters(r);
    r.printOut();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join('|').toStdString();
    // The print has to go straight through: no dialog, one job, one copy.
    EXPECT_EQ(dialogs.dialogs, 0);
    EXPECT_EQ(dialogs.prints, 1);
    EXPECT_EQ(dialogs.copies, 1);
    QFile pdf(path(QStringLiteral("voucher.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");

    ASSERT_TRUE(r.document());
    ASSERT_EQ(r.document()->pageCount(), 1);
    const QStringList texts = r.document()->pageTexts(0);
    EXPECT_EQ(texts.mid(0, 11),
              QStringList({"Kestrix Traders", "Voucher", "Book:", "JV", "Voucher No:", "7", "Date:", "15-Mar-2026",
                           "Unposted", "Account", "Sub"}));
    // Each line gives six texts: account, sub-account, narration, cheque number and two amounts. A
    // sub-account of 0 and a null cheque number print as empty texts, so they still hold their
    // place.
    EXPECT_EQ(between(texts, QStringLiteral("01-001-0001"), QStringLiteral("Receiver")),
              QStringList({"01-001-0001", "", "Goods received", "", "1,500.00", "",
                           "02-002-0002", "12", "Cash paid", "CH-9", "", "1,000.00",
                           "03-003-0003", "", "Paid to \"Ace\" Ltd", "", "", "500.00",
                           "Total", "1,500.00", "1,500.00",
                           "Prepared", "Checked", "Approved", "Posted", "Cashier", "Receiver"}));
    EXPECT_TRUE(texts.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Next voucher")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Last year")));
}

TEST_P(VoucherReport, CompanyVoucherPrintOpensTheViewer)
{
    common::Company company;
    company.setConnection(&connection());
    company.storeOptions();
    common::VReportPreview preview;
    company.setReportPreview(&preview);
    company.printerVoucher(int(voucher_), QStringLiteral("Journal Voucher"));
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join('|').toStdString();
    common::ReportViewer* viewer = nullptr;
    // The test gets no pointer to the window from printerVoucher, so it searches the top-level
    // widgets; the cast relies on the object name belonging to a ReportViewer.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmReport"))
            viewer = static_cast<common::ReportViewer*>(w);
    }
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(),
              QStringLiteral(" KX-Journal Voucher (%1/GLVCH.rpt)").arg(reportsFolder()));
    const QStringList texts = viewer->pageView()->document()->pageTexts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Goods received")));
    // The amount appears three times: in the first line and in both totals.
    EXPECT_EQ(texts.filter(QStringLiteral("1,500.00")).size(), 3);
}

TEST_P(VoucherReport, AppendedConditionFiltersTheLines)
{
    VReport r;
    setVoucherParameters(r);
    const QString own = r.replaceSelectionFormula();
    EXPECT_TRUE(own.startsWith(QStringLiteral("{GLTRH.BookID} = {?BOOKID}")));
    // The file's own conditions stay in front, so the added list narrows the same voucher.
    r.setReplaceSelectionFormula(own + QStringLiteral(" and {GLTRD.AccountID} in ['02-002-0002', '03-003-0003']"));
    // Reading gives the file's formula even after a replacement, so a caller that appends to it
    // again starts from the same text.
    EXPECT_EQ(r.replaceSelectionFormula(), own) << "the file keeps its own formula";
    r.preview();
    ASSERT_TRUE(r.document());
    EXPECT_FALSE(r.document()->statement().contains(QStringLiteral("02-002"))) << "bound, not written";
    const QStringList texts = r.document()->pageTexts(0);
    EXPECT_FALSE(texts.contains(QStringLiteral("Goods received")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Cash paid")));
    const qsizetype total = texts.indexOf(QStringLiteral("Total"));
    ASSERT_GE(total, 0);
    // The 1500 line is filtered out, which leaves 0.00 on one side and 1000 + 500 on the other.
    EXPECT_EQ(texts.mid(total, 3), QStringList({"Total", "0.00", "1,500.00"}));
}

TEST_P(VoucherReport, FormulaThatDoesNotParseFailsWithItsPosition)
{
    VReport r;
    setVoucherParameters(r);
    // The comparison ends without a right-hand value, which the parser must refuse.
    r.setReplaceSelectionFormula(r.replaceSelectionFormula() + QStringLiteral(" and {GLTRD.Amount} >"));
    r.preview();
    // An assertion, because the lines below index the first prompt.
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].title, QStringLiteral("Report Error"));
    EXPECT_TRUE(prompts().messages()[0].startsWith(QStringLiteral("GLVCH.rpt, record selection formula, position ")))
        << prompts().messages()[0].toStdString();
    // A preview that fails must leave no viewer behind.
    EXPECT_EQ(r.viewer(), nullptr);
}

KESTRIX_BOTH_BACKENDS(VoucherReport);

}  // namespace
}  // namespace report
