/*
 * Tests the overdue and the coming due instalment reports at two levels. The print tests compare
 * the exact report file, parameters and appended conditions that each dialog hands over. The
 * drawing tests print over a small set of hire customers and look for names, dates and totals in
 * the preview. The customers differ in old number, area, address, payments and plan state, so that
 * a filter tends to keep one and drop another. Old numbers matter most, because they are stored as
 * text but have to sort and compare as numbers.
 */
#include "sales_report_test.h"

#include "pos/reports/instalment_due_dialogs.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Hire customers at location 1, as of 5 May 2026:
//   8 "Bilal Khan" (old number "10", area 3, "12 MARKET ROAD"): sale 1-2,
//     instalments of 5 April (40), 5 May (35, due today) and 5 June.
//   12 "Chand Bibi" (old number "9", area 4): sale 1-5, 4 May (50, 10
//     received: due yesterday, part paid) and 6 May (due tomorrow).
//   13 "Dara" (area 4): sale 1-6, 1 May (50), its plan inactive.
class InstalmentsDueTest : public SalesReportTest {
protected:
    void SetUp() override
    {
        SalesReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::addSubAccount(connection(), "02-001-0002", 12, "Chand Bibi");
        testsupport::addSubAccount(connection(), "02-001-0002", 13, "Dara");
        // 10 and 9 are chosen because their order depends on the comparison: as text "10" comes
        // before "9", as numbers it comes after.
        run("UPDATE GLAMFSL SET OldSL = '10' WHERE AccountID = '02-001-0002' AND SubAccID = 8");
        run("UPDATE GLAMFSL SET OldSL = '9' WHERE AccountID = '02-001-0002' AND SubAccID = 12");
        const struct {
            int customer, area;
            const char* address;
        } customers[] = {{8, 3, "12 MARKET ROAD"}, {12, 4, "Canal View"}, {13, 4, "Old Town"}};
        for (const auto& c : customers)
            run("INSERT INTO PSCUS (LocID, TypeID, CustID, AreaID, ResAddress) VALUES (1, 'HIRE', ?, ?, ?)",
                {c.customer, c.area, c.address});
        // Document, customer and inactive flag of each plan. Only Dara's plan is inactive, so her
        // overdue 50 must stay out of both reports.
        for (const auto& [docNo, customer, inactive] : {std::tuple{2, 8, 0}, std::tuple{5, 12, 0}, std::tuple{6, 13, 1}})
            run("INSERT INTO PSINSTLH (LocID, DocNo, CustID, TypeID, Inactive) VALUES (1, ?, ?, 'HIRE', ?)",
                {docNo, customer, inactive});
        // The instalments of document 2 already exist in the base fixture; only their due dates
        // are moved, so their amounts stay.
        run("UPDATE PSINSTLD SET dueDate = ? WHERE LocID = 1 AND DocID = 2 AND InsNo = 1", {QDate(2026, 4, 5)});
        run("UPDATE PSINSTLD SET dueDate = ? WHERE LocID = 1 AND DocID = 2 AND InsNo = 2", {QDate(2026, 5, 5)});
        const struct {
            int docNo, insNo, day;
            const char* received;
        } instalments[] = {{5, 1, 4, "10"}, {5, 2, 6, "0"}, {6, 1, 1, "0"}};
        // Each instalment is 50 with nothing else on top. The 10 received on the first of document
        // 5 leaves the 40 that the reports must show.
        for (const auto& i : instalments)
            run("INSERT INTO PSINSTLD (LocID, DocID, InsNo, dueDate, prAmt, hcAmt, InsAmt, RecAmt)"
                " VALUES (1, ?, ?, ?, 50, 0, 50, ?)",
                {i.docNo, i.insNo, QDate(2026, 5, i.day), dec(i.received)});
    }

    static void choose(QComboBox* list, int index)
    {
        list->setFocus();
        list->setCurrentIndex(index);
    }
};

// One customer's instalment falls due on this very day, which tests that the day itself counts as
// overdue.
const QDate kAsOf(2026, 5, 5);

TEST_P(InstalmentsDueTest, TheOverduePrintPassesTheRangesAndAppendsItsConditionsInOrder)
{
    auto* d = openRecording<pos::OverdueInstalmentsDialog>("QvPSRPTS.ctlOverDue", "OVERDUE INSTALLMENTS");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cboSort->currentText(), "New Customer ID");
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    // The parameters of an untouched dialog. The later checks replace single parts in a copy of
    // this text, so whatever they don't name has to stay as it was.
    const QString fresh = "DUEDATE=" + today + ":QString, FROMTYPEID=:QString, TOTYPEID=ZZZZ:QString,"
                          " FROMSUBACCID=0:int, TOSUBACCID=999999:int, FROMLOC=0:int, TOLOC=99999:int,"
                          " FROMAREA=0:int, TOAREA=999999:int, SORT=1:int, FROMCNT=1:int, TOCNT=999:int, HIDEINS=false:bool";
    const QString detail = "PSOVRDUE.rpt | Overdue Installments Report | ";
    EXPECT_EQ(printed(d->cmdPrint), detail + fresh + " | own");

    // The old number range has no parameter of its own. It reaches the report only as an appended
    // condition, which also leaves out customers whose number is 0.
    retype(d->txtOldSL[0], "5");
    retype(d->txtOldSL[1], "20");
    choose(d->cboSort, 0);
    retype(d->txtArea[0], "3");
    retype(d->txtArea[1], "3");
    retype(d->txtAdd, "MARKET");
    // The area travels twice, as parameters and as a condition. Old number, area and address are
    // appended in that fixed order, whatever order the fields were filled in.
    EXPECT_EQ(printed(d->cmdPrint),
              detail + QString(fresh).replace("FROMAREA=0:int, TOAREA=999999", "FROMAREA=3:int, TOAREA=3")
                  .replace("SORT=1", "SORT=0")
                  + " | own and Val({PSCUSV.OldSL}) in 5 to 20 and Val({PSCUSV.OldSL})>0  and {PSCUSV.AreaID} in 3 to 3"
                    " and {PSCUSV.ResAddress} like '*MARKET*' ");

    // Back at the defaults, as the summary: the file's own formula alone.
    retype(d->txtOldSL[0], "0");
    retype(d->txtOldSL[1], "999999");
    choose(d->cboSort, 1);
    retype(d->txtArea[0], "0");
    retype(d->txtArea[1], "999999");
    retype(d->txtAdd, "");
    choose(d->cboRpt, 1);
    // Hiding is a plain parameter, so it changes HIDEINS and adds nothing to the formula.
    d->chkHide->setChecked(true);
    EXPECT_EQ(printed(d->cmdPrint), "PSOVRDUES.rpt | Overdue Installments Report | "
                                        + QString(fresh).replace("HIDEINS=false", "HIDEINS=true") + " | own");
    retype(d->txtOldSL[1], "00");
    retype(d->txtOldSL[0], "");
    expectStopped(d->cmdPrint, "Type mismatch", "OVERDUE INSTALLMENTS");
    // The old numbers are put right before the area is emptied, so the second stop can only be due
    // to the area.
    retype(d->txtOldSL[0], "0");
    retype(d->txtOldSL[1], "999999");
    retype(d->txtArea[0], "");
    expectStopped(d->cmdPrint, "Type mismatch", "OVERDUE INSTALLMENTS");
}

TEST_P(InstalmentsDueTest, TheComingDuePrintPassesItsTenParameters)
{
    auto* d = openRecording<pos::ComingDueInstalmentsDialog>("QvPSRPTS.ctlCDue", "INSTALLMENTS COMING DUE");
    ASSERT_TRUE(d);
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    // Here the old numbers do travel as parameters, and as text, since the default upper end
    // ZZZZZZ is not a number.
    EXPECT_EQ(printed(d->cmdPrint), "PSCDUE.rpt | Overdue Installments Report | FROMDATE=" + today + ":QString, TODATE="
                                        + today + ":QString, FROMTYPEID=:QString, TOTYPEID=ZZZZ:QString,"
                                                  " FROMSUBACCID=0:int, TOSUBACCID=999999:int, FROMLOC=0:int,"
                                                  " TOLOC=99999:int, FROMOLDSL=:QString, TOOLDSL=ZZZZZZ:QString | own");
    // The customer range is passed as int, so text that is no number stops the print.
    retype(d->txtSubAccID2, "x");
    expectStopped(d->cmdPrint, "Type mismatch", "INSTALLMENTS COMING DUE");
}

// The files drawn over the fixture, by the customers and amounts listed.
TEST_P(InstalmentsDueTest, TheReportsListWhatIsOverdueOrComingDue)
{
    auto* d = openRecording<pos::OverdueInstalmentsDialog>("QvPSRPTS.ctlOverDue", "OVERDUE INSTALLMENTS");
    ASSERT_TRUE(d);
    d->dtpToDate->setDate(kAsOf);
    // Each call prints again and previews the newest launch, so a field set just before takes
    // effect in the next text.
    const auto drawn = [&] {
        uidriver::click(d->cmdPrint);
        return preview(launches_.back()).join(u'|');
    };
    const QString all = drawn();
    // 40 of 5 April and 35 of 5 May make the 75 in two instalments; the one of 5 June is not yet
    // due.
    EXPECT_TRUE(all.contains("1-HIRE-8|Bilal Khan|10|12 MARKET ROAD|2|1|05/04/2026|40.00|0.00|40.00|2|2|05/05/2026|35.00"
                             "|0.00|35.00|Overdue 2|75.00"))
        << all;
    EXPECT_TRUE(all.contains("1-HIRE-12|Chand Bibi|9|Canal View|5|1|04/05/2026|50.00|10.00|40.00|Overdue 1|40.00"))
        << all;
    EXPECT_FALSE(all.contains("06/05/2026")) << "due tomorrow";
    EXPECT_FALSE(all.contains("Dara")) << "an inactive plan";
    // Bilal Khan's 75 and Chand Bibi's 40. An inactive plan counted by mistake would add 50 here.
    EXPECT_TRUE(all.contains("Grand Total|115.00")) << all;

    // The range is over the number of overdue instalments per customer: Bilal Khan has two, Chand
    // Bibi one. From 2 up keeps him, from 1 to 1 keeps her.
    d->txtInst[0]->setText("2");
    const QString twoOrMore = drawn();
    EXPECT_TRUE(twoOrMore.contains("Bilal Khan") && !twoOrMore.contains("Chand Bibi")) << twoOrMore;
    d->txtInst[0]->setText("1");
    d->txtInst[1]->setText("1");
    const QString one = drawn();
    EXPECT_TRUE(!one.contains("Bilal Khan") && one.contains("Chand Bibi")) << one;
    // Opened up again, or the summary further down would still lack the customer with two
    // instalments.
    d->txtInst[1]->setText("999");

    // By old number the customer numbered 9 comes before the one numbered 10.
    d->cboSort->setCurrentIndex(0);
    // Lower case on purpose: it has to find "12 MARKET ROAD".
    d->txtAdd->setText("market");
    const QString market = drawn();
    EXPECT_TRUE(market.contains("Bilal Khan") && !market.contains("Chand Bibi")) << market;
    d->txtAdd->setText("");
    d->cboRpt->setCurrentIndex(1);
    const QString summary = drawn();
    // The summary keeps the count and the sum per customer, 1 and 40.00, then 2 and 75.00. Sorted
    // as text, 10 would have come first.
    EXPECT_TRUE(summary.contains("1-HIRE-12|Chand Bibi|9|1|40.00|1-HIRE-8|Bilal Khan|10|2|75.00")) << summary;

    auto* c = openRecording<pos::ComingDueInstalmentsDialog>("QvPSRPTS.ctlCDue", "INSTALLMENTS COMING DUE");
    ASSERT_TRUE(c);
    c->dtpFromDate->setDate(QDate(2026, 5, 1));
    c->dtpToDate->setDate(QDate(2026, 5, 31));
    const auto coming = [&](const char* from, const char* to) {
        c->txtOldSL1->setText(from);
        c->txtOldSL2->setText(to);
        uidriver::click(c->cmdPrint);
        return preview(launches_.back()).join(u'|');
    };
    // Both ends are numbers, so 9 and 10 both lie within 5 to 20. Compared as text neither would,
    // since "10" is below "5" and "5" itself is above "20".
    const QString numbers = coming("5", "20");
    EXPECT_TRUE(numbers.contains("1-HIRE-8|Bilal Khan|10|2|2|05/05/2026|35.00|0.00|35.00")) << numbers;
    // The part paid instalment of 4 May is listed with its remaining 40 although it lies before 5
    // May: this report goes by its date range alone, not by an as-of day.
    EXPECT_TRUE(numbers.contains("1-HIRE-12|Chand Bibi|9|5|1|04/05/2026|50.00|10.00|40.00|5|2|06/05/2026")) << numbers;
    EXPECT_FALSE(numbers.contains("Dara")) << "an inactive plan";
    // One end that is not a number is enough to make the comparison textual.
    const QString texts = coming("5", "ZZZZZZ");
    EXPECT_TRUE(texts.contains("Chand Bibi") && !texts.contains("Bilal Khan")) << "\"10\" sorts before \"5\" as text";
}

// Old numbers of four digits compare as numbers, and at the boxes'
// defaults the customers without an old number or sub-ledger row are
// listed too, as the overdue report lists them.
TEST_P(InstalmentsDueTest, ComingDueComparesLongOldNumbersAsNumbersAndKeepsCustomersWithoutOne)
{
    const struct {
        int customer;
        const char* name;
        const char* oldNumber;  // nullptr: NULL; "-": no sub-ledger row
    } customers[] = {{20, "Old Seven", "7"},       {21, "Old Three Hundred", "300"}, {22, "Old Fifteen Hundred", "1500"},
                     {23, "Old Null", nullptr},    {24, "Old Empty", ""},            {25, "No Ledger", "-"}};
    // Numbering starts above the documents 2, 5 and 6 of the fixture, so the new plans don't
    // collide with them.
    int docNo = 20;
    for (const auto& c : customers) {
        // The null test has to come first: a null old number still gets a sub-ledger row, and only
        // "-" goes without one.
        if (!c.oldNumber || QByteArray(c.oldNumber) != "-") {
            testsupport::addSubAccount(connection(), "02-001-0002", c.customer, c.name);
            // A default db::Value is stored as NULL, which keeps that customer apart from the one
            // whose old number is an empty string.
            run("UPDATE GLAMFSL SET OldSL = ? WHERE AccountID = '02-001-0002' AND SubAccID = ?",
                {c.oldNumber ? db::Value(QString(c.oldNumber)) : db::Value(), c.customer});
        }
        run("INSERT INTO PSCUS (LocID, TypeID, CustID, AreaID, ResAddress) VALUES (1, 'HIRE', ?, 1, '')", {c.customer});
        run("INSERT INTO PSINSTLH (LocID, DocNo, CustID, TypeID, Inactive) VALUES (1, ?, ?, 'HIRE', 0)",
            {docNo, c.customer});
        // The number is raised only in this last insert, because the plan and its instalment have
        // to share it.
        run("INSERT INTO PSINSTLD (LocID, DocID, InsNo, dueDate, prAmt, hcAmt, InsAmt, RecAmt)"
            " VALUES (1, ?, 1, ?, 100, 0, 100, 0)",
            {docNo++, QDate(2026, 5, 20)});
    }
    auto* c = openRecording<pos::ComingDueInstalmentsDialog>("QvPSRPTS.ctlCDue", "INSTALLMENTS COMING DUE");
    ASSERT_TRUE(c);
    // Starting on 10 May leaves out the fixture's instalments of 4 to 6 May, while the new ones of
    // 20 May are inside.
    c->dtpFromDate->setDate(QDate(2026, 5, 10));
    c->dtpToDate->setDate(QDate(2026, 5, 31));
    const auto coming = [&](const char* from, const char* to) {
        c->txtOldSL1->setText(from);
        c->txtOldSL2->setText(to);
        uidriver::click(c->cmdPrint);
        QStringList listed;
        const QString drawn = preview(launches_.back()).join(u'|');
        for (const auto& customer : customers) {
            // The closing bar ends the number, so that a customer can't be found by the first
            // digits of a longer one. Names are gathered in the order of the table above, not in
            // that of the report.
            if (drawn.contains(QString("1-HIRE-%1|").arg(customer.customer)))
                listed << customer.name;
        }
        return listed.join(", ");
    };
    // As text "300" would lie above "2000" and drop out; as a number it is in, and 7 is below 100
    // either way of reading the report's range.
    EXPECT_EQ(coming("100", "2000"), "Old Three Hundred, Old Fifteen Hundred");
    // The upper end belongs to the range, so 1500 is still listed.
    EXPECT_EQ(coming("1000", "1500"), "Old Fifteen Hundred");
    // At the defaults the range must not act as a filter: NULL, an empty number and a customer
    // with no sub-ledger row are all kept.
    EXPECT_EQ(coming("", "ZZZZZZ"), "Old Seven, Old Three Hundred, Old Fifteen Hundred, Old Null, Old Empty, No Ledger");
}

KESTRIX_BOTH_BACKENDS(InstalmentsDueTest);

}  // namespace
