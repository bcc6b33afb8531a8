/*
 * Drives two payment report screens over a few receipts and checks both what they send to the
 * report and what the drawn report shows. SetUp adds modes, receipts and their money lines to the
 * base fixture's rows, and each test opens its screen after that, so the entry lists already
 * reflect them. Some tests compare the launch as one line of text: report file, title, parameters
 * with their types, and the selection. The others draw the last launch and look for neighbouring
 * cells joined by '|'. A screen opens with both dates on today, so the drawing tests first move
 * them to March 2026.
 */
#include "sales_report_test.h"

#include "pos/reports/payment_receipts_dialog.h"
#include "widgets/date_picker.h"

#include <QComboBox>

namespace {

// Completed receipts 1-1 (HIRE, "ayesha", 2 March: Cash 100, Cheque 50
// "CHQ-7") and 2-1 (CASH, "o'brien", 3 March: Cash of location 2, 70);
// receipt 1-2 (HIRE, "zara", Cash 999) is still open.
class PaymentReceiptsTest : public SalesReportTest {
protected:
    // Rows go in after the base set-up and before a screen is opened, because the tests compare
    // the screens' lists right after opening.
    void SetUp() override
    {
        SalesReportTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so it has to be
        // asked for here before the inserts run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Mode numbers belong to a location: Cash exists at both, Cheque only at location 1. That
        // gives one name with two rows, and a mode 2 that has no row at location 2.
        run("INSERT INTO PSRECTYP (LocID, PayModeID, Descp) VALUES (1, 1, 'Cash'), (1, 2, 'Cheque'), (2, 1, 'Cash')");
        const struct {
            int loc, rec, day;
            const char* type;
            const char* user;
            int status;
        } receipts[] = {{1, 1, 2, "HIRE", "ayesha", 1}, {2, 1, 3, "CASH", "o'brien", 1}, {1, 2, 4, "HIRE", "zara", 0}};
        // The values follow the column list, with RecID before LocID, while the struct holds the
        // location first. The third entry {1, 2, 4, ...} therefore becomes RecID 2 at LocID 1 on 4
        // March. The location is bound twice, the second time as CustLocID.
        for (const auto& r : receipts)
            run("INSERT INTO PSPYRECH (RecID, LocID, DocDate, CustLocID, TypeID, CustID, Status, CmpUser)"
                " VALUES (?, ?, ?, ?, ?, 8, ?, ?)",
                {r.rec, r.loc, QDate(2026, 3, r.day), r.loc, r.type, r.status, r.user});
        // Lines find their receipt by location and number together, since number 1 occurs at both
        // locations. The 999 belongs to the open receipt, so that figure in a drawn report means
        // an open receipt got in.
        const struct {
            int loc, rec, mode;
            const char* text;
            const char* amount;
        } lines[] = {{1, 1, 1, "", "100"}, {1, 1, 2, "CHQ-7", "50"}, {2, 1, 1, "", "70"}, {1, 2, 1, "", "999"}};
        for (const auto& l : lines)
            run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp, Amount) VALUES (?, ?, ?, ?, ?)",
                {l.loc, l.rec, l.mode, l.text, dec(l.amount)});
    }

    // A missing entry makes findText return -1, which leaves nothing selected, and the assertion
    // then fails. The assertion leaves only this helper, so the calling test carries on after the
    // failure.
    static void choose(QComboBox* list, const QString& entry)
    {
        list->setFocus();
        list->setCurrentIndex(list->findText(entry));
        ASSERT_EQ(list->currentText(), entry);
    }

    // Texts come in list order, so a comparison also catches a wrong order or a name listed twice.
    static QStringList entries(const QComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }

    // The formula of the last print, which replaces the file's own.
    QString replacedFormula() const
    {
        // Call this only after a print, as back() needs at least one launch. The fallback text
        // equals no formula, so a launch that kept the file's own selection fails the comparison
        // visibly.
        const common::ReportLaunch& l = launches_.back();
        return l.selection == common::ReportLaunch::Selection::Replace ? l.selectionFormula : QStringLiteral("not replaced");
    }

    // Month first, as these two screens pass their dates: 5 March 2026 gives 03/05/2026.
    static QString today() { return QDate::currentDate().toString("MM/dd/yyyy"); }

    // Both dates on March 2026.
    static void march(pos::ReceiptRangeDialog* d)
    {
        // The range also covers 4 March, the day of the open receipt, so its absence from a report
        // comes from its status and not from the dates.
        d->dtpFromDate->setDate(QDate(2026, 3, 1));
        d->dtpToDate->setDate(QDate(2026, 3, 31));
    }
};

// The upper bound sent for the payment mode while no mode is chosen; the user's upper bound is ten
// Z.
const QString kThirtyZ = QString(30, u'Z');

TEST_P(PaymentReceiptsTest, TheSummaryPassesTheRangesAndAChosenEntryOnBothBounds)
{
    auto* d = openRecording<pos::PaymentReceiptsDialog>("QvPSRPTS.ctlPyRecRpt", "PAYMENT RECEIPTS SUMMARY");
    ASSERT_TRUE(d);
    EXPECT_EQ(entries(d->cboUser), QStringList({"All Users", "ayesha", "o'brien"})) << "open receipts left out";
    // Cash has a row at each of the two locations but is offered once.
    EXPECT_EQ(entries(d->cboMOP), QStringList({"All Payment Modes", "Cash", "Cheque"}));
    EXPECT_EQ(entries(d->cboRpt),
              QStringList({"Payment Receipts Summary", "Mode & User Wise Payment Summay"}));
    const QString dates = "FROMDATE=" + today() + ":QString, TODATE=" + today() + ":QString, ";
    const QString head = "PSPYRECS.rpt | Payment Collections Summary Report | " + dates;
    EXPECT_EQ(printed(d->cmdPrint), head + "FROMLOC=0:double, TOLOC=99999:double, FROMUSER=:QString,"
                                           " TOUSER=ZZZZZZZZZZ:QString, FROMMOP=:QString, TOMOP=" + kThirtyZ + ":QString | own");
    choose(d->cboUser, "ayesha");
    choose(d->cboMOP, "Cash");
    // Here a location is read by its leading digits: "12ab" is sent as 12 and an empty box as 0.
    // The by-user report further down stops on the same texts.
    retype(d->txtLocID1, "12ab");
    retype(d->txtLocID2, "");
    EXPECT_EQ(printed(d->cmdPrint), head + "FROMLOC=12:double, TOLOC=0:double, FROMUSER=ayesha:QString,"
                                           " TOUSER=ayesha:QString, FROMMOP=Cash:QString, TOMOP=Cash:QString | own");
}

// The second entry of the report list sends no parameters at all. Its dates, locations and choices
// travel in a selection formula, which is compared character by character, double spaces and
// letter case included.
TEST_P(PaymentReceiptsTest, TheReceiptsByUserAndModeGetTheFormulaTheScreenWrites)
{
    auto* d = openRecording<pos::PaymentReceiptsDialog>("QvPSRPTS.ctlPyRecRpt", "PAYMENT RECEIPTS SUMMARY");
    ASSERT_TRUE(d);
    d->cboRpt->setCurrentIndex(1);
    const QString ranges = "{PYREC.DocDate} IN CDate('" + today() + "')  To CDate('" + today()
                           + "')  AND {PYREC.LocID} IN 0 To 99999";
    // A condition is added only for a list that has a real entry chosen, the user before the mode.
    // An apostrophe is doubled inside the quoted text, so o'brien becomes 'o''brien'.
    const struct {
        const char* what;
        const char* user;
        const char* mode;
        QString formula;
    } cases[] = {
        {"every user and mode", "All Users", "All Payment Modes", ranges},
        {"a mode only", "All Users", "Cheque", ranges + " And {PYREC.Descp}='Cheque'"},
        {"a user with an apostrophe", "o'brien", "Cash", ranges + " And {PYREC.CmpUser}='o''brien' And {PYREC.Descp}='Cash'"},
    };
    for (const auto& c : cases) {
        choose(d->cboUser, c.user);
        choose(d->cboMOP, c.mode);
        EXPECT_EQ(printed(d->cmdPrint), "PSPyRec.rpt | User Wise & Mode Wise Payment Receipts | ") << c.what;
        EXPECT_EQ(replacedFormula(), c.formula) << c.what;
    }
    // The upper location goes into the formula as a number, and neither text is accepted as one,
    // so no print may come out.
    for (const char* location : {"12ab", ""}) {
        retype(d->txtLocID2, location);
        expectStopped(d->cmdPrint, "Type mismatch", "PAYMENT RECEIPTS SUMMARY");
    }
}

TEST_P(PaymentReceiptsTest, TheCollectionsPassTheTypeBesideTheRanges)
{
    auto* d = openRecording<pos::PaymentCollectionsDialog>("QvPSRPTS.ctlPyRecDet", "PAYMENT RECEIPTS DETAIL");
    ASSERT_TRUE(d);
    // The order ignores case: by character codes "cr" would come after "HIRE".
    EXPECT_EQ(entries(d->cboTypeID), QStringList({"All Types", "CASH", "cr", "HIRE"}));
    const QString head = "PSPYRECD.rpt | Payment Collections Report | FROMDATE=" + today() + ":QString, TODATE="
                         + today() + ":QString, FROMLOC=0:double, TOLOC=99999:double, ";
    EXPECT_EQ(printed(d->cmdPrint), head + "FROMTYPEID=:QString, TOTYPEID=ZZZZ:QString, FROMUSER=:QString,"
                                           " TOUSER=ZZZZZZZZZZ:QString, FROMMOP=:QString, TOMOP=" + kThirtyZ + ":QString | own");
    // A chosen type or user is sent as both its lower and upper bound, while the mode, left on its
    // first entry, keeps the open range from empty to thirty Z.
    choose(d->cboTypeID, "HIRE");
    choose(d->cboUser, "ayesha");
    EXPECT_EQ(printed(d->cmdPrint), head + "FROMTYPEID=HIRE:QString, TOTYPEID=HIRE:QString, FROMUSER=ayesha:QString,"
                                           " TOUSER=ayesha:QString, FROMMOP=:QString, TOMOP=" + kThirtyZ + ":QString | own");
}

// The files drawn over the fixture.
TEST_P(PaymentReceiptsTest, TheReportsListTheMoneyOfTheCompletedReceipts)
{
    auto* d = openRecording<pos::PaymentReceiptsDialog>("QvPSRPTS.ctlPyRecRpt", "PAYMENT RECEIPTS SUMMARY");
    ASSERT_TRUE(d);
    march(d);
    uidriver::click(d->cmdPrint);
    const QString summary = preview(launches_.back()).join(u'|');
    // Cash of both locations under one entry per user.
    EXPECT_TRUE(summary.contains("User ayesha|Cash|100.00|Cheque|50.00|Total of ayesha|150.00")) << summary;
    EXPECT_TRUE(summary.contains("User o'brien|Cash|70.00")) << summary;
    // 100 and 50 of receipt 1-1 plus 70 of receipt 2-1.
    EXPECT_TRUE(summary.contains("Grand Total|220.00")) << summary;
    EXPECT_FALSE(summary.contains("999")) << "an open receipt";

    d->cboRpt->setCurrentIndex(1);
    choose(d->cboMOP, "Cash");
    uidriver::click(d->cmdPrint);
    const QString cash = preview(launches_.back()).join(u'|');
    // Dates are drawn day first. The empty cell before the amount is the line's own text, which is
    // blank for cash and would be the cheque number for a cheque.
    EXPECT_TRUE(cash.contains("02/03/2026|1-1||100.00")) << cash;
    EXPECT_TRUE(cash.contains("03/03/2026|2-1||70.00")) << cash;
    EXPECT_FALSE(cash.contains("CHQ-7") || cash.contains("999")) << cash;

    auto* detail = openRecording<pos::PaymentCollectionsDialog>("QvPSRPTS.ctlPyRecDet", "PAYMENT RECEIPTS DETAIL");
    ASSERT_TRUE(detail);
    march(detail);
    choose(detail->cboTypeID, "HIRE");
    uidriver::click(detail->cmdPrint);
    const QString hire = preview(launches_.back()).join(u'|');
    // 1-8 is the customer's location and number, as stored in CustLocID and CustID.
    EXPECT_TRUE(hire.contains("02/03/2026|1-1|HIRE|1-8|ayesha|CHQ-7|50.00")) << hire;
    EXPECT_FALSE(hire.contains("2-1|")) << "of type CASH";
    // Both lines of receipt 1-1 count, 100 + 50; the 70 of the CASH receipt is left out.
    EXPECT_TRUE(hire.contains("Grand Total|150.00")) << hire;
}

// Money paid in a mode that has no row at the receipt's location is
// listed under the mode's number, before the named modes on both back ends.
TEST_P(PaymentReceiptsTest, AModeWithoutItsRowIsListedUnderItsNumber)
{
    // Location 2 has no mode 2, so this line finds no name. It must still count in every total: 70
    // + 100 = 170 for the user and 220 + 100 = 320 overall.
    run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp, Amount) VALUES (2, 1, 2, '', 100)");
    auto* d = openRecording<pos::PaymentReceiptsDialog>("QvPSRPTS.ctlPyRecRpt", "PAYMENT RECEIPTS SUMMARY");
    ASSERT_TRUE(d);
    march(d);
    uidriver::click(d->cmdPrint);
    const QString summary = preview(launches_.back()).join(u'|');
    EXPECT_TRUE(summary.contains("User o'brien|2|100.00|Cash|70.00|Total of o'brien|170.00")) << summary;
    EXPECT_TRUE(summary.contains("Grand Total|320.00")) << summary;

    // The mode list still stands on its first entry, so the formula carries no mode condition that
    // could shut out the unnamed line.
    d->cboRpt->setCurrentIndex(1);
    uidriver::click(d->cmdPrint);
    const QString byUser = preview(launches_.back()).join(u'|');
    EXPECT_TRUE(byUser.contains("Total of 2|100.00")) << byUser;

    auto* detail = openRecording<pos::PaymentCollectionsDialog>("QvPSRPTS.ctlPyRecDet", "PAYMENT RECEIPTS DETAIL");
    ASSERT_TRUE(detail);
    march(detail);
    uidriver::click(detail->cmdPrint);
    const QString collections = preview(launches_.back()).join(u'|');
    EXPECT_TRUE(collections.contains("|2|03/03/2026|2-1|CASH|2-8|o'brien||100.00|Total of 2|100.00"))
        << collections;
    EXPECT_TRUE(collections.contains("Grand Total|320.00")) << collections;
}

KESTRIX_BOTH_BACKENDS(PaymentReceiptsTest);

}  // namespace
